# Two outputs side by side: each shows a universe of its own, centred on it (the expansion
# starts at each output's middle, not on the seam between them), the message only on the
# first output; with [Screens] OneUniverse=1 one universe spans both, centred on the seam. The
# full-screen animation (Qt's windows) and the screen saver (layer surfaces) alike.
source "$(dirname "$0")/lib.sh"
start_sway
install_copy
MESSAGE_COLOUR='#00ffff'

# Whether both outputs show stars gathered round the expected places: "X Y" fractions of each
# output, in the order of outputs; prints where they are instead.
gathered() {
  local want=("$@") out i=0 why bad= png
  for out in $(outputs); do
    png="$WORK/centre-$out.png"
    if ! shot "$out" "$png"; then
      bad="$bad no screenshot of $out;"
    elif ! why=$(gathers_round "$png" ${want[$i]}); then
      bad="$bad $out: $why;"
    fi
    i=$((i + 1))
  done
  [ -z "$bad" ] && return 0
  echo "$bad"
  return 1
}

# The message's pixels in the label rows of each output, in the order of outputs.
message_pixels() {
  local out
  for out in $(outputs); do
    shot "$out" "$WORK/label-$out.png" || { echo -n "0 "; continue; }
    echo -n "$(colour_pixels "$WORK/label-$out.png" "$MESSAGE_COLOUR" "${SWAY_OUTPUT_SIZE%x*}x$LABEL_ROWS_TOP+0+0") "
  done
  echo
}
message_on_first() {
  local first second
  read -r first second < <(message_pixels)
  echo "message pixels: $first on the first output, $second on the second"
  [ "$first" -gt 20 ] && [ "$second" = 0 ]
}

CASES="animation 0 0.5_0.5 0.5_0.5
animation 1 0.9_0.5 0.1_0.5
saver 0 0.5_0.5 0.5_0.5"
while read -r mode one left right; do
  put_settings "$NOT_FIRST_RUN
LockMessage=Spanning test
[Screens]
OneUniverse=$one"
  case $mode in
    animation) start_vortisma "$mode-$one" ;;
    saver) start_vortisma "$mode-$one" "$PREFIX/bin/vortisma" --saver ;;
  esac
  WHY=$(eventually 6 gathered "${left/_/ }" "${right/_/ }") \
    || fail "$mode, OneUniverse=$one: $WHY $(cat "$WORK/$mode-$one.err")"
  pass "$mode, OneUniverse=$one: the stars gather round ${left/_/ } and ${right/_/ } of the outputs"
  if [ "$one" = 0 ]; then
    WHY=$(eventually 6 message_on_first) || fail "$mode: $WHY"
    pass "$mode: the message shows on the first output only"
  fi
  kill -TERM "$PID"
  wait_exit "$PID" || fail "$mode did not end on SIGTERM"
done <<< "$CASES"
end_test
