# Window mode after a full-screen run stored the window as maximized (WindowState 2), under a
# window manager (openbox): the window opens maximized, and the first universe's picture fills
# it, born at its centre, not in the corner of the size the window had before.
source "$(dirname "$0")/lib.sh"
start_x 1024x768x24
start_bare_openbox

mkdir -p "$(dirname "$CONF")"
printf '[%%General]\nAnimationType=0\n[Advanced]\nAdv_WindowResize=1\n[DisplayForm]\nWindowState=2\nWindowSize=01500018000600004500\n' > "$CONF"

# Whether the window's picture is centred on it: the lit pixels of a screenshot lie around
# the window's centre, where the universe was born. Prints what it shows.
fills_window() {
  local w h c
  timeout 10 import -window "$WIN" "$WORK/window.png" 2>/dev/null || { echo "no screenshot"; return 1; }
  read -r w h < <(identify -format '%w %h\n' "$WORK/window.png")
  c=$(lit_centre "$WORK/window.png") || c=none
  echo "window ${w}x$h: the lit pixels around $c"
  [ "$c" != none ] && near_centre $c "$w" "$h" 0.08
}
fills() { WHY=$(fills_window); }

"$VORTISMA" >"$WORK/out.log" 2>&1 &
PID=$!
WIN=$(wait_window $PID 15) || fail "no window: $(cat "$WORK/out.log")"
eventually 8 fills || fail "the first universe does not fill the maximized window: $WHY"
read -r W H < <(echo "$WHY" | sed 's/^window \([0-9]*\)x\([0-9]*\):.*/\1 \2/')
[ "$W" -gt 900 ] && [ "$H" -gt 600 ] || fail "the window is not maximized: $WHY"
pass "the first universe fills the maximized window: $WHY"
press "$WIN" Escape
wait_exit $PID 3 || fail "Escape did not end the window-mode run"
