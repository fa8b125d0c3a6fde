# Two RandR monitors side by side, the full-screen animation over both: each shows a universe
# of its own, its stars gathering round the monitor's middle early on, the message on the
# first monitor only; with [Screens] OneUniverse=1 one universe spans both, round the seam.
source "$(dirname "$0")/lib.sh"
start_x 1920x1080x24
command -v xrandr >/dev/null || skip "xrandr is not installed"
two_monitors 960 1080
MESSAGE_COLOUR='#00ffff'

# Whether the stars of each monitor gather round the given places ("X Y" shares of the
# monitor, left then right); prints where they are instead.
gathered() {
  local want=("$@") i=0 why bad=
  timeout 10 import -window root "$WORK/root.png" 2>/dev/null || { echo "no screenshot"; return 1; }
  for x0 in 0 960; do
    convert "$WORK/root.png" -crop "960x1080+$x0+0" +repage "$WORK/monitor.png"
    why=$(gathers_round "$WORK/monitor.png" ${want[$i]}) || bad="$bad monitor at $x0: $why;"
    i=$((i + 1))
  done
  [ -z "$bad" ] && return 0
  echo "$bad"
  return 1
}

# The message's pixels in the label rows of the left and of the right monitor.
message_on_left() {
  local left right
  timeout 10 import -window root "$WORK/label.png" 2>/dev/null || return 1
  for x0 in 0 960; do
    convert "$WORK/label.png" -crop "960x$LABEL_ROWS_TOP+$x0+0" +repage -alpha off \
      -fill black +opaque "$MESSAGE_COLOUR" -fill white -opaque "$MESSAGE_COLOUR" \
      -precision 15 -format '%[fx:round(mean*w*h)] ' info:
  done > "$WORK/message.txt"
  read -r left right < "$WORK/message.txt"
  echo "message pixels: $left on the left monitor, $right on the right"
  [ "$left" -gt 20 ] && [ "$right" = 0 ]
}

mkdir -p "$(dirname "$CONF")"
while read -r one left right; do
  printf '[%%General]\nAnimationType=0\nLockMessage=Two monitors\n[Screens]\nOneUniverse=%s\n' "$one" > "$CONF"
  "$VORTISMA" >"$WORK/run-$one.log" 2>&1 &
  PID=$!
  WIN=$(wait_window $PID 15) || fail "no window: $(cat "$WORK/run-$one.log")"
  WHY=$(eventually 8 gathered "${left/_/ }" "${right/_/ }") || fail "OneUniverse=$one:$WHY"
  pass "OneUniverse=$one: the stars gather round ${left/_/ } and ${right/_/ } of the monitors"
  if [ "$one" = 0 ]; then
    WHY=$(eventually 8 message_on_left) || fail "$WHY"
    pass "the message shows on the first monitor only"
  fi
  press "$WIN" Escape
  wait_exit $PID 3 || fail "Escape did not end the run"
done <<< "0 0.5_0.5 0.5_0.5
1 0.9_0.5 0.1_0.5"
end_test
