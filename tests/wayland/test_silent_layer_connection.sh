# The screen saver's own connection for its layer surfaces, made after Qt's, to a compositor
# that answered the first connections and now says nothing: the saver does not wait for it for
# ever. It gives up on the layer surfaces within a few seconds and covers the outputs with
# full-screen windows, as where the compositor has no layer shell; a termination signal while
# it waits ends it at once. A compositor that is slow but answers is waited for.
source "$(dirname "$0")/lib.sh"
PYTHON=/usr/bin/python3   # the sway user's, not a root-only shim in front of it
[ -x "$PYTHON" ] || PYTHON=$(command -v python3) || { echo "skipped: python3 is not installed"; exit 77; }
start_sway
install_copy
SAVER="$PREFIX/bin/vortisma"
put_settings

# start_relay NAME [PASSED [DELAY]]: a socket NAME between the program and sway, for one run:
# its first PASSED connections (default 2: the check that the compositor answers, and Qt's)
# pass through, the next ones get no answer; with DELAY, the first answer on each connection
# passed comes DELAY seconds late. Sets RELAY (the name), RELAY_LOG and RELAY_PID (sway sees
# the windows made through the relay as the relay's).
cp "$(dirname "$0")/silent_relay.py" "$WORK/silent_relay.py"
chmod 644 "$WORK/silent_relay.py"
start_relay() {
  RELAY=$1
  RELAY_LOG="$WORK/$1.log"
  : > "$RELAY_LOG"
  if [ "$(id -u)" = 0 ]; then chown 65534:65534 "$RELAY_LOG"; fi
  start_user "$WORK/$1.err" "$PYTHON" "$WORK/silent_relay.py" "$XDG_RUNTIME_DIR/$RELAY" \
    "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "${2:-2}" "$RELAY_LOG" "${3:-0}"
  RELAY_PID=$BG_PID
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$RELAY" ] && return 0
    sleep 0.05
  done
  fail "the relay did not start: $(cat "$WORK/$1.err")"
}
# Whether the program has made a connection past Qt's.
past_qt() { grep -q '^silent' "$RELAY_LOG"; }


# --- the saver gives up on its layer surfaces and covers the outputs with windows ------------
start_relay wayland-relay-1
t0=$(now_ms)
start_vortisma saver env WAYLAND_DISPLAY=$RELAY "$SAVER" --saver
wait_views "$RELAY_PID" "$SWAY_OUTPUTS" 20 ||
  fail "the saver made $(views_of "$RELAY_PID" | wc -l) windows, not $SWAY_OUTPUTS: $(cat "$WORK/saver.err")"
took=$(($(now_ms) - t0))
past_qt || fail "the saver made no connection past Qt's: $(cat "$RELAY_LOG")"
WHY=$(eventually 10 covered) || fail "the saver's windows do not cover the outputs:$WHY"
pass "with its own connection unanswered the saver covers every output with windows, after $took ms"
key Escape
RC=0
wait_exit "$PID" || RC=$?
[ "$RC" = 0 ] || fail "Escape: status $RC (124: still running)"
[ -z "$(runtime_files)" ] || fail "the saver left $(runtime_files)"
pass "a key ends it"

# --- a termination signal during the wait ends it -------------------------------------------
start_relay wayland-relay-2
start_vortisma saver-term env WAYLAND_DISPLAY=$RELAY "$SAVER" --saver
eventually 15 past_qt || fail "the saver made no connection past Qt's: $(cat "$RELAY_LOG")"
sleep 0.3   # well inside the wait for the answer
alive "$PID" || fail "the saver ended before the signal: $(cat "$WORK/saver-term.err")"
t0=$(now_ms)
kill -TERM "$PID"
RC=0
wait_exit "$PID" 5 || RC=$?
MS=$(($(now_ms) - t0))
[ "$RC" != 124 ] || fail "the saver did not end within 5 s of SIGTERM while it waited for its connection"
[ "$RC" = 0 ] || fail "SIGTERM while the saver waits for its connection: status $RC, not 0"
[ "$MS" -le "$TERM_LIMIT_MS" ] || fail "SIGTERM while the saver waits for its connection took $MS ms"
pass "SIGTERM while the saver waits for its own connection ends it in $MS ms, status 0"

# --- a compositor slow to answer (2 s for the first answer on each connection) is waited for:
# the saver draws on its layer surfaces ---------------------------------------------------------
start_relay wayland-relay-3 99 2
t0=$(now_ms)
start_vortisma saver-slow env WAYLAND_DISPLAY=$RELAY "$SAVER" --saver
WHY=$(eventually 30 covered) || fail "the saver does not cover the outputs of a slow compositor:$WHY $(cat "$WORK/saver-slow.err")"
took=$(($(now_ms) - t0))
[ "$(grep -c '^passed' "$RELAY_LOG")" -ge 3 ] || fail "the saver made no connection of its own: $(cat "$RELAY_LOG")"
[ -z "$(views_of "$RELAY_PID")" ] || fail "the saver made windows, not layer surfaces: $(views_of "$RELAY_PID")"
key Escape
RC=0
wait_exit "$PID" || RC=$?
[ "$RC" = 0 ] || fail "Escape: status $RC (124: still running)"
pass "a compositor 2 s slow to answer gets layer surfaces, covered after $took ms"
