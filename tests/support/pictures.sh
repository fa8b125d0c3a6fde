# Looking at the stars in screenshots, shared by the X11 and the Wayland end-to-end tests.
#
# The program's labels lie over its picture: the message at the top (a label from 180 to 780
# twips down: rows 12 to 51 at 96 dpi, shown over the picture even when it has no text), and at
# the bottom the help line of a first run (a label 288 twips high: the last 19 rows, its colour
# changing every 3 s) and the hack's frame rate (rows 19 to 10 from the bottom in the X server's
# fixed font). Where a test looks at the stars it leaves these rows out, with room for a larger
# font: a label that changes over a picture that stands still is no motion, and a help line
# alone is no galaxy.
LABEL_ROWS_TOP=56
LABEL_ROWS_BOTTOM=24

# without_label_rows FILE: crops the label rows off a screenshot, in place; fails when the
# picture is no taller than they are.
without_label_rows() {
  local h
  h=$(identify -format '%h' "$1") || return 1
  [ "$h" -gt $((LABEL_ROWS_TOP + LABEL_ROWS_BOTTOM)) ] || return 1
  convert "$1" -crop "x$((h - LABEL_ROWS_TOP - LABEL_ROWS_BOTTOM))+0+$LABEL_ROWS_TOP" +repage "$1"
}

# The number of pixels in which two pictures of one size differ.
pixels_differ() {
  { compare -metric AE "$1" "$2" null: 2>&1 || true; } | awk '{ printf "%d\n", $1 }'
}

# The number of colours but black in a picture (0 when there is no picture).
colours() {
  local n
  n=$(convert "$1" -alpha off -unique-colors -format '%w' info: 2>/dev/null) || n=1
  echo $((n - 1))
}

# lit_centre FILE: where the lit pixels of a screenshot lie on average, "X Y" in pixels,
# leaving the label rows out; fails when none is lit. A universe is born at the centre of its
# picture and spreads out around it, so early on this is the picture's centre.
lit_centre() {
  local w h mask="$1.lit.png" c=
  read -r w h < <(identify -format '%w %h\n' "$1") || return 1
  convert "$1" -alpha off -fill white +opaque black -fill black \
    -draw "rectangle 0,0 $((w - 1)),$((LABEL_ROWS_TOP - 1))" \
    -draw "rectangle 0,$((h - LABEL_ROWS_BOTTOM)) $((w - 1)),$((h - 1))" -colorspace gray "$mask" || return 1
  if [ "$(convert "$mask" -format '%[fx:maxima > 0]' info:)" = 1 ]; then
    c=$(convert "$mask" -moments -verbose info: | awk '/Centroid:/ { print $2; exit }')
  fi
  rm -f "$mask"
  [ -n "$c" ] || return 1
  echo "$c" | awk -F, '{ printf "%d %d\n", $1 + 0.5, $2 + 0.5 }'
}

# Whether the point X Y lies within SHARE (0..1) of a W x H picture's size from its centre.
near_centre() {
  awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" -v s="$5" \
    'BEGIN { dx = x - w / 2; dy = y - h / 2; exit !(dx * dx <= (s * w) ^ 2 && dy * dy <= (s * h) ^ 2) }'
}

# lit_bands FILE: the lit pixels in each band along the edges of a screenshot, a tenth of its
# width or height deep, "LEFT RIGHT TOP BOTTOM", the label rows left out. A universe soon
# scatters stars to every edge of its picture; a picture smaller than the screen (one that
# kept an old size, shown at the screen's corner or centre) leaves some band black.
lit_bands() {
  local w h bw bh top bottom
  read -r w h < <(identify -format '%w %h\n' "$1") || return 1
  bw=$((w / 10)) bh=$((h / 10)) top=$LABEL_ROWS_TOP bottom=$((h - LABEL_ROWS_BOTTOM))
  convert "$1" -precision 15 -alpha off -fill white +opaque black \
    \( -clone 0 -crop "${bw}x$((bottom - top))+0+$top" +repage \) \
    \( -clone 0 -crop "${bw}x$((bottom - top))+$((w - bw))+$top" +repage \) \
    \( -clone 0 -crop "${w}x${bh}+0+$top" +repage \) \
    \( -clone 0 -crop "${w}x${bh}+0+$((bottom - bh))" +repage \) \
    -delete 0 -colorspace gray -format '%[fx:round(mean*w*h)] ' info:
  echo
}

# gathers_round FILE X Y: whether the lit pixels of a screenshot gather within a tenth of its
# size of the place X Y, given as shares of its width and height ("0.5 0.5": its middle), as a
# universe's stars do early on round where it was born; prints where they are instead.
gathers_round() {
  local x y w h
  [ "$(convert "$1" -alpha off -fill white +opaque black -format '%[fx:round(mean*w*h)]' info:)" -ge 200 ] \
    || { echo "too few stars yet"; return 1; }
  read -r x y < <(lit_centre "$1") || { echo "no stars"; return 1; }
  read -r w h < <(identify -format '%w %h\n' "$1")
  awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v wx="$2" -v wy="$3" \
    'BEGIN { exit !((x / w - wx) ^ 2 < 0.01 && (y / h - wy) ^ 2 < 0.01) }' && return 0
  echo "stars round $x $y of $w x $h, not at $2 $3 of it"
  return 1
}
