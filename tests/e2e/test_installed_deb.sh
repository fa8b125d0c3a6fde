# The Debian package's copy, installed with dpkg, through the same dialogs and modes as the
# copy of `cmake --install` (test_installed_properties.sh, test_installed_modes.sh). dpkg
# installs it into a root of the test's own (its own database), so that the system and any
# Vortisma installed there are never touched; the program finds itself installed there by the
# hack link beside it, as it does under /usr. Installing with dpkg needs root: run otherwise,
# the test says so and is skipped.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" != 0 ]; then
  echo "skipped: installing the Debian package with dpkg needs root (the package's copy is not run;" \
       "test_installed_properties and test_installed_modes run the cmake --install copy)"
  exit 77
fi
command -v dpkg-shlibdeps >/dev/null || { echo "skipped: cpack needs dpkg-shlibdeps (dpkg-dev)"; exit 77; }

DEB=$(build_deb "$WORK/pkg") || exit 1
ROOT="$WORK/root"
mkdir -p "$ROOT/var/lib/dpkg/info" "$ROOT/var/lib/dpkg/updates"
: > "$ROOT/var/lib/dpkg/status"
# The root's database has none of the libraries the package depends on; the system has them.
dpkg --root="$ROOT" --force-depends -i "$DEB" >"$WORK/dpkg.log" 2>&1 ||
  fail "dpkg could not install $(basename "$DEB"): $(tail -5 "$WORK/dpkg.log")"
[ "$(dpkg-query --root="$ROOT" -W -f='${Status}' vortisma)" = "install ok installed" ] ||
  fail "dpkg does not have the package installed: $(dpkg-query --root="$ROOT" -W -f='${Status}' vortisma)"
dpkg-query --root="$ROOT" -L vortisma | grep -qx /usr/libexec/xscreensaver/vortisma ||
  fail "the package installed no hack link"
[ -f "$ROOT/etc/xdg/autostart/vortisma-idle.desktop" ] || fail "the package installed no autostart entry"
dpkg-query --root="$ROOT" -W -f='${Conffiles}' vortisma | grep -q '^ /etc/xdg/autostart/vortisma-idle.desktop [0-9a-f]\{32\}$' ||
  fail "dpkg does not keep the autostart entry as a conffile: $(dpkg-query --root="$ROOT" -W -f='${Conffiles}' vortisma)"
pass "dpkg installs $(basename "$DEB")"

for part in properties modes; do
  echo "--- the package's copy: test_installed_$part"
  INSTALLED_COPY="$ROOT/usr/bin/vortisma" bash "$HERE/test_installed_$part.sh" "$VORTISMA" "$TEST_WINDOW" ||
    fail "the package's copy failed test_installed_$part"
done
dpkg --root="$ROOT" --purge vortisma >"$WORK/dpkg.log" 2>&1 || fail "dpkg could not remove the package: $(tail -3 "$WORK/dpkg.log")"
[ ! -e "$ROOT/usr/bin/vortisma" ] && [ ! -L "$ROOT/usr/libexec/xscreensaver/vortisma" ] &&
  [ ! -e "$ROOT/etc/xdg/autostart/vortisma-idle.desktop" ] ||
  fail "removing the package left the program, its hack link or its autostart entry"
pass "the package's copy shows every dialog and mode; dpkg removes it"
