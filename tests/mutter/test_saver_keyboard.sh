# The screen saver under GNOME's compositor, which has no layer shell: its full-screen window
# holds the compositor's shortcuts back while it has the keyboard, and a window of another
# program that takes the keyboard ends it, as input does. The animation (no --saver) stays
# when another window takes the keyboard.
source "$(dirname "$0")/lib.sh" "$@"
command -v wev >/dev/null || skip "wev, the other program's window, is not installed"

PICTURES=1
WHY=$(start_pipewire) || { PICTURES=0; leave_out "pictures of the saver: $WHY"; }
start_mutter
if [ "$PICTURES" = 1 ]; then start_input --shots; else start_input; fi
install_copy
put_settings

# The compositor's answer to the inhibitor, as the program's Wayland log shows it.
inhibitor_active() {
  grep -q 'zwp_keyboard_shortcuts_inhibitor_v1@[0-9]*\.active()' "$WORK/$1.err" ||
    { echo "no active inhibitor"; return 1; }
}

# wev's window takes the keyboard when it opens (mutter gives a new window the focus).
open_other_window() {
  WAYLAND_DEBUG=1 start_bg wev wev
  WEV_PID=$BG_PID
  eventually 10 grep -q 'wl_keyboard@[0-9]*\.enter' "$WORK/wev.err" ||
    fail "wev's window got no keyboard: $(grep -v '^\[' "$WORK/wev.err" | tail -3)"
}

# Under the sanitizers this saver is checked for memory errors and undefined behaviour but not
# for leaks: once another client has taken the keyboard from it, Qt's Wayland client leaves 14
# proxies it made at its start (1120 bytes, allocated in QWaylandDisplay::initialize) at exit,
# with no caller of ours; a saver ended by a key (the other tests) leaves none.
SAVER_ASAN=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
ASAN_OPTIONS=$SAVER_ASAN WAYLAND_DEBUG=1 start_bg saver "$PREFIX/bin/vortisma" --saver
SAVER=$BG_PID
WHY=$(eventually 15 inhibitor_active saver) ||
  fail "the saver's shortcut inhibitor never became active:$WHY $(grep -v '^\[' "$WORK/saver.err" | tail -3)"
pass "the saver's full-screen window holds mutter's shortcuts back"
if [ "$PICTURES" = 1 ]; then
  # It covers the monitor (mutter's blue background shows nowhere, once its opening
  # animation is over), and its stars show and move; the labels' rows are left out.
  stars() {
    shot "$WORK/stars-$1.png"
    without_label_rows "$WORK/stars-$1.png"
  }
  covered() {
    stars 1
    local lit black
    lit=$(lit_pixels "$WORK/stars-1.png")
    black=$(( 1280 * (720 - LABEL_ROWS_TOP - LABEL_ROWS_BOTTOM) - lit ))
    echo "$lit lit, $black black pixels"
    [ "$lit" -ge 300 ] && [ "$black" -ge $(( 1280 * (720 - LABEL_ROWS_TOP - LABEL_ROWS_BOTTOM) * 9 / 10 )) ]
  }
  WHY=$(eventually 10 covered) || fail "the saver does not cover the monitor with stars: $WHY"
  sleep 0.5
  stars 2
  MOVED=$(pixels_differ "$WORK/stars-1.png" "$WORK/stars-2.png")
  [ "$MOVED" -ge 10 ] || fail "the saver's stars stand still ($MOVED pixels changed)"
  pass "the saver covers the monitor with moving stars ($WHY; $MOVED changed in half a second)"
fi
sleep 1
alive "$SAVER" || fail "the saver ended by itself: $(grep -v '^\[' "$WORK/saver.err" | tail -3)"

open_other_window
RC=0; wait_exit "$SAVER" 10 || RC=$?
[ "$RC" = 0 ] || fail "the saver did not end when another window took the keyboard (status $RC)"
grep -q 'zwp_keyboard_shortcuts_inhibitor_v1@[0-9]*\.inactive()\|zwp_keyboard_shortcuts_inhibitor_v1@[0-9]*\.destroy()' "$WORK/saver.err" ||
  fail "the saver's inhibitor was neither let go of nor made inactive"
pass "another window that takes the keyboard ends the saver"
kill "$WEV_PID"; wait "$WEV_PID" 2>/dev/null || true

# The animation is not the screen saver: it stays while the user works in another window.
WAYLAND_DEBUG=1 start_bg animation "$PREFIX/bin/vortisma"
ANIMATION=$BG_PID
eventually 15 grep -q 'wl_keyboard@[0-9]*\.enter' "$WORK/animation.err" ||
  fail "the animation's window never got the keyboard"
grep -q 'inhibit_shortcuts' "$WORK/animation.err" && fail "the animation held the compositor's shortcuts back"
open_other_window
sleep 2
alive "$ANIMATION" || fail "the animation ended when another window took the keyboard"
pass "the animation stays when another window takes the keyboard, and holds no shortcuts back"
end_test
