# Shared part of the tests that run an installed copy under X11 with a window manager
# (openbox): the copy itself, and what a user sees of its windows (shown with their title,
# on top, answering keys, closing, drawing stars that move).
# Usage: source lib.sh "$binary"; source installed.sh; start_x; start_openbox; install_copy;
# then "$INSTALLED" ...

# The copy to run: INSTALLED_COPY when given (the program of an installed package), else one
# installed with `cmake --install` into $WORK/prefix (the hack link it puts beside the program
# is what makes the copy "installed"). Sets INSTALLED.
install_copy() {
  if [ -n "${INSTALLED_COPY:-}" ]; then
    INSTALLED=$INSTALLED_COPY
    return
  fi
  local prefix="$WORK/prefix"
  cmake --install "$(dirname "$VORTISMA")" --prefix "$prefix" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -3 "$WORK/install.log")"
  [ -L "$prefix/libexec/xscreensaver/vortisma" ] || fail "the install made no hack link"
  INSTALLED="$prefix/bin/vortisma"
}

# build_deb DIR: the Debian package of this build, made by cpack in DIR; prints its path.
build_deb() {
  cpack --config "$(dirname "$VORTISMA")/CPackConfig.cmake" -B "$1" >"$1.log" 2>&1 ||
    fail "cpack failed: $(tail -5 "$1.log")"
  ls "$1"/*.deb
}

# The window manager, with its own default bindings (Alt+F4 closes the focused window, as
# its close button does).
start_openbox() {
  command -v openbox >/dev/null || fail "openbox is not installed"
  local rc=/etc/xdg/openbox/rc.xml
  [ -f "$rc" ] || fail "openbox has no $rc"
  openbox --sm-disable --config-file "$rc" >"$WORK/openbox.log" 2>&1 &
  wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  eventually 10 wm_up || fail "openbox did not start: $(tail -3 "$WORK/openbox.log")"
}

# The settings of a user who has opened the Properties dialog before (no welcome screen).
not_first_run() {
  mkdir -p "$(dirname "$CONF")"
  printf '[%%General]\nAnimationType=0\n%s' "${1:-}" > "$CONF"
}

# The visible window of program $1 whose title is exactly $2; prints its id, fails when there
# is none.
# (The title as the window manager shows it: _NET_WM_NAME, which the about screens have alone.)
shown_window() {
  local id found=
  for id in $(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$2" ] && found=$id
  done
  [ -n "$found" ] && echo "$found"
}
# Waits up to $3 seconds (default 10) for it; prints its id.
wait_shown() {
  local pid=$1 title=$2 secs=${3:-10} end id
  end=$(($(now_ms) + secs * 1000))
  while :; do
    id=$(shown_window "$pid" "$title") && { echo "$id"; return 0; }
    alive "$pid" || return 1
    [ "$(now_ms)" -lt "$end" ] || return 1
    sleep 0.1
  done
}
# Waits up to $3 seconds (default 10) until program $1 shows no window titled $2.
wait_hidden() {
  local pid=$1 title=$2 secs=${3:-10}
  not_shown() { ! shown_window "$pid" "$title" >/dev/null; }
  eventually "$secs" not_shown
}

# Whether the window manager keeps window $1 above the others, and it is the top window of
# the stacking order.
kept_on_top() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
top_window() {
  local top
  top=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/.*# //; s/.*, //')
  [ -n "$top" ] && [ "$((top))" = "$1" ]
}
# A dialog as the user must see it: shown, titled, the top window, with the focus; with
# ABOVE=1 (the windows an installed copy keeps above all others) also kept on top by the
# window manager. Prints what it is not.
check_dialog() {
  local id=$1 title=$2 above=$3
  [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ] || echo "its title is '$(xdotool getwindowname "$id")'"
  xwininfo -id "$id" | grep -q 'Map State: IsViewable' || echo "it is not mapped"
  [ "$above" = 0 ] || kept_on_top "$id" || echo "it is not kept on top: $(xprop -id "$id" _NET_WM_STATE)"
  top_window "$id" || echo "it is not the top window: $(xprop -root _NET_CLIENT_LIST_STACKING)"
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] || echo "it does not have the focus"
}
# wait_dialog PID TITLE [ABOVE]: the dialog is shown as check_dialog wants it (ABOVE default
# 1); prints its id.
wait_dialog() {
  local pid=$1 title=$2 above=${3:-1} id
  id=$(wait_shown "$pid" "$title" 10) || fail "no window '$title' is shown"
  dialog_right() { [ -z "$(check_dialog "$id" "$title" "$above")" ]; }
  eventually 5 dialog_right || fail "the window '$title': $(check_dialog "$id" "$title" "$above")"
  echo "$id"
}

# Keys to window $1, which gets the focus first.
keys_to() {
  local id=$1; shift
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key --clearmodifiers --delay 60 "$@"
}
# Text typed into window $1.
type_to() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool type --clearmodifiers --delay 30 "$2"
}
# The window manager closes window $1, as its close button does.
wm_close() { keys_to "$1" alt+F4; }

# A screenshot of window $1 (or root) without its top and bottom $2 rows (default 24: the
# message and help lines of the animation); prints its lit pixel count and writes it to $3.
middle_shot() {
  local id=$1 rows=${2:-24} out=$3 h
  [ "$id" = root ] || xwininfo -id "$id" >/dev/null 2>&1 || return 1
  timeout 10 import -window "$id" "$WORK/whole.png" 2>/dev/null || return 1
  h=$(identify -format '%h' "$WORK/whole.png")
  convert "$WORK/whole.png" -crop "x$((h - 2 * rows))+0+$rows" +repage "$out"
  lit_pixels "$out"
}
# Whether window $1 shows at least $2 lit pixels (stars) that move: two pictures of its
# middle a moment apart, each with the stars, differ.
stars_move() {
  local id=$1 least=$2 rows=${3:-24} a b
  a=$(middle_shot "$id" "$rows" "$WORK/a.png") || return 1
  sleep 0.15
  b=$(middle_shot "$id" "$rows" "$WORK/b.png") || return 1
  STARS="$a and $b lit pixels"
  [ "$a" -ge "$least" ] && [ "$b" -ge "$least" ] || return 1
  [ "$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true)" != 0 ]
}
# wait_stars WINDOW LEAST [SECONDS [ROWS]]: fails unless the window shows moving stars within
# SECONDS (default 10).
wait_stars() {
  local id=$1 least=$2 secs=${3:-10} rows=${4:-24}
  STARS="no picture"
  eventually "$secs" stars_move "$id" "$least" "$rows"
}
