# The screen saver on the layer shell holds the compositor's keyboard shortcuts back while its
# surface has the keyboard (sway answers the inhibitor of a layer surface at once); a window
# that opens under it (wev) does not take the keyboard from an overlay surface that asks for
# all of it, so the saver stays until a key ends it.
SWAY_OUTPUTS=1
source "$(dirname "$0")/lib.sh"
command -v wev >/dev/null || skip "wev, the other program's window, is not installed"
start_sway
install_copy
put_settings

start_user "$WORK/saver.err" env WAYLAND_DEBUG=1 "$PREFIX/bin/vortisma" --saver
SAVER=$BG_PID
inhibitor_active() {
  grep -q 'zwp_keyboard_shortcuts_inhibitor_v1@[0-9]*\.active()' "$WORK/saver.err" ||
    { echo "no active inhibitor"; return 1; }
}
WHY=$(eventually 15 inhibitor_active) ||
  fail "the saver's shortcut inhibitor never became active:$WHY $(grep -v '^\[' "$WORK/saver.err" | tail -3)"
pass "the saver's layer surface holds sway's shortcuts back"

start_user "$WORK/wev.err" wev
wait_views "$BG_PID" 1 10 || fail "wev opened no window"
sleep 1
alive "$SAVER" || fail "the saver ended when a window opened under it"
key a
RC=0; wait_exit "$SAVER" 10 || RC=$?
[ "$RC" = 0 ] || fail "a key did not end the saver (status $RC)"
pass "a window opening under the saver leaves it the keyboard; a key ends it"
