# One interactive copy per user and display: a second start on the same display only raises
# the first; a start on another display runs; the lock and the socket live in
# XDG_RUNTIME_DIR (a private folder without it), go away on SIGTERM and SIGINT, and a stale
# pair from a killed run does not delay the next start.
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_CONFIG_HOME/Mirandel"
printf '[%%General]\nAnimationType=1\n' > "$CONF"   # not a first run: no welcome screen
start_x 640x480x24
FIRST_DISPLAY=$DISPLAY
"$VORTISMA" &
P1=$!
wait_window $P1 10 >/dev/null || fail "the first copy shows no window"
ls "$XDG_RUNTIME_DIR" | grep -q "lock" || fail "no lock in XDG_RUNTIME_DIR: $(ls "$XDG_RUNTIME_DIR")"
ls "$XDG_RUNTIME_DIR" | grep -q "socket" || fail "no socket in XDG_RUNTIME_DIR"

START=$(date +%s%N)
"$VORTISMA" --settings & P2=$!
wait_exit $P2 5 || fail "the second copy on the same display: status $?"
pass "a second start on the same display ends at once ($(( ($(date +%s%N) - START) / 1000000 )) ms)"

# A second display: its own interactive copy runs beside the first.
XVFB1=$XVFB_PID
start_x 640x480x24
"$VORTISMA" & P3=$!
wait_window $P3 10 >/dev/null || fail "a copy on a second display did not start"
alive $P1 || fail "the first copy ended"
pass "an interactive copy on a second display runs beside the first"

kill -TERM $P3
wait_exit $P3 5 || fail "SIGTERM: status $?"
kill -INT $P1
wait_exit $P1 5 || fail "SIGINT: status $?"
LEFT=$(find "$XDG_RUNTIME_DIR" -mindepth 1)
[ -z "$LEFT" ] || fail "left behind: $LEFT"
pass "SIGTERM and SIGINT end them and leave nothing in XDG_RUNTIME_DIR"
[ "$(setting DisplayForm WindowState)" = 2 ] || fail "the placement was not saved on SIGTERM"

# A killed run leaves its lock and socket; the next start must not wait for them.
export DISPLAY=$FIRST_DISPLAY
"$VORTISMA" & P4=$!
wait_window $P4 10 >/dev/null || fail "no window"
kill -KILL $P4; wait $P4 2>/dev/null || true
[ -n "$(find "$XDG_RUNTIME_DIR" -mindepth 1)" ] || fail "the kill left nothing to test with"
START=$(date +%s%N)
"$VORTISMA" & P5=$!
wait_window $P5 10 >/dev/null || fail "a stale lock blocked the next start"
MS=$(( ($(date +%s%N) - START) / 1000000 ))
[ "$MS" -lt 3000 ] || fail "a stale lock delayed the next start by $MS ms"
pass "a stale lock and socket do not block the next start ($MS ms to its window)"
kill $P5; wait_exit $P5 5 || fail "status $?"

# Without XDG_RUNTIME_DIR: a private folder of ours in the temporary directory.
export TMPDIR="$WORK/tmp"; mkdir -p "$TMPDIR"
env -u XDG_RUNTIME_DIR "$VORTISMA" & P6=$!
wait_window $P6 10 >/dev/null || fail "no window without XDG_RUNTIME_DIR"
PRIV="$TMPDIR/vortisma-$(id -u)"
[ -d "$PRIV" ] || fail "no private folder: $(ls -la "$TMPDIR")"
[ "$(stat -c %a "$PRIV")" = 700 ] || fail "the private folder is $(stat -c %a "$PRIV")"
env -u XDG_RUNTIME_DIR "$VORTISMA" & P7=$!
wait_exit $P7 5 || fail "a second start without XDG_RUNTIME_DIR: status $?"
kill $P6; wait_exit $P6 5 || fail "status $?"
pass "without XDG_RUNTIME_DIR the lock lives in a private folder"
kill "$XVFB1" 2>/dev/null || true
