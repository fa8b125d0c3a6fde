# Shared set-up of the end-to-end tests: a private X server, session bus, home, settings and
# runtime folders.
# Usage: source lib.sh "$binary"; every test gets its own Xvfb display and config home.
set -euo pipefail

VORTISMA=${1:?path of the vortisma binary}
TEST_WINDOW=${2:-}
WORK=$(mktemp -d)
export HOME="$WORK/home"
export TMPDIR="$WORK/tmp"
export XDG_CONFIG_HOME="$WORK/config"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$HOME" "$TMPDIR" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
CONF="$XDG_CONFIG_HOME/Mirandel/MRDL_Vortisma.conf"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
# Every process of this test inherits this mark, whoever's child it becomes (a session bus's
# services, a host's helpers, processes that left their parent); the clean-up ends them all.
export VORTISMA_E2E_RUN="$WORK"

# Processes of the test that lost the mark (hosts that give their savers an environment of
# their own), as "pid:start time", so that a pid used again by another process is left alone.
UNMARKED_PIDS=()
# The start time of a process (in clock ticks since boot), "" when there is none.
proc_start() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  set -- $stat
  echo "${20}"
}
# Adds running processes to those the clean-up ends.
unmarked() {
  local pid
  for pid in "$@"; do UNMARKED_PIDS+=("$pid:$(proc_start "$pid")"); done
}

# The pids of this test's processes but the test's shell itself.
run_pids() {
  local f pid
  for f in $(grep -lzxF "VORTISMA_E2E_RUN=$WORK" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${f#/proc/}; pid=${pid%/environ}
    [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ] || [ ! -e "/proc/$pid" ] || echo "$pid"
  done
  for f in "${UNMARKED_PIDS[@]}"; do
    pid=${f%%:*}
    [ "$(proc_start "$pid")" = "${f#*:}" ] || continue
    case "$(ps -o stat= -p "$pid" 2>/dev/null)" in ""|Z*) ;; *) echo "$pid" ;; esac
  done
}

XVFB_PID=
cleanup() {
  set +e
  local pids left
  pids=$(jobs -p)
  [ -n "$pids" ] && kill $pids 2>/dev/null
  # Then everything else the test and its hosts started, as whichever user: SIGTERM, a few
  # seconds to end, SIGKILL. Only then are the folders they write into removed.
  for sig in TERM TERM TERM TERM TERM TERM KILL; do
    left=$(run_pids)
    [ -z "$left" ] && break
    [ "$sig" = KILL ] && echo "note: killing what did not end on SIGTERM:" \
      "$(ps -o pid=,user=,args= -p "$(echo $left | tr ' ' ,)")" >&2
    kill -$sig $left 2>/dev/null
    for _ in $(seq 10); do
      [ -z "$(run_pids)" ] && break
      sleep 0.05
    done
  done
  wait 2>/dev/null
  rm -rf "$WORK" 2>/dev/null || { sleep 0.5; rm -rf "$WORK"; }
}
trap cleanup EXIT
# A test stopped by a signal cleans up too.
for sig in HUP INT TERM; do trap "exit 1" $sig; done

# start_bus DIR [PREFIX...]: a session bus of this test's own, its socket and its runtime
# folder (where the daemon makes its service folder) in DIR, run through PREFIX (for example
# a setpriv command to run it as another user). Sets BUS_ADDRESS ("" where there is no
# dbus-daemon; programs then find no bus and start none).
start_bus() {
  local dir=$1; shift
  BUS_ADDRESS=
  command -v dbus-daemon >/dev/null && dbus-daemon --version >/dev/null 2>&1 || return 0
  mkdir -p "$dir/runtime"
  chmod 700 "$dir" "$dir/runtime"
  if [ $# -gt 0 ]; then chown "$(setpriv_user "$@")" "$dir" "$dir/runtime"; fi
  "$@" env XDG_RUNTIME_DIR="$dir/runtime" dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$dir/socket" --print-address=1 >"$dir/address" 2>"$dir/log" &
  for _ in $(seq 100); do
    [ -s "$dir/address" ] && break
    sleep 0.05
  done
  BUS_ADDRESS=$(head -n1 "$dir/address")
  [ -n "$BUS_ADDRESS" ] || fail "the session bus did not start: $(cat "$dir/log")"
}
# unprivileged [PATH...]: the hosts that refuse root (and the tests where permissions matter)
# run as the user nobody when the test runs as root. Sets AS, the command prefix that does
# that (empty when not root), and RUN_UID, the user they run as; the PATHs become that user's.
unprivileged() {
  AS=()
  RUN_UID=$(id -u)
  if [ "$RUN_UID" = 0 ]; then
    RUN_UID=65534
    AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    if [ $# -gt 0 ]; then chown -R 65534:65534 "$@"; fi
  fi
}
# "uid:gid" of a setpriv --reuid=U --regid=G prefix.
setpriv_user() {
  local a u= g=
  for a in "$@"; do
    case $a in --reuid=*) u=${a#--reuid=} ;; --regid=*) g=${a#--regid=} ;; esac
  done
  echo "${u:-$(id -u)}:${g:-$(id -g)}"
}

start_x() {
  local size=${1:-1024x768x24}
  command -v Xvfb >/dev/null || skip "Xvfb is not installed"
  local fdfile
  fdfile=$(mktemp "$WORK/displayfd.XXXX")
  exec 7<> "$fdfile"
  Xvfb -displayfd 7 -screen 0 "$size" -nolisten tcp -noreset >>"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  XVFB_PIDS="${XVFB_PIDS:-} $XVFB_PID"
  local n
  for _ in $(seq 100); do
    n=$(head -n1 "$fdfile" 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.05
  done
  [ -n "$n" ] || fail "Xvfb did not start"
  export DISPLAY=":$n"
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/outcomes.sh"

# Waits up to $2 seconds (default 10) for a visible window of the program; prints its id.
wait_window() {
  local pid=$1 secs=${2:-10} id=
  for _ in $(seq $((secs * 10))); do
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to $2 seconds for the process to end; returns its exit status, 124 when it did not.
wait_exit() {
  local pid=$1 secs=${2:-5}
  for _ in $(seq $((secs * 20))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      local rc=0
      wait "$pid" || rc=$?
      return $rc
    fi
    sleep 0.05
  done
  return 124
}

alive() { kill -0 "$1" 2>/dev/null; }

# Milliseconds of the wall clock.
now_ms() { local t=${EPOCHREALTIME/./}; echo $((10#$t / 1000)); }

# eventually SECONDS COMMAND...: runs the command every 0.1 s until it succeeds, for up to
# SECONDS (of the wall clock: one try may take long on a busy machine); returns the status of
# the last try. For what the program does in its own time: a setting stored, a window placed.
eventually() {
  local secs=$1 end rc; shift
  end=$(($(now_ms) + secs * 1000))
  while :; do
    rc=0; "$@" || rc=$?
    [ "$rc" = 0 ] && return 0
    [ "$(now_ms)" -lt "$end" ] || return "$rc"
    sleep 0.1
  done
}

# Waits up to $2 seconds (default 5) for a process that need not be the test's child (a
# host's) to end; a zombie has ended. Fails (status 1) when it still runs.
wait_gone() {
  local pid=$1 secs=${2:-5} state
  for _ in $(seq $((secs * 20))); do
    state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
    case "$state" in ""|Z*) return 0 ;; esac
    sleep 0.05
  done
  return 1
}

# The value of key in [section] of the settings file ("" when missing).
setting() {
  local section=$1 key=$2
  [ -f "$CONF" ] || { echo ""; return 0; }
  S="[$section]" K="$key" awk '
    BEGIN { s = ENVIRON["S"]; k = ENVIRON["K"] }
    /^\[/ { in_s = ($0 == s); next }
    in_s { i = index($0, "="); if (i > 0 && substr($0, 1, i - 1) == k) { print substr($0, i + 1); exit } }
  ' "$CONF"
}

press() {
  local win=$1; shift
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
}

# Number of pixels of a PNG that are not black, in its top rows (the bottom `skip` rows,
# where the help line shows, are left out).
lit_pixels() {
  local png=$1 skip=${2:-0}
  local h
  h=$(identify -format '%h' "$png")
  convert "$png" -crop "x$((h - skip))+0+0" +repage -fill white +opaque black \
    -format '%[fx:round(mean*w*h)]' info:
}

# A first run (no "AnimationType" stored) shows the welcome screen before the animation:
# waits for it, dismisses it with Escape and waits until it has gone.
dismiss_welcome() {
  local pid=$1 id
  id=$(wait_window "$pid" 15) || return 1
  press "$id" Escape
  for _ in $(seq 50); do
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$id" || return 0
    sleep 0.1
  done
  return 1
}

# Opens a black test window of the given size; sets WIN_ID and WIN_PID.
open_test_window() {
  local out="$WORK/win.$RANDOM"
  "$TEST_WINDOW" "$1" "$2" > "$out" &
  WIN_PID=$!
  for _ in $(seq 50); do [ -s "$out" ] && break; sleep 0.1; done
  WIN_ID=$(head -n1 "$out")
  [ -n "$WIN_ID" ] || fail "the test window did not start"
}

# Number of lit pixels of a window (or of the rectangle WxH+X+Y of it); 0 when it is gone
# (import waits for ever for a window that is not there).
window_lit() {
  local id=$1 crop=${2:-}
  [ "$id" = root ] || xwininfo -id "$id" >/dev/null 2>&1 || { echo 0; return; }
  timeout 10 import -window "$id" "$WORK/shot.png" 2>/dev/null || { echo 0; return; }
  if [ -n "$crop" ]; then convert "$WORK/shot.png" -crop "$crop" +repage "$WORK/shot.png"; fi
  lit_pixels "$WORK/shot.png"
}

# wait_lit WINDOW LEAST [SECONDS [CROP]]: waits up to SECONDS (default 10) until the window (an
# id, or root), or the rectangle CROP of it, shows at least LEAST lit pixels; prints the last
# count. Fails when it does not.
wait_lit() {
  local id=$1 least=$2 secs=${3:-10} crop=${4:-} end lit
  end=$(($(now_ms) + secs * 1000))
  while :; do
    lit=$(window_lit "$id" "$crop")
    [ "$lit" -ge "$least" ] && break
    [ "$(now_ms)" -lt "$end" ] || break
    sleep 0.1
  done
  echo "$lit"
  [ "$lit" -ge "$least" ]
}

# A digest of the pixels a window shows now ("" when it is gone).
picture() {
  xwininfo -id "$1" >/dev/null 2>&1 || { echo; return; }
  timeout 10 import -window "$1" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/pictures.sh"

# stars_shot WINDOW FILE: a screenshot of the window (an id, or root) without its label rows;
# fails when the window is gone (import waits for ever for a window that is not there).
stars_shot() {
  local id=$1 png=$2
  [ "$id" = root ] || xwininfo -id "$id" >/dev/null 2>&1 || return 1
  timeout 10 import -window "$id" "$png" 2>/dev/null || return 1
  without_label_rows "$png"
}

# wait_moving WINDOW [N [SECONDS]]: waits up to SECONDS (default 10) until the stars of the
# window (an id, or root) have moved N times (default 2): a screenshot without the label rows
# differs from the one before in at least 10 pixels. The program handles its pending events
# between two frames, so after two moves it has seen the input sent before the call. Prints
# what the last look saw; fails when the stars stood still.
wait_moving() {
  local id=$1 n=${2:-2} secs=${3:-10} end seen=0 diff=0
  end=$(($(now_ms) + secs * 1000))
  stars_shot "$id" "$WORK/moving-a.png" || { echo "the window is gone"; return 1; }
  while [ "$seen" -lt "$n" ]; do
    if [ "$(now_ms)" -ge "$end" ]; then
      echo "the stars moved $seen times in $secs s (at last $diff pixels changed)"
      return 1
    fi
    sleep 0.05
    stars_shot "$id" "$WORK/moving-b.png" || { echo "the window is gone"; return 1; }
    diff=$(pixels_differ "$WORK/moving-a.png" "$WORK/moving-b.png")
    [ "$diff" -ge 10 ] || continue
    seen=$((seen + 1))
    mv "$WORK/moving-b.png" "$WORK/moving-a.png"
  done
  echo "the stars moved $seen times ($diff pixels at the last)"
}

# wait_galaxies WINDOW [LEAST [SECONDS]]: waits up to SECONDS (default 10) until the window (an
# id, or root) shows galaxies: at least LEAST lit pixels (default 100) of at least 4 colours,
# outside the label rows. Prints what the last look saw; fails when it saw none.
wait_galaxies() {
  local id=$1 least=${2:-100} secs=${3:-10} end lit=0 hues=0
  end=$(($(now_ms) + secs * 1000))
  while :; do
    if stars_shot "$id" "$WORK/galaxies.png"; then
      lit=$(lit_pixels "$WORK/galaxies.png")
      hues=$(colours "$WORK/galaxies.png")
      [ "$lit" -ge "$least" ] && [ "$hues" -ge 4 ] && break
    fi
    if [ "$(now_ms)" -ge "$end" ]; then
      echo "$lit lit pixels of $hues colours"
      return 1
    fi
    sleep 0.1
  done
  echo "$lit lit pixels of $hues colours"
}

# The pointer is at x $1, y $2.
pointer_at() { [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "x:$1 y:$2" ]; }
# The animation window parks the pointer just right of its client area, half-way down (in the
# screen's last column when the window reaches it), as each universe starts, and ignores movement
# for the second after. Waits up to $2 seconds (default 10) until the pointer is there for
# window $1 (where the window is then); sets PARKED_MS to when it was seen.
wait_parked() {
  local id=$1 secs=${2:-10} sw
  sw=$(xdotool getdisplaygeometry | cut -d' ' -f1)
  parked_by() {
    local x y w h
    read -r x y w h < <(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$NF}
      /Absolute upper-left Y/{y=$NF} /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}')
    [ -n "$h" ] || return 1
    x=$((x + w < sw ? x + w : sw - 1))
    # Half an odd height is rounded to either side.
    pointer_at "$x" $((y + h / 2)) || pointer_at "$x" $((y + (h + 1) / 2))
  }
  eventually "$secs" parked_by "$id" || return 1
  PARKED_MS=$(now_ms)
}
# Sleeps until $1 ms after the park was seen (a movement then is one the program examines).
after_park() {
  local left=$((PARKED_MS + $1 - $(now_ms)))
  [ "$left" -le 0 ] || sleep "$((left / 1000)).$(printf %03d $((left % 1000)))"
}

# The test's own session bus, so that no program autolaunches one (libdbus does when
# DBUS_SESSION_BUS_ADDRESS is unset and DISPLAY is set, and that bus outlives the test).
start_bus "$WORK/bus"
if [ -n "$BUS_ADDRESS" ]; then export DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS"; fi

# --- scaled screens ----------------------------------------------------------------------------
# The ways a user scales Qt on X11, as the scaled tests' table: none (scale 1), Qt's factor for
# every screen (2, and 1.5 between two device pixels), Qt's factors by screen (one factor: the
# first screen's; on two monitors the second stays at 1), and the X resources' dpi (192: twice
# the 96 of an unscaled screen).
SCALE_WAYS=(none QT_SCALE_FACTOR=2 QT_SCALE_FACTOR=1.5 QT_SCREEN_SCALE_FACTORS=2 Xft.dpi=192)
# use_scale_way WAY: sets SCALE_ENV, the environment to run the program with (for `env`), and
# SCALE, the first screen's factor; puts the dpi into the X resources or takes it out of them.
use_scale_way() {
  SCALE_ENV=()
  SCALE=1
  xrdb -remove 2>/dev/null || true
  case $1 in
    none) ;;
    Xft.dpi=*) echo "Xft.dpi: ${1#Xft.dpi=}" | xrdb -merge; SCALE=$(( ${1#Xft.dpi=} / 96 )) ;;
    *) SCALE_ENV+=("$1"); SCALE=${1#*=} ;;
  esac
}

# The root window's colour while the scaled tests run: one the program never draws (its stars'
# colours have no channel at 0 unless all are, its labels are cyan).
ROOT_COLOUR='#ff00fe'

# two_monitors WIDTH HEIGHT: the X screen as two RandR monitors of that size side by side
# ("left" with the screen's output, the primary one, and "right"), as Qt 6 reads them.
two_monitors() {
  local w=$1 h=$2
  command -v xrandr >/dev/null || skip "xrandr is not installed"
  xrandr --setmonitor left "$w/508x$h/286+0+0" screen >/dev/null &&
    xrandr --setmonitor right "$w/508x$h/286+$w+0" none >/dev/null ||
    fail "xrandr could not make two monitors"
  [ "$(xrandr --listmonitors | head -n1)" = "Monitors: 2" ] || fail "not two monitors: $(xrandr --listmonitors)"
}

# Ends the X server of the last start_x (and with it what runs on it).
stop_x() {
  [ -n "$XVFB_PID" ] || return 0
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
}

# The number of pixels of colour $2 in picture $1.
colour_pixels() {
  convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -colorspace gray \
    -format '%[fx:round(mean*w*h)]' info:
}

# The number of lit pixels of picture $1 whose eight neighbours are all black: single pixels.
# A picture enlarged twice has none (every lit pixel is in a 2x2 block of its colour).
lone_pixels() {
  convert "$1" -alpha off -fill white +opaque black -colorspace gray \
    \( +clone -morphology Convolve '3x3: 1,1,1 1,0,1 1,1,1' \) -compose Minus_Src -composite \
    -clamp -format '%[fx:round(mean*w*h)]' info:
}

# shows_stars_everywhere WINDOW LONE PART...: a screenshot of the window (an id, or root)
# shows no pixel of ROOT_COLOUR, at least LONE single lit pixels outside the label rows (taken
# twice as high: the rows of a screen at scale 2), and lit pixels in each PART (a crop
# WxH+X+Y). Sets COVER_SEEN to what it saw.
shows_stars_everywhere() {
  local id=$1 lone=$2 part n h shot="$WORK/covered.png" lit; shift 2
  COVER_SEEN="no picture"
  [ "$id" = root ] || xwininfo -id "$id" >/dev/null 2>&1 || return 1
  timeout 20 import -window "$id" "$shot" 2>/dev/null || return 1
  n=$(colour_pixels "$shot" "$ROOT_COLOUR")
  COVER_SEEN="$n pixels of the root's colour"
  [ "$n" = 0 ] || return 1
  for part in "$@"; do
    convert "$shot" -crop "$part" +repage "$WORK/part.png"
    lit=$(lit_pixels "$WORK/part.png")
    COVER_SEEN="$lit lit pixels in $part"
    [ "$lit" -ge 3 ] || return 1
  done
  h=$(identify -format '%h' "$shot")
  convert "$shot" -crop "x$((h - 2 * LABEL_ROWS_TOP - 2 * LABEL_ROWS_BOTTOM))+0+$((2 * LABEL_ROWS_TOP))" \
    +repage "$WORK/stars.png"
  n=$(lone_pixels "$WORK/stars.png")
  COVER_SEEN="$n single lit pixels (of $(lit_pixels "$WORK/stars.png") lit)"
  [ "$n" -ge "$lone" ]
}
# wait_stars_everywhere SECONDS WINDOW LONE PART...: fails unless shows_stars_everywhere holds
# within SECONDS.
wait_stars_everywhere() {
  local secs=$1; shift
  eventually "$secs" shows_stars_everywhere "$@"
}

# The quarters of a rectangle WIDTH HEIGHT [X Y], as crops.
quarters() {
  local w=$(($1 / 2)) h=$(($2 / 2)) x=${3:-0} y=${4:-0}
  echo "${w}x$h+$x+$y ${w}x$h+$((x + w))+$y ${w}x$h+$x+$((y + h)) ${w}x$h+$((x + w))+$((y + h))"
}

# Openbox with none of its configuration (skips the test where it is not installed), once it
# has said it manages the screen.
start_bare_openbox() {
  command -v openbox >/dev/null || skip "openbox is not installed"
  openbox --sm-disable --config-file /dev/null >"$WORK/openbox.log" 2>&1 &
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
}
