# The animation in a Wayland-only session (no X display at all): one full-screen window on
# each output, galaxies on both, the keys of a normal run, SIGTERM, and an output added while
# it runs.
source "$(dirname "$0")/lib.sh"
start_sway
put_settings

# Whether the views of $PID are exactly one full-screen window per output, each with that
# output's rectangle and the program's app_id; prints what is wrong. (Their caption is empty;
# Qt gives a window with an empty caption the application's name as its title, on X11 as on
# Wayland.)
full_screen() {
  local views out rect n
  views=$(views_of "$PID" | jq -c 'select(.name != "Galaxy Properties")')
  n=$(outputs | wc -l)
  [ "$(printf '%s\n' "$views" | grep -c .)" = "$n" ] || { echo "$n outputs but these windows: $views"; return 1; }
  for out in $(outputs); do
    rect=$(output_rect "$out")
    printf '%s\n' "$views" | jq -s -e --arg o "$out" --arg r "$rect" '
      any(.[]; .output == $o and .fullscreen_mode == 1 and .app_id == "vortisma" and .visible
             and "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)" == $r)' >/dev/null \
      || { echo "no full-screen window of the program on $out ($rect): $views"; return 1; }
  done
}
check_full_screen() { local why; why=$(eventually 10 full_screen) || fail "$why"; }

# Whether every output shows galaxies (at least $1 lit pixels, of at least 4 colours) and none
# of the desktop's background; prints what is wrong.
drawn() {
  local min=$1 out lit bg hues bad=
  for out in $(outputs); do
    read -r lit bg < <(output_pixels "$out")
    [ "$bg" = 0 ] || bad="$bad $out shows $bg pixels of the desktop's background;"
    [ "$lit" -ge "$min" ] || bad="$bad $out shows only $lit lit pixels;"
    hues=$(colours "$WORK/$out.png")
    [ "$hues" -ge 4 ] || bad="$bad $out shows $hues colours;"
  done
  [ -z "$bad" ] && return 0
  echo "$bad"
  return 1
}
check_drawn() { local why; why=$(eventually 10 drawn "$1") || fail "after 10 s:$why"; }
# Fails unless the stars move on every output within 10 s; $1 says after what.
check_moving() {
  local why
  forget_moving
  why=$(eventually 10 moving) || fail "after $1 the stars stand still:$why"
}

# --- full screen, keys ----------------------------------------------------------------------
start_vortisma main
wait_views "$PID" "$(outputs | wc -l)" 15 || fail "no window on each output: $(views_of "$PID") $(cat "$WORK/main.err")"
check_full_screen
pass "one full-screen window on each output, with its rectangle"

# The expansion starts at the centre of the universe, where the two outputs meet.
check_drawn 300
pass "galaxies on both outputs, no desktop showing through"

# The value stored in [DisplayForm] under the key $1, printed; whether it is $2.
stored() {
  local v
  v=$(setting DisplayForm "$1")
  echo "'$v'"
  [ "$v" = "$2" ]
}
[ -z "$(setting DisplayForm WindowState)" ] || fail "placement stored before F5"
key F5
WHY=$(eventually 10 stored WindowState 2) || fail "F5 stored WindowState $WHY"
sleep 0.5   # time for a run that F5 ended to end
if ! alive "$PID"; then
  RC=0
  wait "$PID" || RC=$?
  fail "F5 ended the run of $RUN_VORTISMA (status $RC) $(cat "$WORK/main.err")"
fi
check_full_screen
check_moving F5
pass "F5 starts a new universe, whose stars move, and stores WindowState 2"

# Whether the dialog is open and drawn over the animation: its rectangle on its output is
# mostly the dialog's light face, where the animation is mostly black. Prints its view.
dialog_drawn() {
  local dialog out ox oy crop light
  dialog=$(views_of "$PID" | jq -c 'select(.name == "Galaxy Properties")' | head -n1)
  echo "$dialog"
  [ "$(echo "$dialog" | jq .visible)" = true ] || return 1
  out=$(echo "$dialog" | jq -r .output)
  read -r ox oy _ _ < <(output_rect "$out")
  crop=$(echo "$dialog" | jq -r --argjson ox "$ox" --argjson oy "$oy" \
    '.rect | "\(.width)x\(.height)+\(.x - $ox)+\(.y - $oy)"')
  shot "$out" "$WORK/dialog.png" || return 1
  light=$(light_share "$WORK/dialog.png" "$crop")
  echo "its rectangle $crop is $light light"
  awk -v l="$light" 'BEGIN { exit !(l > 0.5) }'
}
key space
wait_view_named "$PID" "Galaxy Properties" 10 >/dev/null || fail "the space bar opened no Properties dialog: $(views_of "$PID")"
WHY=$(eventually 10 dialog_drawn) || fail "the dialog is not drawn over the animation: $WHY"
OUT=$(echo "$WHY" | head -n1 | jq -r .output)
check_full_screen
# The other output goes on showing its part of the picture under no dialog.
for out in $(outputs); do
  [ "$out" = "$OUT" ] && continue
  read -r lit bg < <(output_pixels "$out")
  [ "$lit" -ge 300 ] && [ "$bg" = 0 ] || fail "$out shows $lit lit and $bg background pixels while the dialog is open"
done
# sway gives no window opened over a full-screen one the keyboard by itself (nor on request:
# its activation rule only marks it urgent); the user clicks into it. Focused so, it takes
# the keys, and the animation under it none.
# Whether the dialog has the keyboard focus; prints which views have it.
dialog_focused() {
  views_of "$PID" | jq -c '{name, output, focused}' | tr '\n' ' '
  views_of "$PID" | jq -s -e '[.[] | select(.name == "Galaxy Properties" and .focused)] | length == 1' >/dev/null
}
# Whether the dialog is closed.
dialog_closed() { ! has_view "$PID" "Galaxy Properties"; }
swaymsg_ '[title="Galaxy Properties"] focus' >/dev/null
WHY=$(eventually 10 dialog_focused) || fail "the dialog did not get the keyboard focus: $WHY"
pass "space opens the Properties dialog over the animation, with the keyboard focus"

key Escape
eventually 10 dialog_closed || fail "Escape did not close the dialog"
alive "$PID" || fail "closing the dialog ended the run"
check_full_screen
check_drawn 300
check_moving "the dialog"
alive "$PID" || fail "closing the dialog ended the run"
pass "Escape closes the dialog; the animation goes on"

key Escape
RC=0
wait_exit "$PID" || RC=$?
[ "$RC" = 0 ] || fail "Escape: status $RC (124: still running)"
[ -z "$(runtime_files)" ] || fail "the run left $(runtime_files)"
pass "Escape ends the run with status 0"

# --- the mouse ------------------------------------------------------------------------------
if [ -n "$POINTER_TOOL" ]; then
  pointer_move 640 360
  start_vortisma mouse
  wait_views "$PID" "$(outputs | wc -l)" 15 || fail "no windows for the mouse case: $(cat "$WORK/mouse.err")"
  # The run parks the pointer before its first frame and ignores movement for a second after
  # that and after each movement it looks at. The first and the last movement below come past
  # those seconds, with room for a loaded machine, and are looked at; the one between falls
  # within the second after the first.
  check_drawn 300
  sleep 1.1
  # Movement never ends a normal run, however far and on whichever output.
  pointer_move 100 100; sleep 0.3; pointer_move 1900 500; sleep 1.2; pointer_move 2500 700
  sleep 0.5   # time for a run that the movement ended to end
  alive "$PID" || fail "mouse movement ended the run"
  pass "mouse movement over both outputs is ignored"


  # A left click on the second output opens the Properties dialog; closing it goes on.
  pointer_move 1800 300
  click left
  wait_view_named "$PID" "Galaxy Properties" 10 >/dev/null || fail "a left click opened no Properties dialog"
  swaymsg_ '[title="Galaxy Properties"] focus' >/dev/null
  WHY=$(eventually 10 dialog_focused) || fail "the dialog opened by a click did not get the keyboard focus: $WHY"
  key Escape
  eventually 10 dialog_closed || fail "Escape did not close the dialog opened by a click"
  alive "$PID" || fail "closing the dialog opened by a click ended the run"
  pass "a left click opens the Properties dialog, and the run goes on after it"

  # A right click on the second output opens the menu there; its "Exit" ends the run.
  pointer_move 1800 300
  click right
  WHY=$(eventually 10 menu_open) || fail "no menu at the right click: $WHY"
  alive "$PID" || fail "the right click ended the run"
  key Up Return   # the last item, "Exit"
  RC=0
  wait_exit "$PID" || RC=$?
  [ "$RC" = 0 ] || fail "the menu's Exit: status $RC (124: still running)"
  pass "a right click opens the menu where it was made; its Exit ends the run"

else
  leave_out "no pointer tool: the mouse cases"
fi

# --- SIGTERM --------------------------------------------------------------------------------
start_vortisma term
wait_views "$PID" "$(outputs | wc -l)" 15 || fail "no windows for the SIGTERM case: $(cat "$WORK/term.err")"
check_drawn 300   # SIGTERM comes to a run that draws, not to one still starting
[ -n "$(runtime_files)" ] || fail "no lock or socket file in the runtime folder while it runs"
SID=$PID
MS=$(term_ms "$PID")
[ "$MS" -le "$TERM_LIMIT_MS" ] || fail "SIGTERM took $MS ms"
[ -z "$(runtime_files)" ] || fail "SIGTERM left $(runtime_files)"
LEFT=$(session_left "$SID")
[ -z "$LEFT" ] || fail "SIGTERM left processes: $(ps -o pid=,args= -p "$(echo $LEFT | tr ' ' ,)")"
pass "SIGTERM ends the run in $MS ms, leaving no file and no process"

# --- an output added while it runs ----------------------------------------------------------
start_vortisma newout
wait_views "$PID" "$(outputs | wc -l)" 15 || fail "no windows for the new-output case: $(cat "$WORK/newout.err")"
check_drawn 300   # the output comes to a run that draws, not to one still starting
BEFORE=$(outputs)
# The output that sway adds, once it is active.
new_output() { outputs | grep -vxF "$BEFORE"; }
# Whether no output shows the background; prints those that do.
none_uncovered() {
  local out bg bad=
  for out in $(outputs); do
    read -r _ bg < <(output_pixels "$out")
    [ "$bg" = 0 ] || bad="$bad $out shows $bg pixels of the background;"
  done
  [ -z "$bad" ] || { echo "$bad"; return 1; }
}
# Whether the output $1 shows galaxies; prints how many lit pixels.
has_galaxies() {
  local lit
  read -r lit _ < <(output_pixels "$1")
  echo "$lit lit pixels"
  [ "$lit" -ge 50 ]
}
T0=$(now_ms)
swaymsg_ create_output >/dev/null
NEW=$(eventually 10 new_output) || fail "sway made no new output"
check_full_screen
WHY=$(eventually 10 none_uncovered) || fail "after $NEW came:$WHY"
T1=$(now_ms)
# The new universe spans all three; its centre is on HEADLESS-2, and its galaxies reach the
# new output too.
WHY=$(eventually 10 has_galaxies "$NEW") || fail "no galaxies on $NEW: $WHY"
pass "an output added while it runs is covered (in $((T1 - T0)) ms) and gets galaxies (in $(($(now_ms) - T0)) ms)"
key Escape
wait_exit "$PID" || fail "Escape did not end the run with three outputs"

check_no_wayland_warnings main term newout
pass "no Qt Wayland warnings"
end_test
