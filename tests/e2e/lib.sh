# Shared set-up of the end-to-end tests: a private X server, settings and runtime folders.
# Usage: source lib.sh "$binary"; every test gets its own Xvfb display and config home.
set -euo pipefail

VORTISMA=${1:?path of the vortisma binary}
TEST_WINDOW=${2:-}
WORK=$(mktemp -d)
export XDG_CONFIG_HOME="$WORK/config"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
CONF="$XDG_CONFIG_HOME/Mirandel/MRDL_Vortisma.conf"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

XVFB_PID=
cleanup() {
  local pids
  pids=$(jobs -p || true)
  [ -n "$pids" ] && kill $pids 2>/dev/null || true
  [ -n "${XVFB_PIDS:-}" ] && kill $XVFB_PIDS 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

start_x() {
  local size=${1:-1024x768x24}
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

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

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

# Number of lit pixels of a window (or of the rectangle WxH+X+Y of it).
window_lit() {
  local id=$1 crop=${2:-}
  import -window "$id" "$WORK/shot.png" 2>/dev/null || { echo 0; return; }
  if [ -n "$crop" ]; then convert "$WORK/shot.png" -crop "$crop" +repage "$WORK/shot.png"; fi
  lit_pixels "$WORK/shot.png"
}
