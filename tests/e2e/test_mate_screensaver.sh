# MATE's screen saver runs the installed hack through its saver entry: with mode 'single'
# and the theme screensavers-vortisma, activating fills the screen with galaxies and
# deactivating ends the hack; the preferences run it in their preview and end it on closing.
# mate-screensaver runs only savers in its hack folders, so for its run the test links the
# installed copy as /usr/libexec/xscreensaver/vortisma (as root, and only where no Vortisma is
# installed there: a real install is never touched); the entry, with that path as its
# command, is found through XDG_DATA_DIRS. The daemon runs under dbus-run-session as nobody.
source "$(dirname "$0")/lib.sh"
for c in mate-screensaver mate-screensaver-command mate-screensaver-preferences gsettings \
         dbus-run-session; do
  command -v $c >/dev/null || skip "$c is not installed"
done
[ "$(id -u)" = 0 ] || skip "linking the hack into /usr/libexec/xscreensaver needs root"
SYS_LINK=/usr/libexec/xscreensaver/vortisma
SYS_ENTRY=/usr/share/applications/screensavers/vortisma.desktop
# A link left by a run of this test that was killed points into a prefix that is gone.
if [ -L "$SYS_LINK" ] && [ ! -e "$SYS_LINK" ] &&
   [[ "$(readlink "$SYS_LINK")" == /*/tmp.*/prefix/bin/vortisma ]]; then
  rm -f "$SYS_LINK"
fi
[ -e "$SYS_LINK" ] || [ -L "$SYS_LINK" ] && skip "$SYS_LINK exists (an installed Vortisma)"
[ -e "$SYS_ENTRY" ] && skip "$SYS_ENTRY exists (an installed Vortisma)"
[ -d "$(dirname "$SYS_LINK")" ] || skip "there is no $(dirname "$SYS_LINK")"

chmod 755 "$WORK"
PREFIX="$WORK/prefix"
cmake --install "$(dirname "$VORTISMA")" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"
INSTALLED_ENTRY="$PREFIX/share/applications/screensavers/vortisma.desktop"
[ -f "$INSTALLED_ENTRY" ] || fail "no saver entry installed"
DATA="$WORK/data"
mkdir -p "$DATA/applications/screensavers"
sed "s#=$PREFIX/libexec/xscreensaver/vortisma#=$SYS_LINK#" "$INSTALLED_ENTRY" \
  > "$DATA/applications/screensavers/vortisma.desktop"
[ "$(grep -cE "^(Try)?Exec=$SYS_LINK( |\$)" "$DATA/applications/screensavers/vortisma.desktop")" = 2 ] ||
  fail "the installed entry does not name the installed hack link: $(grep Exec "$INSTALLED_ENTRY")"

# The link goes with the test, if it is still this run's.
end_test() {
  [ "$(readlink "$SYS_LINK" 2>/dev/null)" = "$PREFIX/bin/vortisma" ] && rm -f "$SYS_LINK"
  cleanup
}
trap end_test EXIT
ln -s "$PREFIX/bin/vortisma" "$SYS_LINK" 2>/dev/null || skip "$SYS_LINK was made meanwhile"

USER_DIR="$WORK/user"   # the home and runtime folders of the session's user
HOME_DIR="$USER_DIR/home"
mkdir -p "$HOME_DIR" "$USER_DIR/runtime"
chmod 700 "$USER_DIR/runtime"
HACK_UID=65534
chown -R 65534:65534 "$USER_DIR"
start_x 640x480x24
USER_ENV=(setpriv --reuid=65534 --regid=65534 --clear-groups
          env -u DBUS_SESSION_BUS_ADDRESS HOME="$HOME_DIR" DISPLAY="$DISPLAY"
          XDG_CONFIG_HOME="$HOME_DIR/config" XDG_RUNTIME_DIR="$USER_DIR/runtime"
          XDG_DATA_DIRS="$DATA:/usr/share" XDG_CURRENT_DESKTOP=MATE PATH=/usr/bin:/bin)

# The session: its bus, the settings in dconf under the user's config home, the daemon.
cat > "$USER_DIR/session" <<EOF
#!/bin/sh
set -e
echo "\$DBUS_SESSION_BUS_ADDRESS" > "$USER_DIR/bus"
gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver themes "['screensavers-vortisma']"
gsettings set org.mate.screensaver lock-enabled false
[ "\$(gsettings get org.mate.screensaver themes)" = "['screensavers-vortisma']" ]
echo \$\$ > "$USER_DIR/daemon"
exec mate-screensaver --no-daemon --debug
EOF
chmod 755 "$USER_DIR/session"
"${USER_ENV[@]}" dbus-run-session -- "$USER_DIR/session" >"$WORK/mate.log" 2>&1 &
SESSION=$!
for _ in $(seq 100); do [ -s "$USER_DIR/daemon" ] && break; sleep 0.1; done
DAEMON=$(cat "$USER_DIR/daemon" 2>/dev/null || true)
[ -n "$DAEMON" ] || fail "the session did not start: $(tail -5 "$WORK/mate.log")"
BUS=$(cat "$USER_DIR/bus")
as_user() { "${USER_ENV[@]}" DBUS_SESSION_BUS_ADDRESS="$BUS" "$@"; }
for _ in $(seq 100); do
  as_user mate-screensaver-command --query >/dev/null 2>&1 && break
  sleep 0.1
done
as_user mate-screensaver-command --query >/dev/null 2>&1 ||
  fail "mate-screensaver does not answer: $(tail -5 "$WORK/mate.log")"

# The hack a process ($1) started with the entry's command line; waits up to 10 s for it.
child_hack() {
  local pid=
  for _ in $(seq 100); do
    pid=$(pgrep -P "$1" -u "$HACK_UID" -f "^$SYS_LINK --root\$" || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  echo "$pid"
}
as_user mate-screensaver-command --activate >/dev/null || fail "--activate failed"
HACK=$(child_hack "$DAEMON")
[ -n "$HACK" ] || fail "mate-screensaver did not start the hack: $(grep -i 'command\|theme' "$WORK/mate.log" | tail -5)"
unmarked "$HACK"   # its environment is the daemon's own choice, without the test's mark
LIT=$(wait_lit root 300) || fail "the activated saver shows only $LIT lit pixels"
pass "--activate ran the hack as the session's user; it drew $LIT pixels"

as_user mate-screensaver-command --deactivate >/dev/null || fail "--deactivate failed"
wait_gone "$HACK" 2 || fail "the hack still runs 2 s after --deactivate: $(ps -o stat=,args= -p "$HACK")"
pass "--deactivate ended the hack"

# The preferences list the entry and run the chosen theme in their preview.
"${USER_ENV[@]}" DBUS_SESSION_BUS_ADDRESS="$BUS" mate-screensaver-preferences \
  >"$WORK/preferences.log" 2>&1 &
PREFS=$!
PREVIEW=$(child_hack "$PREFS")
[ -n "$PREVIEW" ] || fail "the preferences did not start the preview: $(tail -5 "$WORK/preferences.log")"
unmarked "$PREVIEW"
PREVIEW_WINDOW=$(tr '\0' '\n' < "/proc/$PREVIEW/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
[ -n "$PREVIEW_WINDOW" ] || fail "the preview runs without XSCREENSAVER_WINDOW"
LIT=$(wait_lit "$PREVIEW_WINDOW" 100) || fail "the preview shows only $LIT lit pixels"
pass "the preferences' preview runs the hack; it drew $LIT pixels"
DIALOG=$(wait_window "$PREFS" 10) || fail "the preferences show no window"
press "$DIALOG" Escape
wait_exit "$PREFS" 5 || fail "the preferences did not close on Escape (status $?)"
wait_gone "$PREVIEW" 2 || fail "the preview still runs 2 s after the preferences closed"
pass "closing the preferences ended the preview"

as_user mate-screensaver-command --exit >/dev/null 2>&1 || true
wait_exit "$SESSION" 5 || true
LEFT=$(find "$HOME_DIR" "$USER_DIR/runtime" -mindepth 1 -name 'vortisma*')
[ -z "$LEFT" ] || fail "the hack left files: $LEFT"
