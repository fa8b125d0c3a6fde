# The modes that draw into another program's window on a HiDPI X11 screen (3840x2160),
# whichever way Qt is scaled, without a window manager and under openbox: the hack (--root)
# and the still preview (/P) into the root window cover all of it, the preview into a host's
# window (xscreensaver's settings) all of that, and a star is one device pixel.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
[ -n "$TEST_WINDOW" ] || fail "no test window program given"

for wm in bare openbox; do
  start_x 3840x2160x24
  [ $wm = bare ] || start_openbox
  ROOT=$(xwininfo -root | awk '/Window id:/{print $4}')
  open_test_window 800 600
  for way in "${SCALE_WAYS[@]}"; do
    use_scale_way "$way"
    # The hack over the whole root window (the test window is left out of the picture).
    xsetroot -solid "$ROOT_COLOUR"
    xdotool windowunmap --sync "$WIN_ID"
    env "${SCALE_ENV[@]}" "$VORTISMA" --root 2>"$WORK/err" &
    PID=$!
    wait_stars_everywhere 20 root 100 $(quarters 3840 2160) ||
      fail "$wm, $way: the hack shows $COVER_SEEN $(cat "$WORK/err")"
    kill -TERM $PID
    wait_exit $PID 5 || fail "$wm, $way: the hack did not end on SIGTERM"
    pass "$wm, $way: the hack covers the root window, $COVER_SEEN"

    # The still preview into the root window, then into the host's window.
    xsetroot -solid "$ROOT_COLOUR"
    env "${SCALE_ENV[@]}" "$VORTISMA" /P "$ROOT" 2>"$WORK/err" ||
      fail "$wm, $way: /P into the root window failed: $(cat "$WORK/err")"
    shows_stars_everywhere root 100 $(quarters 3840 2160) ||
      fail "$wm, $way: the preview shows $COVER_SEEN in the root window"
    pass "$wm, $way: the preview covers the root window, $COVER_SEEN"
    xdotool windowmap --sync "$WIN_ID"
    env "${SCALE_ENV[@]}" "$VORTISMA" /P "$WIN_ID" 2>"$WORK/err" ||
      fail "$wm, $way: /P into the host's window failed: $(cat "$WORK/err")"
    shows_stars_everywhere "$WIN_ID" 20 $(quarters 800 600) ||
      fail "$wm, $way: the preview shows $COVER_SEEN in the host's window"
    pass "$wm, $way: the preview covers the host's window, $COVER_SEEN"
  done
  kill $WIN_PID
  stop_x
done
