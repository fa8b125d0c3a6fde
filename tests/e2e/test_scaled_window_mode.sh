# Window mode (Adv_WindowResize 1) on a HiDPI X11 screen (3840x2160), whichever way Qt is
# scaled, without a window manager and under openbox: the window is its design size times the
# scale in device pixels, all of it shows the animation (stars in each quarter) and a star is
# one device pixel.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"

# The size of window $1 in device pixels, as "WIDTHxHEIGHT"; with its frame (the window
# manager's decorations) outer_size_of.
size_of() { xwininfo -id "$1" | awk '/^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print w "x" h}'; }
outer_size_of() {
  local size l=0 r=0 t=0 b=0
  size=$(size_of "$1")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,) || true
  echo "$((${size%x*} + ${l:-0} + ${r:-0}))x$((${size#*x} + ${t:-0} + ${b:-0}))"
}

for wm in bare openbox; do
  start_x 3840x2160x24
  [ $wm = bare ] || start_openbox
  for way in "${SCALE_WAYS[@]}"; do
    use_scale_way "$way"
    not_first_run "$(printf '[Advanced]\nAdv_WindowResize=1\n')"
    xsetroot -solid "$ROOT_COLOUR"
    env "${SCALE_ENV[@]}" "$VORTISMA" 2>"$WORK/err" &
    PID=$!
    WIN=$(wait_window $PID 15) || fail "$wm, $way: no window: $(cat "$WORK/err")"
    # The design size with the frame, 5448x4560 twips: 363x304 pixels at 96 dpi, that at the
    # scale in device pixels (give or take the frame's unscaled pixels, which Qt rounds to
    # logical ones).
    want=$(awk -v s="$SCALE" 'BEGIN { printf "%dx%d", 363 * s + 0.5, 304 * s + 0.5 }')
    sized() {
      local outer
      outer=$(outer_size_of "$WIN")
      [ "$outer" = "$want" ] || { near "${outer%x*}" "${want%x*}" && near "${outer#*x}" "${want#*x}"; }
    }
    near() { [ "$way" != none ] && [ $(($1 - $2)) -le 1 ] && [ $(($2 - $1)) -le 4 ]; }
    eventually 10 sized || fail "$wm, $way: the window is $(outer_size_of "$WIN") with its frame, not $want"
    inner=$(size_of "$WIN")
    wait_stars_everywhere 20 "$WIN" 20 $(quarters ${inner%x*} ${inner#*x}) ||
      fail "$wm, $way: the window shows $COVER_SEEN $(cat "$WORK/err")"
    outer=$(outer_size_of "$WIN")
    kill -TERM $PID
    wait_exit $PID 5 || fail "$wm, $way: the window did not end on SIGTERM"
    pass "$wm, $way: the $inner window ($outer with its frame) shows the animation all over, $COVER_SEEN"
  done
  stop_x
done
