# The screen saver on KWin's layer shell: its overlay surface holds KWin's shortcuts back while
# it has the keyboard, and a window of another program that takes the keyboard (KWin gives a
# new window the focus, over the saver) ends it, as input does. A private headless KWin of
# the script's own, with its own home, runtime and temporary folders, on a bus of its own.
set -euo pipefail
VORTISMA=${1:?path of the vortisma binary}
source "$(dirname "$0")/../support/outcomes.sh"
source "$(dirname "$0")/../support/waiting.sh"
[ -x /usr/bin/kwin_wayland ] || skip "kwin_wayland is not installed"
command -v wev >/dev/null || skip "wev, the other program's window, is not installed"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed"
if [ -z "${KWIN_TEST_BUS:-}" ]; then
  export KWIN_TEST_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi

WORK=$(mktemp -d)
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" TMPDIR="$WORK/tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Mirandel" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[%%General]\nAnimationType=0\n' >"$XDG_CONFIG_HOME/Mirandel/MRDL_Vortisma.conf"
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE
PIDS=()
cleanup() {
  set +e
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
  sleep 0.2
  for p in "${PIDS[@]}"; do kill -KILL "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
# Waits up to $2 seconds for a line matching $1 in the file $3.
wait_line() {
  for _ in $(seq $(($2 * 10))); do grep -q "$1" "$3" && return 0; sleep 0.1; done
  return 1
}

# /usr/bin/kwin_wayland carries a file capability a container refuses: a plain copy runs.
cp /usr/bin/kwin_wayland "$WORK/kwin_wayland"
KWIN_COMPOSE=Q "$WORK/kwin_wayland" --virtual --socket kwin-test --width 1280 --height 720 \
  --no-lockscreen --no-global-shortcuts --no-kactivities >"$WORK/kwin.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/kwin-test" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/kwin-test" ] || fail "KWin did not start: $(tail -3 "$WORK/kwin.log")"
export WAYLAND_DISPLAY=kwin-test QT_QPA_PLATFORM=wayland
# An installed copy (its hack link makes it one, as --saver needs).
cmake --install "$(dirname "$VORTISMA")" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -3 "$WORK/install.log")"

# Under the sanitizers this saver is checked for memory errors and undefined behaviour but not
# for leaks: once another client has taken the keyboard from it, Qt's Wayland client leaves 14
# proxies it made at its start (1120 bytes, allocated in QWaylandDisplay::initialize) at exit,
# with no caller of ours; a saver ended by a key (the other tests) leaves none.
SAVER_ASAN=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
ASAN_OPTIONS=$SAVER_ASAN WAYLAND_DEBUG=1 "$WORK/prefix/bin/vortisma" --saver >/dev/null 2>"$WORK/saver.err" &
SAVER=$!
PIDS+=("$SAVER")
wait_line 'zwp_keyboard_shortcuts_inhibitor_v1@[0-9]*\.active()' 15 "$WORK/saver.err" ||
  fail "the saver's shortcut inhibitor never became active: $(grep -v '^\[' "$WORK/saver.err" | tail -3)"
wait_line 'wl_keyboard@[0-9]*\.enter' 10 "$WORK/saver.err" || fail "the saver's surface never got the keyboard"
pass "the saver's layer surface has the keyboard and holds KWin's shortcuts back"
sleep 1
alive "$SAVER" || fail "the saver ended by itself: $(grep -v '^\[' "$WORK/saver.err" | tail -3)"

WAYLAND_DEBUG=1 wev >/dev/null 2>"$WORK/wev.err" &
PIDS+=($!)
wait_line 'wl_keyboard@[0-9]*\.enter' 10 "$WORK/wev.err" || fail "wev's window got no keyboard"
for _ in $(seq 100); do alive "$SAVER" || break; sleep 0.1; done
alive "$SAVER" && fail "the saver did not end when another window took the keyboard"
RC=0; wait "$SAVER" || RC=$?
[ "$RC" = 0 ] || fail "the saver ended with status $RC: $(grep -v "^\[" "$WORK/saver.err" | tail -30)"
pass "another window that takes the keyboard ends the saver"
