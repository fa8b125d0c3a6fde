# A monitor that changes while the animation runs: a new resolution, a rotation. Full screen
# and as the screen saver, the output is covered again at its new size by a picture centred
# on it (a picture left at the old size lies around the old centre).
NESTED_OUTPUTS=1
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/nested.sh"
start_nested_sway
install_copy
put_settings

# Whether WL-1 is $1 in the layout; prints what it is.
is_size() { local s; s=$(output_size WL-1); echo "$s"; [ "$s" = "$1" ]; }

#   change                  size after
CASES="
  mode 1600x900             1600x900
  transform 90              900x1600
  resolution 960x540        540x960
"
for mode in full-screen saver; do
  swaymsg_ output WL-1 transform normal resolution "$NESTED_OUTPUT_SIZE" >/dev/null
  WHY=$(eventually 5 is_size "$NESTED_OUTPUT_SIZE") || fail "sway left WL-1 at $WHY"
  if [ "$mode" = saver ]; then
    start_vortisma "$mode" "$PREFIX/bin/vortisma" --saver
  else
    start_vortisma "$mode"
  fi
  WHY=$(eventually 15 centred) || fail "$mode at its start:$WHY"
  while read -r what value size; do
    [ -n "$what" ] || continue
    swaymsg_ output WL-1 "$what" "$value" >/dev/null
    WHY=$(eventually 5 is_size "$size") || fail "sway made WL-1 $WHY, not $size"
    WHY=$(eventually 10 centred) || fail "$mode after WL-1 $what $value:$WHY"
    alive "$PID" || fail "$mode ended after WL-1 $what $value: $(tail -3 "$WORK/$mode.err")"
    pass "$mode: WL-1 $what $value, now $size: covered, its picture centred on it"
  done <<< "$CASES"
  key Escape
  RC=0
  wait_exit "$PID" 5 || RC=$?
  [ "$RC" = 0 ] || fail "$mode: Escape gave status $RC (124: still running)"
done
