# Monitors unplugged while the animation runs (undocking, a KVM switch, a monitor switched
# off): one of two goes and comes back, then every one goes and one comes back. The
# animation, full screen or in its window, and the screen saver live through having no
# monitor at all, show nothing meanwhile, and cover what comes back; afterwards F5 and a
# second start behave as ever. The monitors are outputs of a sway inside a sway, which can
# unplug them for real.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/nested.sh"
NESTED_EXTRA='for_window [app_id="vortisma"] floating enable'
start_nested_sway

# Back to two outputs, whatever there is now.
two_outputs() {
  local n
  n=$(outputs | wc -l)
  while [ "$n" -lt 2 ]; do plug_in >/dev/null; n=$((n + 1)); done
}

# Whether the program $PID is still running; fails the test, with its status, when not.
still_running() {
  alive "$PID" && return 0
  local rc=0
  wait "$PID" || rc=$?
  fail "$1: the program ended (status $rc): $(tail -3 "$WORK/$RUN.err")"
}

# Unplugs every output, checks that the program lives on with no window, and plugs one back.
all_gone_one_back() {
  local out
  for out in $(outputs); do unplug "$out"; done
  sleep 1
  still_running "every output unplugged"
  [ -z "$(views_of "$PID" | jq -c 'select(.visible)')" ] \
    || fail "$RUN: a window shows with no output: $(views_of "$PID")"
  BACK=$(plug_in)
}

# The window of window mode shows its picture at its size: none of the desktop shows inside
# its rectangle, and galaxies do. Prints what is wrong.
window_drawn() {
  local v out x y w h ox oy lit bg
  v=$(views_of "$PID" | jq -c 'select(.visible)' | head -n1)
  [ -n "$v" ] || { echo "no window"; return 1; }
  read -r out x y w h < <(echo "$v" | jq -r '"\(.output) \(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"')
  read -r ox oy _ _ < <(output_rect "$out")
  shot "$out" "$WORK/window.png" || { echo "no screenshot of $out"; return 1; }
  convert "$WORK/window.png" -crop "${w}x${h}+$((x - ox))+$((y - oy))" +repage "$WORK/window.png"
  read -r lit bg < <(pixel_counts "$WORK/window.png" "$BG_COLOUR")
  echo "window ${w}x${h} on $out: $lit lit, $bg background pixels"
  [ "$lit" -ge 300 ] && [ "$bg" = 0 ]
}

# Whether the settings hold DisplayForm's key $1; prints its value.
stored() {
  local v
  v=$(setting DisplayForm "$1")
  echo "'$v'"
  [ -n "$v" ]
}

for mode in ${MODES:-full-screen window saver}; do
  two_outputs
  RUN=$mode
  case $mode in
    full-screen)
      put_settings
      start_vortisma "$RUN" ;;
    window)
      put_settings "$NOT_FIRST_RUN
[Advanced]
Adv_WindowResize=1
[DisplayForm]
WindowState=0
WindowSize=01500018000720005400"
      start_vortisma "$RUN" ;;
    saver)
      install_copy
      put_settings
      start_vortisma "$RUN" "$PREFIX/bin/vortisma" --saver ;;
  esac
  if [ "$mode" = window ]; then
    WHY=$(eventually 15 window_drawn) || fail "window mode at its start: $WHY"
    # One output of two goes and comes back; then all go and one comes back.
    unplug "$(outputs | tail -n1)"
    plug_in >/dev/null
    WHY=$(eventually 10 window_drawn) || fail "window mode after an output came and went: $WHY"
    # The size the user gave it is the size it comes back at.
    swaymsg_ "[pid=$PID] resize set 640 400" >/dev/null
    WHY=$(eventually 10 window_drawn) || fail "window mode after a resize: $WHY"
    all_gone_one_back
    WHY=$(eventually 15 window_drawn) || fail "window mode, $BACK plugged in after every output had gone: $WHY"
    SIZE=$(views_of "$PID" | jq -r 'select(.visible) | "\(.rect.width)x\(.rect.height)"' | head -n1)
    [ "$SIZE" = 640x400 ] || fail "window mode: the window came back at $SIZE, not at the 640x400 it had"
    pass "window mode: the window goes with the last output and comes back at its size, drawn at it, on $BACK"
  else
    WHY=$(eventually 15 covered) || fail "$mode at its start:$WHY"
    GONE=$(outputs | tail -n1)
    unplug "$GONE"
    WHY=$(eventually 10 covered) || fail "$mode after $GONE was unplugged:$WHY"
    ADDED=$(plug_in)
    WHY=$(eventually 10 covered) || fail "$mode after $ADDED was plugged in:$WHY"
    pass "$mode: $GONE unplugged, then $ADDED plugged in: every output covered"
    all_gone_one_back
    WHY=$(eventually 15 covered) || fail "$mode: $BACK plugged in after every output had gone:$WHY"
    ADDED=$(plug_in)
    WHY=$(eventually 10 covered) || fail "$mode: $ADDED plugged in beside $BACK:$WHY"
    pass "$mode: every output unplugged, the program lives on with no window; $BACK and $ADDED covered when they come"
  fi
  if [ "$mode" = saver ]; then
    key space
    RC=0
    wait_exit "$PID" 5 || RC=$?
    [ "$RC" = 0 ] || fail "the saver after the outputs came back: a key gave status $RC (124: still running)"
    pass "the saver ends on a key once it covers the outputs again"
    continue
  fi
  # F5 still starts a new universe, storing the placement as it does.
  put_settings "$(grep -v '^WindowState=' "$CONF")"
  key F5
  WHY=$(eventually 10 stored WindowState) || fail "$mode: F5 did nothing after the outputs came back: WindowState $WHY"
  still_running "F5 after the outputs came back"
  if [ "$mode" = window ]; then
    WHY=$(eventually 10 window_drawn) || fail "window mode after F5: $WHY"
  else
    WHY=$(eventually 10 covered) || fail "$mode after F5:$WHY"
  fi
  pass "$mode: F5 starts a new universe after the outputs came back"
  # A second start brings the first forward and ends.
  FIRST=$PID
  start_vortisma "$RUN-second"
  RC=0
  wait_exit "$PID" 10 || RC=$?
  [ "$RC" = 0 ] || fail "$mode: a second start gave status $RC (124: still running)"
  PID=$FIRST
  still_running "a second start"
  pass "$mode: a second start exits with status 0 and leaves the first running"
  key Escape
  RC=0
  wait_exit "$PID" 5 || RC=$?
  [ "$RC" = 0 ] || fail "$mode: Escape gave status $RC (124: still running)"
done

# A termination signal while there is no output ends the run as ever: at once, with status
# 0, its runtime files gone; the window of window mode keeps the size it had.
for RUN in full-screen-signal window-signal; do
  two_outputs
  if [ "$RUN" = window-signal ]; then
    put_settings "$NOT_FIRST_RUN
[Advanced]
Adv_WindowResize=1
[DisplayForm]
WindowState=0
WindowSize=01500018000720005400"
    start_vortisma "$RUN"
    WHY=$(eventually 15 window_drawn) || fail "$RUN at its start: $WHY"
  else
    put_settings
    start_vortisma "$RUN"
    WHY=$(eventually 15 covered) || fail "$RUN at its start:$WHY"
  fi
  for out in $(outputs); do unplug "$out"; done
  sleep 1
  still_running "every output unplugged"
  T0=$(now_ms)
  kill -TERM "$PID"
  RC=0
  wait_exit "$PID" 5 || RC=$?
  MS=$(($(now_ms) - T0))
  [ "$RC" = 0 ] || fail "$RUN: SIGTERM with no output: status $RC (124: still running)"
  [ "$MS" -le "$TERM_LIMIT_MS" ] || fail "$RUN: SIGTERM with no output took $MS ms"
  [ -z "$(runtime_files)" ] || fail "$RUN: SIGTERM with no output left $(runtime_files)"
  if [ "$RUN" = window-signal ]; then
    SIZE=$(setting DisplayForm WindowSize)
    [ "$SIZE" = 01500018000720005400 ] || fail "$RUN: SIGTERM with no output stored the window's size $SIZE"
  fi
  pass "$RUN: SIGTERM with no output ends the run in $MS ms, status 0, its runtime files gone"
done
