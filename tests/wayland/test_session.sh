# The animation in a Wayland-only session (no X display at all): one full-screen window on
# each output, galaxies on both, the keys of a normal run, SIGTERM, and an output added while
# it runs.
source "$(dirname "$0")/lib.sh"
start_sway
put_settings

# The views of $PID must be exactly one full-screen window per output, each with that
# output's rectangle and the program's app_id. (Their caption is empty; Qt gives a window
# with an empty caption the application's name as its title, on X11 as on Wayland.)
check_full_screen() {
  local views out rect n
  views=$(views_of "$PID" | jq -c 'select(.name != "Galaxy Properties")')
  n=$(outputs | wc -l)
  [ "$(printf '%s\n' "$views" | grep -c .)" = "$n" ] || fail "$n outputs but these windows: $views"
  for out in $(outputs); do
    rect=$(output_rect "$out")
    printf '%s\n' "$views" | jq -s -e --arg o "$out" --arg r "$rect" '
      any(.[]; .output == $o and .fullscreen_mode == 1 and .app_id == "vortisma" and .visible
             and "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)" == $r)' >/dev/null \
      || fail "no full-screen window of the program on $out ($rect): $views"
  done
}

# Within $2 seconds every output shows galaxies (at least $1 lit pixels) and none of the
# desktop's background.
check_drawn() {
  local min=$1 secs=$2 out lit bg bad
  for _ in $(seq $((secs * 4))); do
    bad=
    for out in $(outputs); do
      read -r lit bg < <(output_pixels "$out")
      [ "$bg" = 0 ] || bad="$bad $out shows $bg pixels of the desktop's background;"
      [ "$lit" -ge "$min" ] || bad="$bad $out shows only $lit lit pixels;"
    done
    [ -z "$bad" ] && return 0
    sleep 0.25
  done
  fail "after $secs s:$bad"
}

# --- full screen, keys ----------------------------------------------------------------------
start_vortisma main
wait_views "$PID" "$(outputs | wc -l)" 15 || fail "no window on each output: $(views_of "$PID") $(cat "$WORK/main.err")"
sleep 0.5
check_full_screen
pass "one full-screen window on each output, with its rectangle"

# The expansion starts at the centre of the universe, where the two outputs meet.
check_drawn 300 5
pass "galaxies on both outputs, no desktop showing through"

[ -z "$(setting DisplayForm WindowState)" ] || fail "placement stored before F5"
key F5
sleep 1
alive "$PID" || fail "F5 ended the run"
[ "$(setting DisplayForm WindowState)" = 2 ] || fail "F5 stored WindowState '$(setting DisplayForm WindowState)'"
check_full_screen
pass "F5 starts a new universe and stores WindowState 2"

key space
DIALOG=$(wait_view_named "$PID" "Galaxy Properties" 10) || fail "the space bar opened no Properties dialog: $(views_of "$PID")"
sleep 0.5
DIALOG=$(views_of "$PID" | jq -c 'select(.name == "Galaxy Properties")')
[ "$(echo "$DIALOG" | jq .visible)" = true ] || fail "the dialog is not shown: $DIALOG"
# Drawn over the animation: its rectangle on its output is mostly the dialog's light face,
# where the animation is mostly black.
OUT=$(echo "$DIALOG" | jq -r .output)
read -r OX OY _ _ < <(output_rect "$OUT")
CROP=$(echo "$DIALOG" | jq -r --argjson ox "$OX" --argjson oy "$OY" \
  '.rect | "\(.width)x\(.height)+\(.x - $ox)+\(.y - $oy)"')
shot "$OUT" "$WORK/dialog.png"
LIGHT=$(light_share "$WORK/dialog.png" "$CROP")
awk -v l="$LIGHT" 'BEGIN { exit !(l > 0.5) }' || fail "the dialog's rectangle $CROP is only $LIGHT light: not drawn over the animation"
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
swaymsg_ '[title="Galaxy Properties"] focus' >/dev/null
for _ in $(seq 20); do
  [ "$(views_of "$PID" | jq -s '[.[] | select(.name == "Galaxy Properties" and .focused)] | length')" = 1 ] && break
  sleep 0.1
done
[ "$(views_of "$PID" | jq -s '[.[] | select(.name == "Galaxy Properties" and .focused)] | length')" = 1 ] \
  || fail "the dialog did not get the keyboard focus: $(views_of "$PID" | jq -c '{name, output, focused}' | tr '\n' ' ')"
pass "space opens the Properties dialog over the animation, with the keyboard focus"

key Escape
for _ in $(seq 50); do
  has_view "$PID" "Galaxy Properties" || break
  sleep 0.1
done
has_view "$PID" "Galaxy Properties" && fail "Escape did not close the dialog"
alive "$PID" || fail "closing the dialog ended the run"
check_full_screen
check_drawn 300 5
pass "Escape closes the dialog; the animation goes on"

key Escape
RC=0
wait_exit "$PID" 3 || RC=$?
[ "$RC" = 0 ] || fail "Escape: status $RC (124: still running)"
[ -z "$(runtime_files)" ] || fail "the run left $(runtime_files)"
pass "Escape ends the run with status 0"

# --- the mouse ------------------------------------------------------------------------------
if [ -n "$POINTER_TOOL" ]; then
  pointer_move 640 360
  start_vortisma mouse
  wait_views "$PID" "$(outputs | wc -l)" 15 || fail "no windows for the mouse case: $(cat "$WORK/mouse.err")"
  sleep 1.1
  # Movement never ends a normal run, however far and on whichever output.
  pointer_move 100 100; sleep 0.3; pointer_move 1900 500; sleep 1.2; pointer_move 2500 700
  sleep 0.5
  alive "$PID" || fail "mouse movement ended the run"
  pass "mouse movement over both outputs is ignored"


  # A left click on the second output opens the Properties dialog; closing it goes on.
  pointer_move 1800 300
  click left
  wait_view_named "$PID" "Galaxy Properties" 10 >/dev/null || fail "a left click opened no Properties dialog"
  swaymsg_ '[title="Galaxy Properties"] focus' >/dev/null
  sleep 0.3
  key Escape
  for _ in $(seq 50); do has_view "$PID" "Galaxy Properties" || break; sleep 0.1; done
  has_view "$PID" "Galaxy Properties" && fail "Escape did not close the dialog opened by a click"
  alive "$PID" || fail "closing the dialog opened by a click ended the run"
  pass "a left click opens the Properties dialog, and the run goes on after it"

  # A right click on the second output opens the menu there; its "Exit" ends the run.
  sleep 0.5
  pointer_move 1800 300
  shot HEADLESS-2 "$WORK/before-menu.png"
  click right
  sleep 0.7
  shot HEADLESS-2 "$WORK/menu.png"
  # The menu's light face right of and below the click (at 520,300 of HEADLESS-2).
  MENU=$(light_share "$WORK/menu.png" "60x30+525+305")
  awk -v l="$MENU" 'BEGIN { exit !(l > 0.5) }' || fail "no menu at the right click: $MENU of its place is light"
  alive "$PID" || fail "the right click ended the run"
  key Up Return   # the last item, "Exit"
  RC=0
  wait_exit "$PID" 3 || RC=$?
  [ "$RC" = 0 ] || fail "the menu's Exit: status $RC (124: still running)"
  pass "a right click opens the menu where it was made; its Exit ends the run"

else
  echo "skipped: no pointer tool: the mouse cases"
fi

# --- SIGTERM --------------------------------------------------------------------------------
start_vortisma term
wait_views "$PID" "$(outputs | wc -l)" 15 || fail "no windows for the SIGTERM case: $(cat "$WORK/term.err")"
sleep 1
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
sleep 1
BEFORE=$(outputs)
swaymsg_ create_output >/dev/null
sleep 1
NEW=$(outputs | grep -vxF "$BEFORE" || true)
[ -n "$NEW" ] || fail "sway made no new output"
check_full_screen
for out in $(outputs); do
  read -r _ BG < <(output_pixels "$out")
  [ "$BG" = 0 ] || fail "a second after $NEW came, $out shows $BG pixels of the background"
done
# The new universe spans all three; its centre is on HEADLESS-2, and its galaxies reach the
# new output too.
LIT=0
for _ in $(seq 12); do
  read -r LIT _ < <(output_pixels "$NEW")
  [ "$LIT" -ge 50 ] && break
  sleep 0.25
done
[ "$LIT" -ge 50 ] || fail "no galaxies on $NEW: $LIT lit pixels"
pass "an output added while it runs is covered within a second and gets galaxies"
key Escape
wait_exit "$PID" 3 || fail "Escape did not end the run with three outputs"

check_no_wayland_warnings main term newout
pass "no Qt Wayland warnings"
