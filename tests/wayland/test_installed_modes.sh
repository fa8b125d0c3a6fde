# The installed copy's animations on Wayland: a first run shows the welcome screen, moving,
# then full-screen moving stars that a key ends (the installed rule: a normal copy would open
# the Properties dialog); /S covers the screen with moving stars until a key; a template on
# the command line is imported and animated without the welcome screen; window mode is a
# window titled Vortisma of moving stars that a key ends.
SWAY_OUTPUTS=1
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
start_sway
install_copy

# Whether program $1 has one full-screen view, the output's size; prints its views.
full_screen() {
  views_of "$1" | jq -c '{name, fullscreen_mode, rect}' | tr '\n' ' '
  [ "$(views_of "$1" | jq -s --arg s "$SWAY_OUTPUT_SIZE" \
    '[.[] | select(.fullscreen_mode == 1 and "\(.rect.width)x\(.rect.height)" == $s)] | length')" = 1 ]
}
wait_full_screen() { local why; why=$(eventually 15 full_screen "$1") || fail "no full-screen animation: $why"; }
ends_on() {
  local rc=0
  key "$@"
  wait_exit $PID || rc=$?
  [ "$rc" = 0 ] || fail "$* did not end the run (status $rc)"
}

# --- a first run ------------------------------------------------------------------------------
rm -f "$CONF"
start_vortisma first "$INSTALLED"
wait_window_seen $PID Vortisma
window_moves $PID Vortisma 200
key Escape
wait_full_screen $PID
screen_moves
ends_on space
pass "a first run shows the welcome screen, then full-screen moving stars; a key ends them"

# --- /S ----------------------------------------------------------------------------------------
put_settings
start_vortisma saver "$INSTALLED" /S
screen_moves
ends_on a
pass "/S covers the screen with moving stars until a key"

# --- a template on the command line ------------------------------------------------------------
rm -f "$CONF"
TEMPLATE="$WORK/Installed Galaxies.vtm"
{
  printf '[General]\nAnimationType=0\nPixelSize=2\n'
  printf '[Universe]\nUniverse_Stars=800\nUniverse_Galaxy=4\n'
  for i in $(seq 0 15); do printf '[UniGal%d]\n_UniGalPct=10\n_UniGalName=Imported %d\n' $i $i; done
} > "$TEMPLATE"
chmod 644 "$TEMPLATE"
start_vortisma template "$INSTALLED" "$TEMPLATE"
wait_full_screen $PID
imported() { [ "$(setting Universe 'Galaxy3\_UniGalName')" = "Imported 3" ] && [ "$(setting Universe Universe_Stars)" = 800 ]; }
eventually 10 imported || fail "the template was not imported: '$(setting Universe 'Galaxy3\_UniGalName')'"
screen_moves
[ "$(views_of $PID | wc -l)" = 1 ] || fail "more than the animation shows: $(views_of $PID | jq -c .name | tr '\n' ' ')"
ends_on Escape
pass "a template on the command line is imported and animated without the welcome screen"

# --- window mode -----------------------------------------------------------------------------------
put_settings "$NOT_FIRST_RUN
[Advanced]
Adv_WindowResize=1"
start_vortisma window "$INSTALLED"
wait_window_seen $PID Vortisma
view_named $PID Vortisma | jq -e '.fullscreen_mode == 0' >/dev/null || fail "window mode is full screen: $(view_named $PID Vortisma)"
window_moves $PID Vortisma 100 24
ends_on F5
pass "window mode: a window titled Vortisma of moving stars, which a key ends"
check_no_wayland_warnings first saver template window
