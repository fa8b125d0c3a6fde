# The full-screen animation on a HiDPI X11 screen (3840x2160) and on two 1920x1080 monitors side
# by side, whichever way Qt is scaled (none, QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS,
# Xft.dpi), without a window manager and under openbox: the whole screen shows the animation
# (nothing of the desktop is left), stars on every monitor, and a star is one device pixel.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"

for wm in bare openbox; do
  for layout in one two; do
    if [ $layout = one ]; then
      start_x 3840x2160x24
      PARTS=$(quarters 3840 2160)
    else
      start_x 3840x1080x24
      two_monitors 1920 1080
      PARTS="1920x1080+0+0 1920x1080+1920+0"
    fi
    [ $wm = bare ] || start_openbox
    [ $layout = one ] && screens="one monitor" || screens="two monitors"
    not_first_run
    for way in "${SCALE_WAYS[@]}"; do
      use_scale_way "$way"
      xsetroot -solid "$ROOT_COLOUR"
      env "${SCALE_ENV[@]}" "$VORTISMA" 2>"$WORK/err" &
      PID=$!
      wait_stars_everywhere 20 root 100 $PARTS ||
        fail "$wm, $screens, $way: the screen shows $COVER_SEEN $(cat "$WORK/err")"
      kill -TERM $PID
      wait_exit $PID 5 || fail "$wm, $screens, $way: the animation did not end on SIGTERM"
      pass "$wm, $screens, $way: covered, $COVER_SEEN"
    done
    stop_x
  done
done
