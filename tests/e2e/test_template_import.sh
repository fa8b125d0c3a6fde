# A template file given on the command line is imported into the settings, then the
# animation runs with it (no first-run themes over it).
source "$(dirname "$0")/lib.sh"
start_x 800x600x24

TEMPLATE="$WORK/My Galaxies.VTM"
{
  printf '[General]\nAnimationType=0\nPixelSize=2\n'
  printf '[Advanced]\nAdv_TimeDelay=30\nAdv_WindowResize=1\n'
  printf '[Universe]\nUniverse_Stars=500\nUniverse_Galaxy=4\n'
  for i in $(seq 0 15); do printf '[UniGal%d]\n_UniGalPct=%d\n_UniGalName=Imported %d\n' $i $((i == 3 ? 10 : 0)) $i; done
} > "$TEMPLATE"

"$VORTISMA" "$TEMPLATE" &
PID=$!
WIN=$(wait_window $PID 15) || fail "no animation window after the import"
# Judged once the animation has parked the pointer, which it does after the step that
# installs the themes on a first run (they must not replace what was imported).
wait_parked "$WIN" || fail "the animation did not start: $(xdotool getmouselocation)"
imported() { [ "$(setting Universe 'Galaxy3\_UniGalName')" = "Imported 3" ]; }
eventually 10 imported || fail "galaxy types not imported: '$(setting Universe 'Galaxy3\_UniGalName')'"
[ "$(setting Universe Universe_Stars)" = 500 ] || fail "Universe_Stars is '$(setting Universe Universe_Stars)'"
[ "$(setting Advanced Adv_TimeDelay)" = 30 ] || fail "Adv_TimeDelay is '$(setting Advanced Adv_TimeDelay)'"
[ -z "$(setting Advanced Adv_WindowResize)" ] || fail "the window mode was imported"
[ "$(setting Universe 'Galaxy3\_UniGalPct')" = 10 ] || fail "galaxy percent not imported"
# QSettings keeps its own [General] for keys without a section, so ours is stored as [%General].
[ "$(setting %General AnimationType)" = 0 ] || fail "AnimationType is '$(setting %General AnimationType)'"
read -r W H < <(xdotool getwindowgeometry --shell "$WIN" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}')
[ "$W" = 800 ] || fail "the imported run is not full screen (${W}x${H})"
pass "template imported, animation running"

press "$WIN" Escape
wait_exit $PID 3 || fail "Escape did not end the run"
pass "Escape ends it"
