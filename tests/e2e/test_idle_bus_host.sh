# On X11, with mate-screensaver running on the session's bus, the idle watcher leaves the
# session to it: one line that names it, and status 0.
source "$(dirname "$0")/lib.sh"
for c in mate-screensaver gdbus; do
  command -v $c >/dev/null || skip "$c is not installed"
done
chmod 755 "$WORK"
PREFIX="$WORK/prefix"
cmake --install "$(dirname "$VORTISMA")" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -3 "$WORK/install.log")"
mkdir -p "$(dirname "$CONF")"
printf '[%%General]\nAnimationType=0\n[Idle]\nStartWhenIdle=1\nIdleMinutes=0.05\n' > "$CONF"
unprivileged "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
start_x 640x480x24
start_bus "$WORK/bus" "${AS[@]}"
[ -n "$BUS_ADDRESS" ] || skip "there is no dbus-daemon"
export DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS XDG_CURRENT_DESKTOP=MATE

"${AS[@]}" mate-screensaver --no-daemon >"$WORK/mate.log" 2>&1 &
mate_owns_its_name() {
  "${AS[@]}" gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.mate.ScreenSaver | grep -q true
}
eventually 10 mate_owns_its_name || fail "mate-screensaver did not take its bus name: $(tail -5 "$WORK/mate.log")"

"${AS[@]}" "$PREFIX/bin/vortisma" --idle 2>"$WORK/idle.err" &
WATCHER=$!
RC=0
wait_exit "$WATCHER" 10 || RC=$?
[ "$RC" = 0 ] || fail "the watcher ended with status $RC beside mate-screensaver: $(cat "$WORK/idle.err")"
SAID=$(cat "$WORK/idle.err")
[ "$SAID" = "vortisma: mate-screensaver starts the screen saver in this session; the idle watcher leaves it to it" ] ||
  fail "the watcher said: '$SAID'"
pass "beside mate-screensaver the watcher said so in one line and ended with status 0"
