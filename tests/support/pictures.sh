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

# centre_share FILE: where the lit (not black) pixels of a picture gather, as fractions of its
# width and height ("0.500 0.500" is its middle); "- -" when nothing is lit.
centre_share() {
  local w h
  read -r w h < <(identify -format '%w %h\n' "$1" | head -n1) || return 1
  # Squeezed to one row, each pixel is the lit share of its column; to one column, of its row.
  {
    convert "$1" -alpha off -fill white +opaque black -colorspace Gray -scale "${w}x1!" \
      -depth 16 txt:- | awk -F'[,: ()]+' -v n="$w" -v at=1 -f <(centre_awk)
    convert "$1" -alpha off -fill white +opaque black -colorspace Gray -scale "1x${h}!" \
      -depth 16 txt:- | awk -F'[,: ()]+' -v n="$h" -v at=2 -f <(centre_awk)
  } | paste -sd' '
}
# The weighted mean place of ImageMagick's txt: rows, field `at` the place, field 3 the weight.
centre_awk() {
  echo 'NR > 1 { v = $3; sum += v; moment += v * ($at + 0.5) }
        END { if (sum > 0) printf "%.3f\n", moment / sum / n; else print "-" }'
}
