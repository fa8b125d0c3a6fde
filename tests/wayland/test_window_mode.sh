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

# Waits up to 10 s for the window to be $1 in sway's tree.
is_size() { [ "$(window_size)" = "$1" ]; }
wait_size() { eventually 10 is_size "$1"; }

# Whether the program shows its picture at the window's size $1: the picture fills the
# window's rectangle, and the line of pixels around it is the background (the window, before
# any move, lies within its output). Then the program has taken that size as its own. Prints
# what the screenshot shows.
drawn_at() {
  local w=${1%x*} h=${1#*x} x y around inside
  read -r x y < <(views_of "$PID" | head -n1 | jq -r --arg s "$1" \
    'select("\(.rect.width)x\(.rect.height)" == $s) | .rect | "\(.x) \(.y)"')
  [ -n "$y" ] || { echo "the window is $(window_size)"; return 1; }
  as_user grim -g "$((x - 1)),$((y - 1)) $((w + 2))x$((h + 2))" - > "$WORK/window.png" || return 1
  # The background pixels of the screenshot, then of the window's rectangle within it.
  read -r around inside < <(convert "$WORK/window.png" -precision 15 -alpha off \
    -fill black +opaque "$BG_COLOUR" -fill white -opaque "$BG_COLOUR" \
    \( +clone -crop "${w}x${h}+1+1" +repage \) -format '%[fx:round(mean*w*h)] ' info:)
  around=$((around - inside))
  echo "$inside background pixels inside the window's ${w}x${h}+$x+$y, $around of $((2 * (w + h) + 4)) around it"
  [ "$inside" = 0 ] && [ "$around" = $((2 * (w + h) + 4)) ]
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
  SIZE=$expect
  if [ "$resize" != - ]; then
    swaymsg_ "[pid=$PID] resize set ${resize%x*} ${resize#*x}" >/dev/null
    wait_size "$resize" || fail "sway did not make the window $resize: $(window_size)"
    SIZE=$resize
  fi
  # The size it stores is the one it has taken, when it draws at it.
  WHY=$(eventually 10 drawn_at "$SIZE") || fail "the program does not draw at $SIZE: $WHY"
  # A Wayland client is not told where its window goes: nothing to wait for after a move.
  if [ "$move" != - ]; then
    swaymsg_ "[pid=$PID] move position ${move%,*} ${move#*,}" >/dev/null
  fi
  key Escape
  RC=0
  wait_exit "$PID" || RC=$?
  [ "$RC" = 0 ] || fail "Escape: status $RC (124: still running)"
  [ "$(setting DisplayForm WindowState)" = 0 ] || fail "window mode stored WindowState '$(setting DisplayForm WindowState)'"
  SIZE=$(setting DisplayForm WindowSize)
  [ "$SIZE" = "$stored" ] || fail "after $expect, resize $resize, move $move: stored '$SIZE', not $stored"
  pass "came back at $expect; after resize $resize, move $move it stored $SIZE"
done <<< "$CASES"

check_no_wayland_warnings $(cd "$WORK" && ls window-*.err | sed 's/\.err$//')
pass "no Qt Wayland warnings"
