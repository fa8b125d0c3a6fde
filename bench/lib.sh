# Sourced by the benchmark scripts (from the project's root, with WORK set to their scratch
# folder).

# Installs the Debian packages named in PACKAGES that are missing (as root), or says which to
# install and exits (as anyone else).
install_packages() {
  local p missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages: sudo apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
}

# Starts an Xvfb of SIZE (WxH, 24 bits) on a free display: sets XVFB_PID and XVFB_DISPLAY
# (":N"); exits when it does not come within 10 s.
start_xvfb() {
  local n=
  exec 7<> "$WORK/displayfd"
  Xvfb -displayfd 7 -screen 0 "${1}x24" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 200); do
    n=$(head -n1 "$WORK/displayfd" 2>/dev/null || true)
    [ -n "$n" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$n" ] || { echo "Xvfb did not start at $1: $(tail -3 "$WORK/xvfb.log")" >&2; exit 1; }
  : > "$WORK/displayfd"
  XVFB_DISPLAY=":$n"
}
