# Shared part of the Wayland tests that run the installed copy (cmake --install, whose hack
# link makes it "installed") in a headless sway of one output: what a user sees of its
# windows (shown with their title and the focus, answering keys, closing, drawing stars that
# move).
# Usage: SWAY_OUTPUTS=1; source lib.sh "$binary"; source installed.sh; start_sway;
# install_copy; start_vortisma NAME "$INSTALLED" ARGS...

INSTALLED="$PREFIX/bin/vortisma"

# A key with a modifier held: chord alt e, chord ctrl a.
chord() {
  as_user wtype -M "$1" -k "$2" -m "$1"
  sleep 0.1
}
# menu_item MENU ITEM: opens a menu by its Alt key (menu_item e a: Edit > Advanced) and, once
# it is drawn, chooses the item by its key. A slow program (a sanitized build) shows the menu
# well after the Alt key; an item key that comes before the menu is there is lost, and the
# menu stays open. Drawn means the output changed in at least 4000 pixels, more than the menu
# title's highlight covers (the popup of the shortest menu covers over 10 000).
menu_item() {
  local before="$WORK/menu-before.png" now="$WORK/menu-now.png"
  shot HEADLESS-1 "$before" || fail "no screenshot before the menu"
  chord alt "$1"
  menu_drawn() {
    shot HEADLESS-1 "$now" || { echo "no screenshot"; return 1; }
    local changed
    changed=$(pixels_differ "$before" "$now")
    echo "$changed pixels changed"
    [ "$changed" -ge 4000 ]
  }
  local why
  why=$(eventually 10 menu_drawn) || fail "Alt+$1 showed no menu: $why"
  key "$2"
}
# Text typed into the focused surface.
type_text() {
  as_user wtype "$1"
  sleep 0.1
}

# The newest view of program $1 titled $2 (a JSON line; none when there is no such view).
view_named() { views_of "$1" | jq -c --arg n "$2" 'select(.name == $n)' | tail -n1; }
# The number of views of program $1 titled $2.
views_named() { views_of "$1" | jq -s --arg n "$2" '[.[] | select(.name == $n)] | length'; }
# The rectangle of a view on the one output as a crop "WxH+X+Y", without its top and bottom $2
# rows.
view_crop() {
  echo "$1" | jq -r --argjson r "${2:-0}" '.rect | "\(.width)x\(.height - 2 * $r)+\(.x)+\(.y + $r)"'
}

# A window as the user must see it: visible, with the keyboard focus, its rectangle showing the
# window and nothing of the desktop's background. Prints what is wrong.
window_seen() {
  local v bg crop
  v=$(view_named "$1" "$2")
  [ -n "$v" ] || { echo "no window titled '$2': $(views_of "$1" | jq -c '{name, focused}' | tr '\n' ' ')"; return 1; }
  echo "$v" | jq -e '.visible and .focused' >/dev/null || { echo "not visible with the focus: $v"; return 1; }
  crop=$(view_crop "$v")
  shot HEADLESS-1 "$WORK/view.png" || { echo "no screenshot"; return 1; }
  bg=$(bg_pixels "$WORK/view.png" "$crop")
  [ "$bg" = 0 ] || { echo "its rectangle $crop shows $bg pixels of the background"; return 1; }
}
# wait_window_seen PID TITLE: fails unless the window is seen so within 10 s.
wait_window_seen() {
  local why
  why=$(eventually 10 window_seen "$1" "$2") || fail "the window '$2': $why"
}
# Waits up to 10 s until program $1 has no window titled $2.
wait_closed() {
  no_view() { [ -z "$(view_named "$1" "$2")" ]; }
  eventually 10 no_view "$1" "$2"
}

# stars_move CROP LEAST: two screenshots of the output's rectangle CROP a moment apart each
# show at least LEAST lit pixels and nothing of the desktop's background, and differ. Prints
# what they showed.
stars_move() {
  local crop=$1 least=$2 a b bg
  shot HEADLESS-1 "$WORK/a.png" || return 1
  sleep 0.15
  shot HEADLESS-1 "$WORK/b.png" || return 1
  convert "$WORK/a.png" -crop "$crop" +repage "$WORK/a.png"
  convert "$WORK/b.png" -crop "$crop" +repage "$WORK/b.png"
  a=$(lit_pixels "$WORK/a.png")
  b=$(lit_pixels "$WORK/b.png")
  bg=$(bg_pixels "$WORK/b.png")
  echo "$a and $b lit pixels, $bg of the background, in $crop"
  [ "$a" -ge "$least" ] && [ "$b" -ge "$least" ] && [ "$bg" = 0 ] || return 1
  [ "$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true)" != 0 ]
}
# window_moves PID TITLE LEAST [ROWS]: the newest window titled TITLE shows moving stars (its
# top and bottom ROWS rows, default 0, left out) within 10 s.
window_moves() {
  local v why
  v=$(view_named "$1" "$2")
  [ -n "$v" ] || fail "no window '$2' to show moving stars"
  why=$(eventually 10 stars_move "$(view_crop "$v" "${4:-0}")" "$3") || fail "the window '$2' shows no moving stars: $why"
}
# The whole output, without the animation's message and help lines, shows moving stars.
screen_moves() {
  local why size=${SWAY_OUTPUT_SIZE}
  why=$(eventually 10 stars_move "${size%x*}x$((${size#*x} - 48))+0+24" 300) ||
    fail "the screen shows no moving stars: $why"
}
