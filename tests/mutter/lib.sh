# Shared set-up of the mutter tests: GNOME's compositor, headless (one virtual monitor, software
# rendering, no X11), on a session bus of each script's own (dbus-run-session), with its own
# home, settings, runtime and temporary folders. Input comes from one long-lived client of
# mutter's remote-desktop service (remote_input.py), which is also what gives the seat its
# keyboard and pointer: a headless mutter has no input device of its own.
# Usage: source lib.sh "$binary" "$@"; then start_mutter, start_input, install_copy ...
# The script runs itself again inside dbus-run-session, so lib.sh is sourced first thing.
# mutter takes most of a core while a client animates: keep each script's waits short.
set -euo pipefail

VORTISMA=${1:?path of the vortisma binary}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$HERE/../support/outcomes.sh"
source "$HERE/../support/waiting.sh"

for tool in mutter dbus-run-session gdbus; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
PYTHON=/usr/bin/python3
"$PYTHON" -c 'import gi; from gi.repository import Gio' 2>/dev/null ||
  skip "python3-gi, which drives mutter's remote desktop, is not installed"

if [ -z "${MUTTER_TEST_BUS:-}" ]; then
  export MUTTER_TEST_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi

WORK=$(mktemp -d)
export HOME="$WORK/home"
export XDG_CONFIG_HOME="$WORK/config"
export XDG_RUNTIME_DIR="$WORK/runtime"
export TMPDIR="$WORK/tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Mirandel" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
CONF="$XDG_CONFIG_HOME/Mirandel/MRDL_Vortisma.conf"
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK XDG_SESSION_TYPE
export QT_QPA_PLATFORM=wayland
# GNOME's own settings (idle-delay) from the default schemas, not a user's database.
export GSETTINGS_BACKEND=memory

PIDS=()
MUTTER_PID=
cleanup() {
  set +e
  exec 8>&- 9>&-
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "$MUTTER_PID" ] && kill "$MUTTER_PID" 2>/dev/null
  sleep 0.2
  for p in "${PIDS[@]}" $MUTTER_PID; do kill -KILL "$p" 2>/dev/null; done
  wait 2>/dev/null
  # MUTTER_TEST_KEEP=1 keeps the logs for a look after a failure.
  if [ -n "${MUTTER_TEST_KEEP:-}" ]; then echo "kept $WORK" >&2; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

# Whether the session bus has an owner for the name $1.
owned() {
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}

# Starts mutter and waits for its socket and its remote-desktop service; exports
# WAYLAND_DISPLAY.
start_mutter() {
  mutter --headless --wayland --no-x11 --virtual-monitor 1280x720 \
    --wayland-display=mutter-test >"$WORK/mutter.log" 2>&1 &
  MUTTER_PID=$!
  for _ in $(seq 200); do
    alive "$MUTTER_PID" || fail "mutter did not start: $(tail -5 "$WORK/mutter.log")"
    [ -S "$XDG_RUNTIME_DIR/mutter-test" ] && owned org.gnome.Mutter.RemoteDesktop && break
    sleep 0.05
  done
  owned org.gnome.Mutter.RemoteDesktop || fail "mutter offers no remote desktop: $(tail -5 "$WORK/mutter.log")"
  export WAYLAND_DISPLAY=mutter-test
}

# GNOME Shell (on mutter) in place of plain mutter: the same headless monitor and services, on
# a system bus of its own (the shell reads accounts, power and login state from one and does
# not start without it; nothing on it answers, which the shell copes with). Exports
# WAYLAND_DISPLAY.
start_shell() {
  command -v gnome-shell >/dev/null || skip "gnome-shell is not installed"
  command -v dbus-daemon >/dev/null || skip "dbus-daemon is not installed"
  printf '%s\n' '<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"' \
    ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">' \
    "<busconfig><type>system</type><listen>unix:dir=$WORK</listen><auth>EXTERNAL</auth>" \
    '<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/>' \
    '</policy></busconfig>' \
    >"$WORK/system-bus.conf"
  dbus-daemon --config-file="$WORK/system-bus.conf" --nofork --print-address=3 \
    3>"$WORK/system-bus.address" 2>"$WORK/system-bus.log" &
  PIDS+=($!)
  for _ in $(seq 100); do [ -s "$WORK/system-bus.address" ] && break; sleep 0.05; done
  [ -s "$WORK/system-bus.address" ] || fail "the system bus did not start: $(tail -3 "$WORK/system-bus.log")"
  DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$WORK/system-bus.address")
  export DBUS_SYSTEM_BUS_ADDRESS
  # The services the bus starts for the shell (the permission store among them) live in the
  # test's folders too, not the user's.
  local var env=
  for var in HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR TMPDIR PATH XDG_DATA_DIRS; do
    env+="${env:+, }'$var': '${!var-}'"
  done
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.UpdateActivationEnvironment "{$env}" >/dev/null ||
    fail "the session bus did not take the test's folders"
  gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x720 \
    --wayland-display=mutter-test >"$WORK/mutter.log" 2>&1 &
  MUTTER_PID=$!
  for _ in $(seq 400); do
    alive "$MUTTER_PID" || fail "gnome-shell did not start: $(tail -5 "$WORK/mutter.log")"
    [ -S "$XDG_RUNTIME_DIR/mutter-test" ] && owned org.gnome.Shell && owned org.gnome.Mutter.RemoteDesktop && break
    sleep 0.05
  done
  owned org.gnome.Shell && owned org.gnome.Mutter.RemoteDesktop ||
    fail "gnome-shell did not start its services: $(tail -5 "$WORK/mutter.log")"
  export WAYLAND_DISPLAY=mutter-test
}

# A helper that takes one command a line from a FIFO this shell keeps open until it ends and
# answers each with a line: start_driven NAME FD SCRIPT ARGS... starts it and waits for its
# "ready"; tell NAME FD COMMAND sends a command and waits for its answer.
start_driven() {
  local name=$1 fd=$2 script=$3; shift 3
  mkfifo "$WORK/$name.fifo"
  "$PYTHON" "$HERE/$script" "$@" <"$WORK/$name.fifo" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  PIDS+=($!)
  eval "exec $fd>\"\$WORK/$name.fifo\""
  for _ in $(seq 200); do
    grep -q '^ready' "$WORK/$name.out" && return 0
    grep -q '^error' "$WORK/$name.out" && break
    sleep 0.05
  done
  fail "$script did not start: $(cat "$WORK/$name.out" "$WORK/$name.err")"
}
tell() {
  local name=$1 fd=$2 before; shift 2
  before=$(wc -l <"$WORK/$name.out")
  echo "$*" >&"$fd"
  for _ in $(seq 400); do
    if [ "$(wc -l <"$WORK/$name.out")" -gt "$before" ]; then
      tail -n1 "$WORK/$name.out" | grep -q '^ok' && return 0
      fail "$name $*: $(tail -n1 "$WORK/$name.out") $(tail -3 "$WORK/$name.err")"
    fi
    sleep 0.05
  done
  fail "$name $*: no answer"
}

# Input through mutter's remote desktop (with pictures when given --shots): input key 30,
# input move 10 0, input shot FILE.
start_input() { start_driven input 8 remote_input.py "$@"; }
input() { tell input 8 "$@"; }

# Pictures of the monitor come through PipeWire: its daemon and session manager, started
# before mutter, which connects to them when a screencast starts. False (with the reason)
# when they are not installed.
start_pipewire() {
  local tool
  for tool in pipewire wireplumber gst-launch-1.0 convert compare; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; return 1; }
  done
  gst-inspect-1.0 pipewiresrc >/dev/null 2>&1 || { echo "gstreamer1.0-pipewire is not installed"; return 1; }
  pipewire >"$WORK/pipewire.log" 2>&1 &
  PIDS+=($!)
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break; sleep 0.05; done
  [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] || { echo "pipewire did not start: $(tail -3 "$WORK/pipewire.log")"; return 1; }
  wireplumber >"$WORK/wireplumber.log" 2>&1 &
  PIDS+=($!)
}
# A PNG of the monitor (after start_input --shots).
shot() { input shot "$1"; }
source "$HERE/../support/pictures.sh"
# The number of pixels of a PNG that are not black.
lit_pixels() { convert "$1" -alpha off -fill white +opaque black -format '%[fx:round(mean*w*h)]' info:; }

# An installed copy (cmake --install, whose hack link makes it "installed", as --saver needs).
PREFIX="$WORK/prefix"
install_copy() {
  [ -x "$PREFIX/bin/vortisma" ] && return 0
  cmake --install "$(dirname "$VORTISMA")" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -5 "$WORK/install.log")"
}

NOT_FIRST_RUN='[%General]
AnimationType=0'
put_settings() { printf '%s\n' "${1:-$NOT_FIRST_RUN}" >"$CONF"; }

# Starts a program in the background, its standard error in $WORK/$1.err; sets BG_PID.
start_bg() {
  local name=$1; shift
  "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  BG_PID=$!
  PIDS+=("$BG_PID")
}
