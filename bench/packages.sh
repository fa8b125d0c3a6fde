# Sourced by the benchmark scripts: installs the Debian packages named in PACKAGES that are
# missing (as root), or says which to install and exits (as anyone else).
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages: sudo apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi
