# The installed copy's other modes under a window manager: /A shows the password dialog on
# top until Escape or its close; a first run shows the welcome screen, then the animation;
# /S covers the screen with moving stars and ends on a key or a movement; a template on the
# command line is imported and animated without the welcome screen; window mode is a framed
# window of moving stars, whose right-click menu opens the Properties dialog over it. Each
# animation window follows the installed rules: a key that the build folder's copy answers
# with the Properties dialog ends it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
start_x 1024x768x24
start_openbox
install_copy

# The animation window of program $1 covers the whole screen; prints its id.
full_screen_window() {
  local id geometry
  id=$(wait_window "$1" 15) || fail "no animation window"
  full() { geometry=$(xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')
           [ "$geometry" = "WIDTH=1024 HEIGHT=768 " ]; }
  eventually 10 full || fail "the animation does not cover the screen: $geometry"
  echo "$id"
}

# --- /A ---------------------------------------------------------------------------------------
not_first_run
for close in Escape wm_close; do
  "$INSTALLED" /A 2>"$WORK/password.err" &
  PID=$!
  DLG=$(wait_dialog $PID "Change Password") || exit 1
  if [ $close = Escape ]; then keys_to "$DLG" Escape; else wm_close "$DLG"; fi
  wait_exit $PID 5 || fail "/A did not end on $close (status $?)"
done
pass "/A shows the password dialog on top until Escape or its close"

# --- a first run: the welcome screen, then the animation ------------------------------------
rm -f "$CONF"
"$INSTALLED" 2>"$WORK/first.err" &
PID=$!
WELCOME=$(wait_dialog $PID Vortisma) || exit 1
wait_stars "$WELCOME" 200 10 0 || fail "the welcome screen shows no moving galaxy: $STARS"
keys_to "$WELCOME" Escape
WIN=$(full_screen_window $PID) || exit 1
[ "$WIN" != "$WELCOME" ] || fail "the welcome screen did not close"
wait_stars "$WIN" 200 || fail "the first run's animation shows no moving stars: $STARS"
kept_on_top "$WIN" || fail "the installed animation is not kept on top: $(xprop -id "$WIN" _NET_WM_STATE)"
keys_to "$WIN" space
wait_exit $PID 5 || fail "a key did not end the installed animation (status $?)"
pass "a first run shows the welcome screen, then moving stars on top; a key ends them"

# --- /S ----------------------------------------------------------------------------------------
not_first_run
for end in key movement; do
  "$INSTALLED" /S 2>"$WORK/saver.err" &
  PID=$!
  WIN=$(full_screen_window $PID) || exit 1
  wait_stars "$WIN" 200 || fail "the screen saver shows no moving stars: $STARS"
  if [ $end = key ]; then
    keys_to "$WIN" a
  else
    wait_parked "$WIN" || fail "the screen saver did not park the pointer: $(xdotool getmouselocation)"
    after_park 1300
    xdotool mousemove 10 10; sleep 0.2; xdotool mousemove 200 200
  fi
  wait_exit $PID 5 || fail "the screen saver did not end on a $end (status $?)"
done
[ ! -s "$WORK/saver.err" ] || fail "the screen saver printed: $(cat "$WORK/saver.err")"
pass "/S covers the screen with moving stars and ends on a key and on a movement"

# --- a template on the command line --------------------------------------------------------------
rm -f "$CONF"
TEMPLATE="$WORK/Installed Galaxies.vtm"
{
  printf '[General]\nAnimationType=0\nPixelSize=2\n'
  printf '[Universe]\nUniverse_Stars=800\nUniverse_Galaxy=4\n'
  for i in $(seq 0 15); do printf '[UniGal%d]\n_UniGalPct=%d\n_UniGalName=Imported %d\n' $i 10 $i; done
} > "$TEMPLATE"
"$INSTALLED" "$TEMPLATE" 2>"$WORK/template.err" &
PID=$!
WIN=$(full_screen_window $PID) || exit 1
imported() { [ "$(setting Universe 'Galaxy3\_UniGalName')" = "Imported 3" ] &&
             [ "$(setting Universe Universe_Stars)" = 800 ]; }
eventually 10 imported || fail "the template was not imported: '$(setting Universe 'Galaxy3\_UniGalName')'"
wait_stars "$WIN" 200 || fail "the imported universe shows no moving stars: $STARS"
[ "$(shown_window $PID Vortisma)" = "$WIN" ] || fail "a second window (the welcome screen?) is shown"
keys_to "$WIN" Escape
wait_exit $PID 5 || fail "Escape did not end the imported run (status $?)"
pass "a template on the command line is imported and animated, without the welcome screen"

# --- window mode --------------------------------------------------------------------------------
not_first_run $'[Advanced]\nAdv_WindowResize=1\n'
"$INSTALLED" 2>"$WORK/window.err" &
PID=$!
WIN=$(wait_shown $PID Vortisma 15) || fail "no window titled Vortisma in window mode"
framed() { xprop -id "$WIN" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= [1-9]'; }
eventually 10 framed || fail "openbox did not frame the window: $(xprop -id "$WIN" _NET_FRAME_EXTENTS)"
kept_on_top "$WIN" || fail "the installed window is not kept on top: $(xprop -id "$WIN" _NET_WM_STATE)"
wait_stars "$WIN" 30 10 0 || fail "the window shows no moving stars: $STARS"
# A right click's menu opens the Properties dialog over the window that is kept on top.
xdotool mousemove --window "$WIN" 60 60 click 3
sleep 0.3
xdotool key --delay 60 Down Return
DLG=$(wait_dialog $PID "Galaxy Properties") || exit 1
keys_to "$DLG" Escape
wait_hidden $PID "Galaxy Properties" 5 || fail "Escape did not close the Properties dialog over the animation"
wait_stars "$WIN" 30 10 0 || fail "the window shows no moving stars after the dialog: $STARS"
keys_to "$WIN" F5
wait_exit $PID 5 || fail "F5 did not end the installed window-mode run (status $?)"
pass "window mode: a framed window of moving stars, kept on top, with the Properties dialog" \
     "over it from its menu; a key ends it"
