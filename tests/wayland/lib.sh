# Shared set-up of the Wayland end-to-end tests: a headless sway of its own for every script,
# with its own home, settings, runtime and temporary folders, and nothing of X11 (no DISPLAY,
# no XWayland).
# Usage: source lib.sh "$binary"; then start_sway, put_settings, start_vortisma ...
#
# sway refuses to run as root, and CI runs as root: then sway, the program and every other
# client run as the unprivileged user nobody (uid/gid 65534), who owns the session's folders.
# Everything started in the background gets a session of its own (setsid), so that the
# processes it leaves behind can be found (by session id) and ended by the clean-up.
#
# Pointer input cannot be simulated with sway alone. With WLR_LIBINPUT_NO_DEVICES=1 the headless
# backend has no input device, and seat0 reports capabilities 0: `swaymsg seat seat0 cursor
# set X Y` / `cursor press button1` succeed, but no client ever gets a wl_pointer (checked with
# wev: no enter, motion or button events). They do reach clients while some pointer device is
# on the seat: with a virtual pointer made through zwlr_virtual_pointer_manager_v1, which sway
# offers, wev got enter, motion and button events, both from that pointer's own requests and
# from those swaymsg cursor commands. No Debian package of this release has a tool that makes
# one (wlrctl is not packaged), so that takes a small client of our own; until there is one,
# the tests have no pointer cases (mouse movement, right-click menu).
# Keys are sent with wtype, which makes a virtual keyboard for the length of each call and types
# into the focused surface. A seat whose only keyboard is that one gains and loses its keyboard
# with every call, and a client that asks for its wl_keyboard only when the capability comes
# can miss the key sent right after (Qt did, here). So start_sway also starts a wtype that only
# sleeps: its keyboard keeps the seat's keyboard there for the whole test.
set -euo pipefail

VORTISMA=${1:?path of the vortisma binary}
# The pointer tool (tests/wayland/pointer_tool.cpp): a virtual pointer on sway's seat, which
# has no pointer of its own; without it the pointer cases are skipped.
POINTER_TOOL=${2:-}

source "$(dirname "${BASH_SOURCE[0]}")/../support/outcomes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/waiting.sh"

for tool in sway swaymsg grim wtype; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

command -v jq >/dev/null || skip "jq, which reads sway's replies, is not installed"
command -v convert >/dev/null || skip "ImageMagick, which counts pixels, is not installed"

WORK=$(mktemp -d)
chmod 755 "$WORK"
export HOME="$WORK/home"
export XDG_CONFIG_HOME="$WORK/config"
export XDG_RUNTIME_DIR="$WORK/runtime"
export TMPDIR="$WORK/tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Mirandel" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
CONF="$XDG_CONFIG_HOME/Mirandel/MRDL_Vortisma.conf"
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK QT_QPA_PLATFORM XDG_SESSION_TYPE

AS=()
if [ "$(id -u)" = 0 ]; then
  AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown -R 65534:65534 "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
fi

# Output layout: SWAY_OUTPUTS outputs of SWAY_OUTPUT_SIZE side by side, HEADLESS-1 at 0,0; a
# solid background of BG_COLOUR on every one, so that a screenshot shows whether any desktop
# shows through; with SWAY_BAR=1 a swaybar of BAR_COLOUR at the top; SWAY_EXTRA is appended to
# the configuration.
SWAY_OUTPUTS=${SWAY_OUTPUTS:-2}
SWAY_OUTPUT_SIZE=${SWAY_OUTPUT_SIZE:-1280x720}
SWAY_BAR=${SWAY_BAR:-0}
SWAY_EXTRA=${SWAY_EXTRA:-}
BG_COLOUR='#ff00ff'
BAR_COLOUR='#0a6e5a'

SWAY_PID=
SESSIONS=
BG_PID=
PID=

# Runs a command as the sway user, with the session's environment.
as_user() { "${AS[@]}" "$@"; }

# Starts a command as the sway user in the background, in a session of its own; its standard
# error goes to the file $1 (standard output to $WORK/stdout.log). Sets BG_PID.
start_user() {
  local err=$1; shift
  setsid "${AS[@]}" "$@" >>"$WORK/stdout.log" 2>"$err" &
  BG_PID=$!
  SESSIONS="$SESSIONS $BG_PID"
}

# The processes (not zombies) still in the session of the given leader.
session_left() {
  ps -e -o pid=,sid=,stat= | awk -v s="$1" '$2 == s && $3 !~ /^Z/ { print $1 }'
}

cleanup() {
  set +e
  local s pids
  for s in $SESSIONS; do
    pids=$(session_left "$s")
    [ -n "$pids" ] && kill $pids 2>/dev/null
  done
  pids=$(jobs -p)
  [ -n "$pids" ] && kill $pids 2>/dev/null
  sleep 0.2
  for s in $SESSIONS $SWAY_PID; do
    pids=$(session_left "$s")
    [ -n "$pids" ] && kill -KILL $pids 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# Starts sway with the layout above and waits until its sockets exist and every output shows
# its background (and the bar); exports WAYLAND_DISPLAY and SWAYSOCK.
start_sway() {
  local conf="$WORK/sway.conf" i x=0 w=${SWAY_OUTPUT_SIZE%x*}
  {
    echo "xwayland disable"
    echo "swaynag_command -"
    echo "default_border none"
    echo "default_floating_border none"
    for i in $(seq "$SWAY_OUTPUTS"); do
      echo "output HEADLESS-$i resolution $SWAY_OUTPUT_SIZE position $x 0"
      x=$((x + w))
    done
    echo "output * bg $BG_COLOUR solid_color"
    if [ "$SWAY_BAR" = 1 ]; then
      printf 'bar {\n  position top\n  tray_output none\n  colors {\n    background %s\n  }\n}\n' "$BAR_COLOUR"
    fi
    printf '%s\n' "$SWAY_EXTRA"
  } > "$conf"
  chmod 644 "$conf"
  # -D noscanout: a headless output has no display to scan a full-screen window's buffer out
  # to, and a screenshot of such an output, once the window stops committing (a dialog open
  # over the animation on the other output), shows sway's grey instead of the last picture.
  # On real outputs a shared-memory buffer is never scanned out, so sway composites it as here.
  WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=$SWAY_OUTPUTS WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 setsid "${AS[@]}" sway -D noscanout -c "$conf" >"$WORK/sway.log" 2>&1 &
  SWAY_PID=$!
  local sock= ipc=
  for _ in $(seq 200); do
    alive "$SWAY_PID" || fail "sway did not start: $(tail -5 "$WORK/sway.log")"
    sock=$(cd "$XDG_RUNTIME_DIR" && ls -d wayland-* 2>/dev/null | grep -v '\.lock$' | head -n1 || true)
    ipc=$(ls -d "$XDG_RUNTIME_DIR"/sway-ipc.* 2>/dev/null | head -n1 || true)
    [ -n "$sock" ] && [ -n "$ipc" ] && break
    sleep 0.05
  done
  [ -n "$sock" ] && [ -n "$ipc" ] || fail "sway made no sockets: $(tail -5 "$WORK/sway.log")"
  export WAYLAND_DISPLAY=$sock SWAYSOCK=$ipc
  grep -q 'sway/config.c.*Error' "$WORK/sway.log" && fail "sway config: $(grep 'sway/config.c.*Error' "$WORK/sway.log")"
  local out ready
  for _ in $(seq 100); do
    ready=1
    for out in $(outputs); do
      shot "$out" "$WORK/ready.png" 2>/dev/null || { ready=0; break; }
      [ "$(bg_pixels "$WORK/ready.png")" -gt 0 ] || { ready=0; break; }
      if [ "$SWAY_BAR" = 1 ]; then [ "$(bar_pixels "$WORK/ready.png")" -gt 0 ] || { ready=0; break; }; fi
    done
    [ "$ready" = 1 ] && [ "$(outputs | wc -l)" = "$SWAY_OUTPUTS" ] && break
    sleep 0.1
  done
  [ "$ready" = 1 ] || fail "sway's outputs did not show their background: $(tail -5 "$WORK/sway.log")"
  start_user "$WORK/keyboard.err" wtype -s 3600000
  local caps=2
  if [ -n "$POINTER_TOOL" ]; then
    # The tool reads its moves from a FIFO that this shell keeps open (fd 8) until it ends.
    mkdir -p "$WORK/bin"
    cp "$POINTER_TOOL" "$WORK/bin/pointer_tool"
    chmod 755 "$WORK/bin" "$WORK/bin/pointer_tool"
    mkfifo -m 666 "$WORK/pointer.fifo"
    start_user "$WORK/pointer.err" sh -c 'exec "$0" < "$1"' "$WORK/bin/pointer_tool" "$WORK/pointer.fifo"
    exec 8>"$WORK/pointer.fifo"
    caps=3
  fi
  for _ in $(seq 200); do
    [ "$(swaymsg_ -t get_seats | jq '.[0].capabilities')" = "$caps" ] && return 0
    sleep 0.05
  done
  fail "the seat got no keyboard$([ "$caps" = 3 ] && echo " and pointer"): $(cat "$WORK/keyboard.err" "$WORK/pointer.err" 2>/dev/null)"
}

# The pointer to (X, Y) of the desktop (all outputs side by side).
pointer_move() {
  local w=$((SWAY_OUTPUTS * ${SWAY_OUTPUT_SIZE%x*})) h=${SWAY_OUTPUT_SIZE#*x}
  echo "move $1 $2 $w $h" >&8
  sleep 0.1   # a moment apart from the next event, as a hand makes them
}

# A click of the button (left, right or middle) where the pointer is.
click() {
  echo "press $1" >&8
  echo "release $1" >&8
  sleep 0.2   # a moment apart from the next event, as a hand makes them
}

# swaymsg as the sway user: `swaymsg_ -t get_tree`, `swaymsg_ create_output`. A command that
# sway turns down fails.
swaymsg_() {
  local reply
  reply=$(as_user swaymsg "$@") || { echo "$reply" >&2; return 1; }
  echo "$reply"
}

# The names of the active outputs, one a line.
outputs() { swaymsg_ -t get_outputs | jq -r '.[] | select(.active) | .name'; }

# The rectangle of an output: "X Y WIDTH HEIGHT".
output_rect() {
  swaymsg_ -t get_outputs | jq -r --arg o "$1" '.[] | select(.name == $o) | .rect | "\(.x) \(.y) \(.width) \(.height)"'
}

# The views in sway's tree whose pid is $1, one JSON object a line: id, app_id, name, rect,
# fullscreen_mode, visible, focused, floating and the output they are on.
views_of() {
  swaymsg_ -t get_tree | jq -c --argjson pid "$1" '
    def views($out):
      (if .type == "output" then .name else $out end) as $o
      | (select(.pid == $pid)
         | {id, app_id, name, rect, fullscreen_mode, visible, focused,
            floating: (.type == "floating_con"), output: $o}),
        ((.nodes + .floating_nodes)[] | views($o));
    views(null)'
}

# Waits up to $3 seconds (default 10) until the program $1 has exactly $2 views; fails quietly
# (status 1) if it ends or the time runs out.
wait_views() {
  local pid=$1 n=$2 secs=${3:-10}
  for _ in $(seq $((secs * 10))); do
    [ "$(views_of "$pid" | wc -l)" = "$n" ] && return 0
    alive "$pid" || return 1
    sleep 0.1
  done
  return 1
}

# Whether the program $1 has a view titled $2.
has_view() {
  views_of "$1" | jq -s -e --arg n "$2" 'any(.[]; .name == $n)' >/dev/null
}

# Waits up to $3 seconds for a view of the program $1 titled $2; prints it.
wait_view_named() {
  local pid=$1 name=$2 secs=${3:-10} v
  for _ in $(seq $((secs * 10))); do
    v=$(views_of "$pid" | jq -c --arg n "$name" 'select(.name == $n)' | head -n1)
    [ -n "$v" ] && { echo "$v"; return 0; }
    alive "$pid" || return 1
    sleep 0.1
  done
  return 1
}

# A screenshot of one output: shot HEADLESS-1 file.png
shot() { as_user grim -o "$1" - > "$2"; }

# Number of pixels of a PNG (or of its rectangle WxH+X+Y) that are not black.
lit_pixels() {
  local png=$1 crop=${2:-}
  convert "$png" -precision 15 ${crop:+-crop "$crop" +repage} -alpha off -fill white +opaque black \
    -format '%[fx:round(mean*w*h)]' info:
}

# Number of pixels of a PNG (or of its rectangle) of exactly the colour $2.
colour_pixels() {
  local png=$1 colour=$2 crop=${3:-}
  convert "$png" -precision 15 ${crop:+-crop "$crop" +repage} -alpha off -fill black +opaque "$colour" \
    -fill white -opaque "$colour" -format '%[fx:round(mean*w*h)]' info:
}
bg_pixels() { colour_pixels "$1" "$BG_COLOUR" "${2:-}"; }

# The number of pixels of a PNG that are not black, then of each colour given, in one look.
pixel_counts() {
  local png=$1 c masks=(); shift
  for c in "$@"; do masks+=(\( -clone 0 -fill black +opaque "$c" -fill white -opaque "$c" \)); done
  convert "$png" -precision 15 -alpha off \( -clone 0 -fill white +opaque black \) "${masks[@]}" \
    -delete 0 -format '%[fx:round(mean*w*h)] ' info:
}
bar_pixels() { colour_pixels "$1" "$BAR_COLOUR" "${2:-}"; }

# Whether every output shows galaxies (at least 300 lit pixels) and none of the desktop's
# background; prints what is wrong.
covered() {
  local out png lit bg bad=
  for out in $(outputs); do
    png="$WORK/$out.png"
    shot "$out" "$png" || { bad="$bad $out: no screenshot;"; continue; }
    read -r lit bg < <(pixel_counts "$png" "$BG_COLOUR")
    [ "$lit" -ge 300 ] || bad="$bad $out: $lit lit pixels;"
    [ "$bg" = 0 ] || bad="$bad $out: $bg background pixels;"
  done
  [ -z "$bad" ] && return 0
  echo "$bad"
  return 1
}

# Share (0..1) of the pixels of a PNG's rectangle that are light (above half brightness).
light_share() {
  convert "$1" ${2:+-crop "$2" +repage} -alpha off -colorspace Gray -threshold 50% \
    -format '%[fx:mean]' info:
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/pictures.sh"

# stars_shot OUTPUT FILE: a screenshot of an output without its label rows.
stars_shot() {
  shot "$1" "$2" || return 1
  without_label_rows "$2"
}

# Whether the stars move on every output: its screenshot without the label rows differs from
# the one the call before took in at least 10 pixels (the first call has none to compare with).
# Prints what is wrong. Run through eventually: WHY=$(eventually 10 moving) || fail "...$WHY"
moving() {
  local out diff bad=
  for out in $(outputs); do
    stars_shot "$out" "$WORK/moving-$out.new.png" || { bad="$bad no screenshot of $out;"; continue; }
    if [ -f "$WORK/moving-$out.png" ]; then
      diff=$(pixels_differ "$WORK/moving-$out.png" "$WORK/moving-$out.new.png")
      [ "$diff" -ge 10 ] || bad="$bad $out: $diff pixels changed;"
    else
      bad="$bad $out: no picture before;"
    fi
    mv "$WORK/moving-$out.new.png" "$WORK/moving-$out.png"
  done
  [ -z "$bad" ] && return 0
  echo "$bad"
  return 1
}
# Forgets the pictures that moving compares with: the next call compares with none.
forget_moving() { rm -f "$WORK"/moving-*.png; }

# Screenshot of an output into $WORK/OUTPUT.png; prints "LIT BACKGROUND" pixel counts.
output_pixels() {
  local png="$WORK/$1.png"
  shot "$1" "$png" || { echo "0 0"; return; }
  echo "$(lit_pixels "$png") $(bg_pixels "$png")"
}

# The menu of a right click at (1800, 300) of the desktop: whether its light face shows right
# of and below the click (at 520,300 of HEADLESS-2); prints how much of that place is light.
menu_open() {
  local l
  shot HEADLESS-2 "$WORK/menu.png" || return 1
  l=$(light_share "$WORK/menu.png" "60x30+525+305")
  echo "$l of the menu's place is light"
  awk -v l="$l" 'BEGIN { exit !(l > 0.5) }'
}
menu_closed() { ! menu_open; }

# Sends keys to the focused surface, one after the other: key F5, key Escape, key space.
key() {
  local k
  for k in "$@"; do
    as_user wtype -k "$k"
    sleep 0.1
  done
}

# Sends SIGTERM and prints the milliseconds until the process had ended (9999: not in 5 s).
# How long SIGTERM may take: half a second, as users' builds must (a host that ends its saver
# waits for it); a build under the sanitizers (whose Wayland tests record whole stacks at every
# allocation) gets six times that. This measures the program alone, from the signal to its
# end, and holds on a loaded machine: with 8 copies of these tests on 2 cores it took at most
# 160 ms.
TERM_LIMIT_MS=500
if ldd "$VORTISMA" 2>/dev/null | grep -q libasan; then TERM_LIMIT_MS=3000; fi

term_ms() {
  local pid=$1 t0 t1
  t0=$(date +%s%N)
  kill -TERM "$pid"
  for _ in $(seq 1000); do
    alive "$pid" || break
    sleep 0.005
  done
  t1=$(date +%s%N)
  alive "$pid" && { echo 9999; return; }
  wait "$pid" 2>/dev/null || true
  echo $(((t1 - t0) / 1000000))
}

# The program's lock and socket files in the runtime folder.
runtime_files() { ls -d "$XDG_RUNTIME_DIR"/vortisma-* 2>/dev/null || true; }

# The setup of a user who has run the program before, so that no welcome screen shows.
NOT_FIRST_RUN='[%General]
AnimationType=0'

# Writes the settings file, owned by the sway user: the text given (on lines of its own), or
# with none, only NOT_FIRST_RUN.
put_settings() {
  printf '%s\n' "${1:-$NOT_FIRST_RUN}" > "$CONF"
  if [ "$(id -u)" = 0 ]; then chown 65534:65534 "$CONF"; fi
}

# The value of key in [section] of the settings file ("" when missing); the section General
# is written [%General] there.
setting() {
  local section=$1 key=$2
  [ "$section" = General ] && section=%General
  [ -f "$CONF" ] || { echo ""; return 0; }
  S="[$section]" K="$key" awk '
    BEGIN { s = ENVIRON["S"]; k = ENVIRON["K"] }
    /^\[/ { in_s = ($0 == s); next }
    in_s { i = index($0, "="); if (i > 0 && substr($0, 1, i - 1) == k) { print substr($0, i + 1); exit } }
  ' "$CONF"
}

# An installed copy in $WORK/prefix, the hacks link beside it: it follows the rules of an
# installed copy (F5, any key and a mouse movement end it; --saver is the screen saver).
PREFIX="$WORK/prefix"
install_copy() {
  [ -x "$PREFIX/bin/vortisma" ] && return 0
  cmake --install "$(dirname "$VORTISMA")" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 \
    || fail "cmake --install failed: $(tail -3 "$WORK/install.log")"
}
# The binary that the sway user runs: the one given, or, when that user cannot reach it (a
# build tree under a private folder, as a clone made in a mktemp -d folder is), a copy of it in
# $WORK/build-copy. That copy is installed as well, but without the hacks link, which is what
# made it an installed copy: it keeps the rules of the build folder's copy the tests expect
# (F5 starts a new universe there).
BUILD_COPY="$WORK/build-copy"
RUN_VORTISMA=$VORTISMA
case "$RUN_VORTISMA" in /*) ;; *) RUN_VORTISMA="$PWD/$RUN_VORTISMA" ;; esac
if ! as_user test -x "$RUN_VORTISMA"; then
  cmake --install "$(dirname "$VORTISMA")" --prefix "$BUILD_COPY" >"$WORK/build-copy.log" 2>&1 \
    || fail "cmake --install failed: $(tail -3 "$WORK/build-copy.log")"
  find "$BUILD_COPY" -path '*/xscreensaver/vortisma' -delete
  RUN_VORTISMA="$BUILD_COPY/bin/vortisma"
fi

# Starts the program (or, with the binary given as $2, that one) as the sway user; standard
# error goes to $WORK/NAME.err. Sets PID.
#   start_vortisma main             start_vortisma saver "$PREFIX/bin/vortisma" --saver
start_vortisma() {
  local name=$1 bin=${2:-$RUN_VORTISMA}
  shift $(($# >= 2 ? 2 : 1))
  start_user "$WORK/$name.err" "$bin" "$@"
  PID=$BG_PID
}

# Fails if the standard error of the runs named holds any of Qt's Wayland warnings.
check_no_wayland_warnings() {
  local name
  for name in "$@"; do
    if grep -E 'qt\.qpa\.wayland|Setting cursor position is not possible' "$WORK/$name.err" >&2; then
      fail "the $name run printed Qt Wayland warnings"
    fi
  done
}
