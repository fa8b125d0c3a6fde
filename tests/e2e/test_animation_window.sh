# The animation window in a real X server: full screen, the input rules of a normal start,
# one copy only, the stored placement, and the remembered window of window mode.
source "$(dirname "$0")/lib.sh"
start_x 1024x768x24

# --- full screen, mode 0 ---------------------------------------------------------------
"$VORTISMA" &
PID=$!
dismiss_welcome $PID || fail "a first run showed no welcome screen"
WIN=$(wait_window $PID 15) || fail "no animation window appeared"
size_of() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w "x" h}'; }
sized() { [ "$(size_of "$1")" = "$2" ]; }
eventually 10 sized "$WIN" 1024x768 || fail "window is $(size_of "$WIN"), not full screen"
pass "full-screen window"

# The first run installed the built-in galaxy themes as the 16 galaxy types.
setting_is() { [ "$(setting "$1" "$2")" = "$3" ]; }
themes_installed() {
  setting_is Universe 'Galaxy0\_UniGalName' "Classical Galaxy" &&
    setting_is Universe 'Galaxy15\_UniGalName' "Dark Matter Sparklers"
}
eventually 10 themes_installed || fail "themes not installed: '$(setting Universe 'Galaxy0\_UniGalName')'," \
  "theme 16 '$(setting Universe 'Galaxy15\_UniGalName')'"
pass "first run installed the galaxy themes"

# A second start, whatever its command line, only brings the first forward and ends.
for args in "" "/S" "/c:1234"; do
  "$VORTISMA" $args &
  SECOND=$!
  wait_exit $SECOND 5 || fail "second start ($args) did not end (status $?)"
done
alive $PID || fail "first instance died when a second one started"
[ "$(xdotool search --onlyvisible --pid $PID | wc -l)" -ge 1 ] || fail "first window gone"
pass "second start ends and leaves the first running"

# Mouse movement never ends a normal run: movements the program examines (a second after it
# parked the pointer, and a second apart), then two moves of the stars, after which it has seen
# them all.
wait_parked "$WIN" || fail "the pointer was not parked: $(xdotool getmouselocation)"
after_park 1100
xdotool mousemove 10 10; sleep 0.3; xdotool mousemove 500 400; sleep 1.2; xdotool mousemove 20 700
if ! WHY=$(wait_moving "$WIN"); then
  alive $PID || fail "mouse movement ended the run"
  fail "the animation stood still after the movements: $WHY"
fi
alive $PID || fail "mouse movement ended the run"
pass "mouse movement ignored"

# F5 restarts (and saves the placement) without ending the run.
[ -z "$(setting DisplayForm WindowState)" ] || fail "placement stored before any save"
press "$WIN" F5
eventually 10 setting_is DisplayForm WindowState 2 || fail "F5 did not save the placement: '$(setting DisplayForm WindowState)'"
if ! WHY=$(wait_moving "$WIN"); then
  alive $PID || fail "F5 ended the run"
  fail "the animation stood still after F5: $WHY"
fi
alive $PID || fail "F5 ended the run"
pass "F5 restarts"

# Escape ends it, at once.
press "$WIN" Escape
wait_exit $PID 3 || fail "Escape did not end the run (status $?)"
[ "$(setting DisplayForm WindowState)" = 2 ] || fail "full-screen run stored WindowState $(setting DisplayForm WindowState)"
pass "Escape ends the run; WindowState 2 stored"

# --- window mode ---------------------------------------------------------------------------
cat > "$CONF" <<'CONF'
[Advanced]
Adv_WindowResize=1
CONF
"$VORTISMA" &
PID=$!
dismiss_welcome $PID || fail "no welcome screen before window mode"
WIN=$(wait_window $PID 15) || fail "no window in window mode"
named() { [ "$(xdotool getwindowname "$1")" = "$2" ]; }
eventually 10 named "$WIN" Vortisma || fail "window mode caption is '$(xdotool getwindowname "$WIN")'"
xdotool windowmove --sync "$WIN" 100 120 2>/dev/null || xdotool windowmove "$WIN" 100 120
xdotool windowsize --sync "$WIN" 400 300 2>/dev/null || xdotool windowsize "$WIN" 400 300
# The X server sends the move and the resize to the program before the key: it has them when
# it stores the placement on Escape.
press "$WIN" Escape
wait_exit $PID 3 || fail "Escape did not end the window-mode run"
[ "$(setting DisplayForm WindowState)" = 0 ] || fail "window mode stored WindowState $(setting DisplayForm WindowState)"
SIZE=$(setting DisplayForm WindowSize)
[ "$SIZE" = "01500018000600004500" ] || fail "stored WindowSize '$SIZE'"
pass "window placement stored in twips"

"$VORTISMA" &
PID=$!
dismiss_welcome $PID || fail "no welcome screen on the second window-mode start"
WIN=$(wait_window $PID 15) || fail "no window on the second window-mode start"
placed() {
  GEOM=$(xdotool getwindowgeometry --shell "$1" | tr '\n' ' ')
  case "$GEOM" in *"X=100 "*"Y=120 "*"WIDTH=400 "*"HEIGHT=300 "*) ;; *) return 1 ;; esac
}
eventually 10 placed "$WIN" || fail "placement not restored: $GEOM"
press "$WIN" Escape
wait_exit $PID 3 || fail "Escape did not end the restored window"
pass "window placement restored"

# --- a damaged settings file gives the defaults, and the program runs ------------------------
for damage in garbage truncated empty; do
  case $damage in
    garbage) head -c 4000 /dev/urandom > "$CONF" ;;
    truncated) printf '[Advanced]\nAdv_TimeDelay=2\n[Universe]\nUniverse_Stars=9' > "$CONF" ;;
    empty) : > "$CONF" ;;
  esac
  cp "$CONF" "$WORK/damaged.conf"
  rm -f "$CONF".bak-*
  "$VORTISMA" &
  PID=$!
  dismiss_welcome $PID || fail "no welcome screen with a $damage settings file"
  if [ $damage = garbage ]; then
    # The first save would replace what could not be read: a copy is kept, and a message
    # box with the program's title says where.
    BOX=
    for _ in $(seq 100); do
      # The animation window carries the same title; the box is the small one.
      for id in $(xdotool search --onlyvisible --pid $PID --name '^Vortisma$' 2>/dev/null || true); do
        w=$(xdotool getwindowgeometry --shell "$id" | awk -F= '/^WIDTH/{print $2}')
        [ "${w:-0}" -lt 700 ] && BOX=$id
      done
      [ -n "$BOX" ] && break
      sleep 0.1
    done
    [ -n "$BOX" ] || fail "no message about the damaged settings file"
    press "$BOX" Return
    # Gone before the picture is looked at: its text is no galaxy.
    box_gone() { ! xdotool search --onlyvisible --pid $PID --name '^Vortisma$' 2>/dev/null | grep -qx "$BOX"; }
    eventually 10 box_gone || fail "the message about the damaged settings file did not close"
    BAK=$(ls "$CONF".bak-* 2>/dev/null | head -n1)
    [ -n "$BAK" ] && cmp -s "$BAK" "$WORK/damaged.conf" || fail "the damaged file was not kept"
  fi
  WIN=$(wait_window $PID 15) || fail "no window with a $damage settings file"
  WHY=$(wait_galaxies "$WIN") || fail "with a $damage settings file no galaxies: $WHY"
  # It goes on drawing.
  if ! WHY=$(wait_moving "$WIN"); then
    alive $PID || fail "a $damage settings file ended the run"
    fail "with a $damage settings file the stars stand still: $WHY"
  fi
  alive $PID || fail "a $damage settings file ended the run"
  press "$WIN" Escape
  wait_exit $PID 3 || fail "Escape did not end the run with a $damage settings file"
  pass "settings file $damage: the program runs"
done
