# Window mode on Wayland: an ordinary window titled "Vortisma" that comes back at the size it
# had when it ended. Its place on the screen is the compositor's business, so the stored left
# and top stay exactly as they were, whatever happens to the window, start after start.
SWAY_EXTRA='for_window [app_id="vortisma"] floating enable'
source "$(dirname "$0")/lib.sh"
start_sway

# 1500,1800 twips: the place an X11 run stored; 400x300 pixels.
put_settings "$NOT_FIRST_RUN
[Advanced]
Adv_WindowResize=1
[DisplayForm]
WindowState=0
WindowSize=01500018000600004500"

# The window's size in sway's tree: "WIDTHxHEIGHT".
window_size() { views_of "$PID" | jq -r '"\(.rect.width)x\(.rect.height)"' | head -n1; }

# Waits up to 3 s for the window to be $1.
wait_size() {
  for _ in $(seq 30); do
    [ "$(window_size)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Start after start: the size it must come back at, what is done to it (a new size, a move
# somewhere else, or nothing) and what it must have stored when Escape ends it.
#   comes back at   resize to   move to    stored WindowSize
CASES="
  400x300         500x350     -          01500018000750005250
  500x350         -           -          01500018000750005250
  500x350         640x480     700,300    01500018000960007200
  640x480         -           40,400     01500018000960007200
  640x480         320x200     -          01500018000480003000
"
while read -r expect resize move stored; do
  [ -n "$expect" ] || continue
  start_vortisma "window-$expect-$resize"
  wait_views "$PID" 1 15 || fail "no window in window mode: $(views_of "$PID") $(cat "$WORK/window-$expect-$resize.err")"
  VIEW=$(views_of "$PID")
  echo "$VIEW" | jq -e '.app_id == "vortisma" and .name == "Vortisma" and .fullscreen_mode == 0' >/dev/null \
    || fail "not an ordinary window titled Vortisma: $VIEW"
  wait_size "$expect" || fail "the window came back at $(window_size), not $expect"
  if [ "$resize" != - ]; then
    swaymsg_ "[pid=$PID] resize set ${resize%x*} ${resize#*x}" >/dev/null
    wait_size "$resize" || fail "sway did not make the window $resize: $(window_size)"
  fi
  if [ "$move" != - ]; then
    swaymsg_ "[pid=$PID] move position ${move%,*} ${move#*,}" >/dev/null
  fi
  sleep 0.5
  key Escape
  RC=0
  wait_exit "$PID" 3 || RC=$?
  [ "$RC" = 0 ] || fail "Escape: status $RC (124: still running)"
  [ "$(setting DisplayForm WindowState)" = 0 ] || fail "window mode stored WindowState '$(setting DisplayForm WindowState)'"
  SIZE=$(setting DisplayForm WindowSize)
  [ "$SIZE" = "$stored" ] || fail "after $expect, resize $resize, move $move: stored '$SIZE', not $stored"
  pass "came back at $expect; after resize $resize, move $move it stored $SIZE"
done <<< "$CASES"

check_no_wayland_warnings $(cd "$WORK" && ls window-*.err | sed 's/\.err$//')
pass "no Qt Wayland warnings"
