# A Wayland socket that accepts connections but never answers (a hung compositor, or some other
# listener under that name): the program does not wait for it for ever. Without an X display it
# says in one line which compositor it waited for and ends with status 1; with one it runs on
# X11; a termination signal during the wait ends it at once, with status 0.
source "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null || { echo "skipped: python3 is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "skipped: xdotool is not installed"; exit 77; }
start_x 800x600x24
X_DISPLAY=$DISPLAY
unset DISPLAY
mkdir -p "$(dirname "$CONF")"
printf '[%%General]\nAnimationType=0\n' > "$CONF"   # no welcome screen

# The silent compositor: accepts every connection, keeps it open, reads and writes nothing, and
# writes a line into its log for each connection it accepted.
SILENT=wayland-silent
LISTENER_LOG="$WORK/accepted"
: > "$LISTENER_LOG"
python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
s.listen(16)
print("listening", flush=True)
held = []
with open(sys.argv[2], "a") as log:
    while True:
        c, _ = s.accept()
        held.append(c)
        log.write("accepted\n")
        log.flush()
' "$XDG_RUNTIME_DIR/$SILENT" "$LISTENER_LOG" > "$WORK/listener.out" 2>&1 &
for _ in $(seq 100); do
  grep -q listening "$WORK/listener.out" 2>/dev/null && break
  sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$SILENT" ] || fail "the silent listener did not start: $(cat "$WORK/listener.out")"
accepted() { grep -c accepted "$LISTENER_LOG" || true; }

# The longest the program may take to give up on the compositor and end: its wait for the
# answer (5 s) and its own start, with room for a loaded machine.
GIVE_UP_MS=12000

# --- no X display, or Wayland asked for by name: one line naming the socket, status 1 ---------
# Each case: the environment given on top of WAYLAND_DISPLAY | the command line.
while IFS='|' read -r envs args; do
  before=$(accepted)
  t0=$(now_ms)
  rc=0
  env WAYLAND_DISPLAY=$SILENT $envs timeout 30 "$VORTISMA" $args >"$WORK/out" 2>"$WORK/err" || rc=$?
  took=$(($(now_ms) - t0))
  what="'vortisma $args' with ${envs:-no DISPLAY}"
  [ "$rc" != 124 ] || fail "$what still waited for the silent compositor after 30 s"
  [ "$rc" = 1 ] || fail "$what ended with status $rc, not 1: $(cat "$WORK/err")"
  [ "$took" -le "$GIVE_UP_MS" ] || fail "$what took $took ms to give up"
  [ "$(accepted)" -gt "$before" ] || fail "$what never connected to the silent compositor"
  lines=$(grep -c '' "$WORK/err" || true)
  [ "$lines" = 1 ] || fail "$what printed $lines lines on standard error, not one: $(cat "$WORK/err")"
  grep -q "$SILENT" "$WORK/err" || fail "$what does not name the compositor: $(cat "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "$what wrote on standard output: $(cat "$WORK/out")"
  [ -z "$(ls -d "$XDG_RUNTIME_DIR"/vortisma-* 2>/dev/null)" ] || fail "$what left files in the runtime folder"
  pass "$what: status 1 after $took ms: $(cat "$WORK/err")"
done <<CASES
|
|--saver
DISPLAY=$X_DISPLAY QT_QPA_PLATFORM=wayland|
DISPLAY=$X_DISPLAY QT_QPA_PLATFORM=wayland|--saver
CASES

# --- a termination signal during the wait ends the program at once, with status 0 ----------
for args in "" "--saver"; do
  before=$(accepted)
  env WAYLAND_DISPLAY=$SILENT "$VORTISMA" $args >"$WORK/out" 2>"$WORK/err" &
  PID=$!
  waiting() { [ "$(accepted)" -gt "$before" ]; }
  eventually 10 waiting || fail "'vortisma $args' never connected to the silent compositor"
  sleep 0.3   # well inside the wait for the answer
  alive $PID || fail "'vortisma $args' ended before the signal: $(cat "$WORK/err")"
  t0=$(now_ms)
  kill -TERM $PID
  rc=0
  wait_exit $PID 5 || rc=$?
  took=$(($(now_ms) - t0))
  [ "$rc" != 124 ] || fail "'vortisma $args' did not end within 5 s of SIGTERM"
  [ "$rc" = 0 ] || fail "SIGTERM during the wait ended 'vortisma $args' with status $rc, not 0"
  [ "$took" -le 1000 ] || fail "'vortisma $args' took $took ms to end on SIGTERM"
  [ ! -s "$WORK/err" ] || fail "'vortisma $args' ended on SIGTERM with a message: $(cat "$WORK/err")"
  pass "SIGTERM while 'vortisma $args' waits for the compositor: status 0 after $took ms"
done

# --- with an X display the program runs on X11 -----------------------------------------------
export DISPLAY=$X_DISPLAY
for args in "" "--saver"; do
  env WAYLAND_DISPLAY=$SILENT "$VORTISMA" $args >"$WORK/out" 2>"$WORK/err" &
  PID=$!
  WIN=$(wait_window $PID 20) || fail "'vortisma $args' showed no X11 window: $(cat "$WORK/err")"
  LIT=$(wait_lit "$WIN" 50 10 800x560+0+0) || fail "'vortisma $args' drew nothing on X11: $LIT lit pixels"
  wait_moving "$WIN" || fail "'vortisma $args' on X11 stood still"
  kill -TERM $PID
  rc=0
  wait_exit $PID 5 || rc=$?
  [ "$rc" = 0 ] || fail "'vortisma $args' on X11 ended with status $rc on SIGTERM"
  pass "'vortisma $args' with a silent compositor and an X display runs on X11 ($LIT lit pixels)"
done
