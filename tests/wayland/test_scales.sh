# Scaled outputs: at scale 1, 2 and 1.5 the screen saver's layer surfaces, the full-screen
# animation (of the build folder's copy and of the installed one) cover every output, and the
# window (window mode, tiled: it fills its output) its output, and each star is one pixel of the screen, not a
# block of 2 x 2 (a picture drawn at logical size and enlarged by the compositor) or a mix of
# 1 and 2 pixel runs (enlarged by 1.5). Two outputs of different scales each show their
# picture at their own resolution, and so do outputs turned a quarter round at 1.5 (their
# modes, upright, are not their logical sizes turned). grim's screenshots are in device pixels.
SWAY_OUTPUTS=2
SWAY_OUTPUT_SIZE=960x540
source "$(dirname "$0")/lib.sh"
start_sway
install_copy
SAVER="$PREFIX/bin/vortisma"

# blocks PNG: "LIT BLOCKED", the lit pixels and those of them in a block of 2 x 2 pixels of one
# colour. Stars drawn pixel for pixel seldom make one, even in a galaxy's core (four
# neighbours of one colour); a picture the compositor enlarged is made of them: at 2 every lit
# pixel is in one, at 1.5 every star that fell on two rows and two columns (4 of its 9 pixels
# on average).
blocks() {
  convert "$1" -alpha off -write mpr:p +delete \
    \( mpr:p -fill white +opaque black -colorspace Gray -write mpr:lit \
       -format '%[fx:round(mean*w*h)] ' -write info: +delete \) \
    \( mpr:p \( mpr:p -roll -1+0 \) -compose Difference -composite -colorspace Gray -threshold 0 -negate \) \
    \( mpr:p \( mpr:p -roll +0-1 \) -compose Difference -composite -colorspace Gray -threshold 0 -negate \) \
    \( mpr:p \( mpr:p -roll -1-1 \) -compose Difference -composite -colorspace Gray -threshold 0 -negate \) \
    -background white -compose Multiply -layers flatten -write mpr:u +delete \
    mpr:u \( mpr:u -roll +1+0 \) \( mpr:u -roll +0+1 \) \( mpr:u -roll +1+1 \) \
    -background black -compose Lighten -layers flatten mpr:lit -compose Multiply -composite \
    -format '%[fx:round(mean*w*h)]' info:
}

# The rows of the labels at a scale: those of scale 1, that many times, rounded up.
crop_labels() {
  local png=$1 scale=$2 h top bottom
  h=$(identify -format '%h' "$png")
  top=$(awk -v s="$scale" -v r="$LABEL_ROWS_TOP" 'BEGIN { printf "%d", r * s + 0.999 }')
  bottom=$(awk -v s="$scale" -v r="$LABEL_ROWS_BOTTOM" 'BEGIN { printf "%d", r * s + 0.999 }')
  convert "$png" -crop "x$((h - top - bottom))+0+$top" +repage "$png"
}

# Whether every output shows stars drawn pixel for pixel at its scale: the output's
# screenshot is its mode's size, shows none of the background, has at least 300 lit pixels and
# at most 15% of them are in blocks of 2 x 2 (enlarged by 1.5, 44%; by 2, all). SCALES holds
# "OUTPUT=SCALE" for each output, "OUTPUT=SCALE@90" for one turned a quarter round. Prints
# what each output shows.
single_pixels() {
  local o s png w h want lit blocked bg bad= report=
  for o in $SCALES; do
    s=${o#*=}; o=${o%%=*}
    want=$SWAY_OUTPUT_SIZE
    case $s in *@90) want="${want#*x}x${want%x*}" ;; esac
    s=${s%@*}
    png="$WORK/$o.png"
    shot "$o" "$png" || { bad="$bad $o: no screenshot;"; continue; }
    read -r w h < <(identify -format '%w %h' "$png")
    bg=$(bg_pixels "$png")
    crop_labels "$png" "$s"
    read -r lit blocked < <(blocks "$png")
    report="$report $o (scale $s) ${w}x${h}: $bg background, $lit lit, $blocked in 2 x 2 blocks;"
    [ "${w}x${h}" = "$want" ] || bad="$bad $o: ${w}x${h};"
    [ "$bg" = 0 ] || bad="$bad $o: background;"
    [ "$lit" -ge 300 ] || bad="$bad $o: too few lit;"
    [ $((blocked * 100)) -le $((lit * 15)) ] || bad="$bad $o: stars in blocks;"
  done
  echo "$report$([ -n "$bad" ] && echo " WRONG:$bad")"
  [ -z "$bad" ]
}

# Gives each output its scale, side by side as before: each at the right edge of the one
# before in the desktop's logical pixels.
set_scales() {
  local o s w x=0 turn
  for o in $SCALES; do
    s=${o#*=} turn=normal w=${SWAY_OUTPUT_SIZE%x*}
    case $s in *@90) turn=90 w=${SWAY_OUTPUT_SIZE#*x} ;; esac
    s=${s%@*}
    swaymsg_ output "${o%%=*}" scale "$s" transform "$turn" position "$x" 0 >/dev/null
    x=$((x + $(awk -v w="$w" -v s="$s" 'BEGIN { printf "%d", w / s }')))
  done
  sleep 0.3
}

WINDOW_MODE="$NOT_FIRST_RUN
[Advanced]
Adv_WindowResize=1"

# The scales of HEADLESS-1 and HEADLESS-2, then each way of showing the picture.
for ALL_SCALES in "HEADLESS-1=1 HEADLESS-2=1" "HEADLESS-1=2 HEADLESS-2=2" \
                  "HEADLESS-1=1.5 HEADLESS-2=1.5" "HEADLESS-1=2 HEADLESS-2=1.5" \
                  "HEADLESS-1=1.5@90 HEADLESS-2=1.5@90"; do
  SCALES=$ALL_SCALES
  set_scales
  for MODE in saver fullscreen installed window; do
    SCALES=$ALL_SCALES
    case $MODE in
      saver) put_settings; start_vortisma "$MODE" "$SAVER" --saver ;;
      fullscreen) put_settings; start_vortisma "$MODE" ;;
      installed) put_settings; start_vortisma "$MODE" "$SAVER" ;;
      window)
        put_settings "$WINDOW_MODE"
        start_vortisma "$MODE"
        wait_views "$PID" 1 15 || fail "no window in window mode at $ALL_SCALES: $(cat "$WORK/$MODE.err")"
        # Only the output the window is on shows it.
        ON=$(views_of "$PID" | jq -r '.output' | head -n1)
        SCALES=$(tr ' ' '\n' <<<"$ALL_SCALES" | grep "^$ON=")
        ;;
    esac
    WHY=$(eventually 15 single_pixels) || fail "$MODE at $ALL_SCALES: $WHY $(cat "$WORK/$MODE.err")"
    pass "$MODE at $ALL_SCALES: $WHY"
    [ "$(term_ms "$PID")" -lt 9999 ] || fail "$MODE did not end on SIGTERM"
  done
done
end_test
