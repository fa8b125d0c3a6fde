# The installed copy on a HiDPI X11 screen (3840x2160) and on two 1920x1080 monitors side by
# side, whichever way Qt is scaled, without a window manager and under openbox: the screen
# saver (/S) covers every monitor, and the hack link of the xscreensaver folder (--root) the
# root window; a star is one device pixel.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
install_copy
HACK="$(dirname "$(dirname "$INSTALLED")")/libexec/xscreensaver/vortisma"
[ -n "${INSTALLED_COPY:-}" ] || [ -x "$HACK" ] || fail "no hack link at $HACK"

for wm in bare openbox; do
  for layout in one two; do
    if [ $layout = one ]; then
      start_x 3840x2160x24
      PARTS=$(quarters 3840 2160)
      screens="one monitor"
    else
      start_x 3840x1080x24
      two_monitors 1920 1080
      PARTS="1920x1080+0+0 1920x1080+1920+0"
      screens="two monitors"
    fi
    [ $wm = bare ] || start_openbox
    not_first_run
    for way in "${SCALE_WAYS[@]}"; do
      use_scale_way "$way"
      xsetroot -solid "$ROOT_COLOUR"
      env "${SCALE_ENV[@]}" "$INSTALLED" /S 2>"$WORK/err" &
      PID=$!
      wait_stars_everywhere 20 root 100 $PARTS ||
        fail "$wm, $screens, $way: the screen saver shows $COVER_SEEN $(cat "$WORK/err")"
      kill -TERM $PID
      wait_exit $PID 5 || fail "$wm, $screens, $way: the screen saver did not end on SIGTERM"
      pass "$wm, $screens, $way: the screen saver covers the screen, $COVER_SEEN"
      # The hack draws into the root window whatever its monitors: once for each server.
      [ -z "${INSTALLED_COPY:-}" ] && [ $layout = one ] || continue
      xsetroot -solid "$ROOT_COLOUR"
      env "${SCALE_ENV[@]}" "$HACK" --root 2>"$WORK/err" &
      PID=$!
      wait_stars_everywhere 20 root 100 $PARTS ||
        fail "$wm, $screens, $way: the hack link shows $COVER_SEEN $(cat "$WORK/err")"
      kill -TERM $PID
      wait_exit $PID 5 || fail "$wm, $screens, $way: the hack link did not end on SIGTERM"
      pass "$wm, $screens, $way: the hack link covers the screen, $COVER_SEEN"
    done
    stop_x
  done
done
