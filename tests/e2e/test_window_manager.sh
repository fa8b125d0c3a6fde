# Window mode under a window manager (openbox): the stored placement is the outer frame, so
# each start puts the window where the last one was, at the same size, with no creeping.
source "$(dirname "$0")/lib.sh"
start_x 1024x768x24
start_bare_openbox

# "x y w h" of the client area, and of the frame around it, in screen pixels.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}'
}
frame_geometry() {
  local x y w h l r t b
  read -r x y w h < <(client_geometry "$1")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# The placement record of an outer geometry "x y w h" at 15 twips per pixel.
record_of() { printf '%05d%05d%05d%05d' $(($1 * 15)) $(($2 * 15)) $(($3 * 15)) $(($4 * 15)); }

# The frame of window $1 is where it was 0.3 s ago (sets FRAME to where that is).
settled() {
  local before
  before=$(frame_geometry "$1" 2>/dev/null) || return 1
  sleep 0.3
  FRAME=$(frame_geometry "$1" 2>/dev/null) && [ "$FRAME" = "$before" ]
}
# Starts the program, waits for its window to be framed, to draw, and then to stay where it
# is; sets PID and WIN. (The pointer is no sign here: the program parks it before the window
# manager has put the window back at its stored place.)
start_window() {
  "$VORTISMA" &
  PID=$!
  WIN=$(wait_window $PID 15) || fail "no window in window mode"
  framed() { xprop -id "$WIN" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
  eventually 10 framed || fail "openbox did not frame the window"
  LIT=$(wait_lit "$WIN" 100) || fail "the window-mode run drew only $LIT pixels"
  eventually 10 settled "$WIN" || fail "the window does not stay in place: $FRAME"
}
stop_window() {
  press "$WIN" Escape
  wait_exit $PID 3 || fail "Escape did not end the window-mode run"
}

mkdir -p "$(dirname "$CONF")"
printf '[%%General]\nAnimationType=0\n[Advanced]\nAdv_WindowResize=1\n' > "$CONF"

# --- no stored placement: the design size is the outer size ----------------------------------
start_window
read -r FX FY FW FH < <(frame_geometry "$WIN")
[ "$FW $FH" = "363 304" ] || fail "first window's frame is ${FW}x${FH}, not the design 363x304"
FIRST=$(client_geometry "$WIN")
read -r _ _ CW CH <<<"$FIRST"
[ "$CW" -lt "$FW" ] && [ "$CH" -lt "$FH" ] || fail "the window is not framed: client $FIRST, frame $FW x $FH"
stop_window
[ "$(setting DisplayForm WindowSize)" = "$(record_of $FX $FY $FW $FH)" ] ||
  fail "stored '$(setting DisplayForm WindowSize)' for the frame $FX $FY $FW $FH"
pass "first start: outer size 363x304, stored as the frame"

# --- later starts put it back exactly where it was ------------------------------------------
for n in 2 3; do
  start_window
  [ "$(client_geometry "$WIN")" = "$FIRST" ] || fail "start $n: window at $(client_geometry "$WIN"), was $FIRST"
  stop_window
done
pass "restarts keep place and size"

# --- after a move, a resize and F5, the same place and size come back -----------------------
start_window
xdotool windowmove --sync "$WIN" 200 150 2>/dev/null || xdotool windowmove "$WIN" 200 150
xdotool windowsize --sync "$WIN" 500 400 2>/dev/null || xdotool windowsize "$WIN" 500 400
eventually 10 settled "$WIN" || fail "the moved window does not stay in place: $FRAME"
MOVED=$(client_geometry "$WIN")
[ "$MOVED" != "$FIRST" ] || fail "the window did not move"
read -r FX FY FW FH < <(frame_geometry "$WIN")
press "$WIN" F5
stored() { [ "$(setting DisplayForm WindowSize)" = "$(record_of $FX $FY $FW $FH)" ]; }
eventually 10 stored || fail "F5 stored '$(setting DisplayForm WindowSize)' for the frame $FX $FY $FW $FH"
# The new universe has begun (its stars move) where the window was.
if ! WHY=$(wait_moving "$WIN"); then
  alive $PID || fail "F5 ended the run"
  fail "the animation stands still after F5: $WHY"
fi
alive $PID || fail "F5 ended the run"
[ "$(client_geometry "$WIN")" = "$MOVED" ] || fail "F5 moved the window from $MOVED to $(client_geometry "$WIN")"
stop_window
start_window
[ "$(client_geometry "$WIN")" = "$MOVED" ] || fail "moved window came back at $(client_geometry "$WIN"), not $MOVED"
stop_window
pass "a moved and resized window comes back at the same place and size"
