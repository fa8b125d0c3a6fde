# Window mode after a full-screen run stored the window as maximized (WindowState 2): the
# window opens maximized, and the first universe's picture fills it, born at its centre.
# Before, the buffer was sized before the compositor's maximized size arrived, and the first
# universe filled only the window's top-left corner.
SWAY_OUTPUTS=1
source "$(dirname "$0")/lib.sh"
start_sway

put_settings "$NOT_FIRST_RUN
[Advanced]
Adv_WindowResize=1
[DisplayForm]
WindowState=2
WindowSize=01500018000600004500"

# Whether the window's picture fills it: a screenshot of its rectangle shows the stars around
# its centre, where the universe was born (a picture of the window's size before it was
# maximized lies around that size's centre, in the window's top-left corner). Prints what it
# shows.
fills_window() {
  local x y w h c
  read -r x y w h < <(views_of "$PID" | head -n1 | jq -r '.rect | "\(.x) \(.y) \(.width) \(.height)"')
  [ -n "$h" ] || { echo "no window"; return 1; }
  as_user grim -g "$x,$y ${w}x$h" - > "$WORK/window.png" || return 1
  c=$(lit_centre "$WORK/window.png") || c=none
  echo "window ${w}x$h+$x+$y: the lit pixels around $c"
  [ "$c" != none ] && near_centre $c "$w" "$h" 0.08
}

start_vortisma main
wait_views "$PID" 1 15 || fail "no window: $(cat "$WORK/main.err")"
VIEW=$(views_of "$PID")
echo "$VIEW" | jq -e '.name == "Vortisma" and .fullscreen_mode == 0' >/dev/null \
  || fail "not the window of window mode: $VIEW"
read -r OW OH < <(output_rect HEADLESS-1 | awk '{ print $3, $4 }')
# The first universe only: the picture is looked at in its first seconds.
WHY=$(eventually 8 fills_window) || fail "the first universe does not fill the maximized window: $WHY"
echo "$WHY" | grep -q "window ${OW}x$OH" || fail "the window is not as large as the output ${OW}x$OH: $WHY"
pass "the first universe fills the maximized window: $WHY"
key Escape
RC=0
wait_exit "$PID" 5 || RC=$?
[ "$RC" = 0 ] || fail "Escape gave status $RC (124: still running)"
