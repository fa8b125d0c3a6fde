# The screen saver on Wayland: the installed copy started with --saver draws on overlay layer
# surfaces of every output, over the bar and over a full-screen window; any key ends it, and so
# does SIGTERM, at once; swayidle's usual line starts it after a second of idleness.
# Layer surfaces are not views (sway 1.7 has no IPC for them): screenshots are the check.
SWAY_BAR=1
source "$(dirname "$0")/lib.sh"
start_sway
install_copy
SAVER="$PREFIX/bin/vortisma"
put_settings

# wev's window is a checkerboard of these two greys: a full-screen client to cover.
WEV_COLOURS="#eeeeee #666666"
HAVE_WEV=0
# Whether wev's window fills most of HEADLESS-1.
wev_shown() {
  local n
  shot HEADLESS-1 "$WORK/wev.png" || return 1
  n=$(colour_pixels "$WORK/wev.png" "${WEV_COLOURS%% *}")
  echo "$n pixels of wev's ${WEV_COLOURS%% *}"
  [ "$n" -gt 100000 ]
}
if command -v wev >/dev/null; then
  start_user "$WORK/wev.err" wev
  WEV=$BG_PID
  wait_views "$WEV" 1 10 || fail "wev opened no window"
  swaymsg_ "[pid=$WEV] fullscreen enable" >/dev/null
  WHY=$(eventually 10 wev_shown) || fail "wev's full-screen window does not show: $WHY"
  HAVE_WEV=1
else
  leave_out "wev is not installed: covering a full-screen client"
fi

# Whether every output shows galaxies and nothing of the desktop, the bar or wev; prints what
# is wrong.
covered() {
  local out png lit bg bar rest wev=() bad= n i
  if [ "$HAVE_WEV" = 1 ]; then wev=($WEV_COLOURS); fi
  for out in $(outputs); do
    png="$WORK/$out.png"
    shot "$out" "$png" || { bad="$bad $out: no screenshot;"; continue; }
    read -r lit bg bar rest < <(pixel_counts "$png" "$BG_COLOUR" "$BAR_COLOUR" "${wev[@]}")
    [ "$lit" -ge 300 ] || bad="$bad $out: $lit lit pixels;"
    [ "$bg" = 0 ] || bad="$bad $out: $bg background pixels;"
    [ "$bar" = 0 ] || bad="$bad $out: $bar pixels of the bar;"
    i=0
    for n in $rest; do
      [ "$n" = 0 ] || bad="$bad $out: $n pixels of wev's ${wev[$i]};"
      i=$((i + 1))
    done
  done
  [ -z "$bad" ] && return 0
  echo "$bad"
  return 1
}

# Whether the desktop shows again, as it must once the saver has ended: the bar and
# background on HEADLESS-2 (HEADLESS-1 has wev over them, when it runs).
uncovered() {
  local bg bar
  shot HEADLESS-2 "$WORK/after.png" || return 1
  bg=$(bg_pixels "$WORK/after.png")
  bar=$(bar_pixels "$WORK/after.png")
  echo "HEADLESS-2 shows $bg background pixels and $bar of the bar"
  [ "$bg" -gt 0 ] && [ "$bar" -gt 0 ]
}

# --- any key ends it ----------------------------------------------------------------------------
for k in Escape space F5 a; do
  start_vortisma "saver-$k" "$SAVER" --saver
  WHY=$(eventually 10 covered) || fail "the saver does not cover the screen:$WHY $(cat "$WORK/saver-$k.err")"
  [ -z "$(views_of "$PID")" ] || fail "the saver made windows, not layer surfaces: $(views_of "$PID")"
  key "$k"
  RC=0
  wait_exit "$PID" || RC=$?
  [ "$RC" = 0 ] || fail "key $k: status $RC (124: still running)"
  WHY=$(eventually 10 uncovered) || fail "the desktop does not show again after key $k: $WHY"
  [ -z "$(runtime_files)" ] || fail "the saver left $(runtime_files)"
  pass "--saver covers both outputs, the bar$([ "$HAVE_WEV" = 1 ] && echo " and a full-screen window"); key $k ends it"
done

# --- the mouse ----------------------------------------------------------------------------------
if [ -n "$POINTER_TOOL" ]; then
  # Any click ends it.
  pointer_move 600 300
  start_vortisma saver-click "$SAVER" --saver
  WHY=$(eventually 10 covered) || fail "the saver does not cover the screen for the click case:$WHY"
  click left
  RC=0
  wait_exit "$PID" || RC=$?
  [ "$RC" = 0 ] || fail "a click: status $RC (124: still running)"
  pass "a click ends the saver"

  # The pointer cannot be parked on Wayland: movement counts from where the saver first saw
  # it. Within 1% of the desktop's diagonal (2560 x 720: 26 pixels) nothing happens; past it,
  # a second after the last look, the saver ends. The saver ignores movement for a second
  # after it parked the pointer (before its first frame, so before it covers the screen) and
  # for a second after each movement it looks at: the movements come more than a second
  # apart, with room to spare for a loaded machine, each to be looked at on its own.
  pointer_move 600 300
  start_vortisma saver-move "$SAVER" --saver
  WHY=$(eventually 10 covered) || fail "the saver does not cover the screen for the movement case:$WHY"
  sleep 1.2
  pointer_move 620 300
  sleep 1.7
  # Time enough, too, for the 20 pixels to have ended the saver if they did.
  alive "$PID" || fail "a movement of 20 pixels ended the saver"
  pointer_move 700 300
  RC=0
  wait_exit "$PID" || RC=$?
  [ "$RC" = 0 ] || fail "a movement of 100 pixels: status $RC (124: still running)"
  pass "a movement past 1% of the diagonal ends the saver, a smaller one does not"

  # Started from the install directory without --saver: full-screen windows, a right click
  # opens the menu, any other click ends it.
  start_vortisma installed "$SAVER"
  wait_views "$PID" "$(outputs | wc -l)" 15 || fail "the installed copy made no window on each output"
  WHY=$(eventually 10 covered) || fail "the installed copy does not cover the screen:$WHY"
  pointer_move 1800 300
  click right
  WHY=$(eventually 10 menu_open) || fail "no menu at the right click: $WHY"
  alive "$PID" || fail "a right click ended the installed copy's run"
  key Escape   # closes the menu only
  WHY=$(eventually 10 menu_closed) || fail "Escape did not close the menu: $WHY"
  sleep 0.5    # time for a run that Escape ended to end
  alive "$PID" || fail "closing the menu ended the run"
  click left
  RC=0
  wait_exit "$PID" || RC=$?
  [ "$RC" = 0 ] || fail "a left click: status $RC (124: still running)"
  pass "started installed without --saver, a right click opens the menu and a left click ends it"
else
  leave_out "no pointer tool: the mouse cases"
fi

# --- SIGTERM ------------------------------------------------------------------------------------
start_vortisma saver-term "$SAVER" --saver
WHY=$(eventually 10 covered) || fail "the saver does not cover the screen for the SIGTERM case:$WHY"
SID=$PID
MS=$(term_ms "$PID")
[ "$MS" -le "$TERM_LIMIT_MS" ] || fail "SIGTERM took $MS ms"
WHY=$(eventually 10 uncovered) || fail "the desktop does not show again after SIGTERM: $WHY"
[ -z "$(runtime_files)" ] || fail "SIGTERM left $(runtime_files)"
LEFT=$(session_left "$SID")
[ -z "$LEFT" ] || fail "SIGTERM left processes: $(ps -o pid=,args= -p "$(echo $LEFT | tr ' ' ,)")"
pass "SIGTERM ends the saver in $MS ms, leaving nothing"

# --- swayidle -----------------------------------------------------------------------------------
if command -v swayidle >/dev/null; then
  start_user "$WORK/swayidle.err" swayidle -w timeout 1 "$SAVER --saver"
  IDLE=$BG_PID
  # The saver that swayidle runs (not a zombie): its pid.
  idle_saver() {
    ps -s "$IDLE" -o pid=,stat=,args= \
      | awk -v c="$SAVER --saver" '$2 !~ /^Z/ && substr($0, index($0, $3)) == c { print $1 }' | head -n1 | grep .
  }
  # Whether the process $1 has ended (gone, or a zombie); prints its state otherwise.
  ended() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null || true)
    case "$state" in ""|Z*) return 0 ;; esac
    echo "state $state"
    return 1
  }
  HACK=$(eventually 10 idle_saver) || fail "swayidle did not start the saver: $(cat "$WORK/swayidle.err")"
  WHY=$(eventually 10 covered) || fail "the saver started by swayidle does not cover the screen:$WHY"
  key Escape
  WHY=$(eventually 10 ended "$HACK") || fail "a key did not end the saver started by swayidle ($WHY)"
  pass "swayidle starts the saver after a second of idleness; a key ends it"
  kill $(session_left "$IDLE") 2>/dev/null || true
else
  leave_out "swayidle is not installed: the saver swayidle starts"
fi

check_no_wayland_warnings saver-Escape saver-space saver-F5 saver-a saver-term
pass "no Qt Wayland warnings"
end_test
