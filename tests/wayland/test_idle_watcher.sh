# The idle watcher (`vortisma --idle`, the installed copy) under sway, which offers KDE's idle
# times: the saver covers every output once the session has been idle for the wait, a key ends
# it and it comes back after the next wait; keys that keep coming keep it away; a second
# watcher leaves it to the first; the setting turned off while it waits keeps the saver away,
# turned on again with another wait applies at once; a saver killed comes back at the next
# idle time; a program holding an idle inhibitor on a visible window keeps it away until it
# lets go; a wait changed while it is on applies at the next wait; SIGTERM ends the watcher
# and its saver with status 0; sway gone ends it with status 1.
# Waits of 2 and 3 seconds keep the test short: the watcher takes fractions of a minute.
INHIBITOR=${2:?path of the idle_inhibitor test program}
source "$(dirname "$0")/lib.sh" "$1"
start_sway
install_copy
BIN="$PREFIX/bin/vortisma"

idle_settings() {   # idle_settings ON MINUTES
  put_settings "$NOT_FIRST_RUN
[Idle]
StartWhenIdle=$1
IdleMinutes=$2"
}
# The same, written as the program's dialogs save it: a new file renamed over the old one.
idle_settings_replaced() {
  local conf=$CONF
  CONF="$conf.new" idle_settings "$@"
  mv "$conf.new" "$conf"
}
MIN3=0.05        # 3 seconds
MIN2=0.0333333   # 2 seconds

# The saver the watcher $1 runs now (its child started with --saver); nothing when none runs.
saver_of() {
  ps -e -o pid=,ppid=,args= | awk -v p="$1" '$2 == p && / --saver$/ { print $1 }'
}
# Whether the watcher runs a saver and it covers every output; prints what is wrong.
saver_covers() {
  [ -n "$(saver_of "$W")" ] || { echo " no saver runs"; return 1; }
  covered
}
# Whether no saver runs and HEADLESS-1 shows the desktop again.
saver_gone() {
  [ -z "$(saver_of "$W")" ] || { echo "the saver $(saver_of "$W") still runs"; return 1; }
  local bg
  shot HEADLESS-1 "$WORK/gone.png" || return 1
  bg=$(bg_pixels "$WORK/gone.png")
  echo "HEADLESS-1 shows $bg background pixels"
  [ "$bg" -gt 0 ]
}
# Waits up to $2 seconds for the watcher's standard error to hold the line "vortisma: $1" $3
# times (default once).
holds_line() { [ "$(grep -cxF -- "vortisma: $1" "$WORK/watcher.err")" -ge "$2" ]; }
said() { eventually "$2" holds_line "$1" "${3:-1}"; }
# Fails when a saver shows up within $1 seconds.
no_saver_for() {
  local end=$(($(now_ms) + $1 * 1000))
  while [ "$(now_ms)" -lt "$end" ]; do
    [ -z "$(saver_of "$W")" ] || fail "$2: a saver started: $(cat "$WORK/watcher.err")"
    sleep 0.2
  done
}
# Ends the saver that runs with a key and waits until the desktop shows again.
end_saver_by_key() {
  KEY_MS=$(now_ms)
  key Escape
  WHY=$(eventually 10 saver_gone) || fail "$1: Escape did not end the saver: $WHY"
}

# --- idle starts it, a key ends it, the next wait brings it back -----------------------------
idle_settings 1 $MIN3
T0=$(now_ms)
start_vortisma watcher "$BIN" --idle
W=$PID
said "the screen saver starts after 3 seconds of idle time (org_kde_kwin_idle)" 10 \
  || fail "the watcher did not say its wait: $(cat "$WORK/watcher.err")"
WHY=$(eventually 15 saver_covers) || fail "no saver covered the screen after the wait:$WHY $(cat "$WORK/watcher.err")"
T=$(($(now_ms) - T0))
[ "$T" -ge 2500 ] || fail "the saver came $T ms after the watcher started, before the 3-second wait"
FIRST=$(saver_of "$W")
pass "idle for the wait: the watcher's saver covers both outputs (after $T ms)"
end_saver_by_key "the first saver"
T0=$KEY_MS
WHY=$(eventually 15 saver_covers) || fail "the saver did not come back after the next wait:$WHY $(cat "$WORK/watcher.err")"
T=$(($(now_ms) - T0))
[ "$T" -ge 2500 ] || fail "the saver came back $T ms after the key, before the 3-second wait"
[ "$(saver_of "$W")" != "$FIRST" ] || fail "the first saver was not the one that ended"
pass "a key ends the saver; it covers the screen again after the next wait ($T ms)"

# --- one watcher per session -------------------------------------------------------------------
start_vortisma second "$BIN" --idle
RC=0
wait_exit "$PID" 10 || RC=$?
[ "$RC" = 0 ] || fail "the second watcher: status $RC (124: still running): $(cat "$WORK/second.err")"
grep -qx "vortisma: an idle watcher already runs in this session" "$WORK/second.err" \
  || fail "the second watcher did not say why it left: $(cat "$WORK/second.err")"
alive "$W" || fail "the first watcher ended when the second came"
pass "a second watcher says one already runs and exits 0"

# --- a saver killed starts again at the next idle time ---------------------------------------
KILLED=$(saver_of "$W")
kill -KILL "$KILLED"
said "the screen saver ended with signal 9 (Killed); it starts again at the next idle time" 10 \
  || fail "the watcher did not say its saver was killed: $(cat "$WORK/watcher.err")"
WHY=$(eventually 15 saver_covers) || fail "no saver after the killed one:$WHY $(cat "$WORK/watcher.err")"
[ "$(saver_of "$W")" != "$KILLED" ] || fail "the killed saver still runs"
pass "a saver killed with SIGKILL: said, and a new one covers the screen at the next idle time"
end_saver_by_key "the saver after the killed one"

# --- typing keeps it away: the wait counts from the last key ---------------------------------
END_TYPING=$(($(now_ms) + 7000))
while [ "$(now_ms)" -lt "$END_TYPING" ]; do
  [ -z "$(saver_of "$W")" ] || fail "a saver started while keys came every second"
  key Shift_L
  LAST_KEY=$(now_ms)
  sleep 0.9
done
WHY=$(eventually 15 saver_covers) || fail "no saver after the typing stopped:$WHY $(cat "$WORK/watcher.err")"
T=$(($(now_ms) - LAST_KEY))
[ "$T" -ge 2500 ] || fail "the saver came $T ms after the last key, before the 3-second wait"
pass "keys every second for 7 s keep the saver away; it comes $T ms after the last one"
end_saver_by_key "the saver after the typing"

# --- the setting turned off while it waits, then on again with another wait ------------------
idle_settings 0 $MIN3
said "starting the screen saver when the session is idle is off (Properties dialog, Edit, Start When Idle)" 10 \
  || fail "the watcher did not take the setting turned off: $(cat "$WORK/watcher.err")"
no_saver_for 10 "the setting off (three waits and more)"
alive "$W" || fail "the watcher ended when the setting was turned off"
pass "the setting turned off while it waits: no saver for three waits"
T0=$(now_ms)
idle_settings_replaced 1 $MIN2
said "the screen saver starts after 2 seconds of idle time (org_kde_kwin_idle)" 10 \
  || fail "the watcher did not take the setting turned on: $(cat "$WORK/watcher.err")"
WHY=$(eventually 15 saver_covers) || fail "no saver after the setting was turned on:$WHY $(cat "$WORK/watcher.err")"
T=$(($(now_ms) - T0))
[ "$T" -ge 1500 ] || fail "the saver came $T ms after the setting, before the 2-second wait"
pass "turned on again with a 2-second wait (the file replaced), the same watcher starts the saver ($T ms)"
end_saver_by_key "the saver after the setting"

# --- a program holding an idle inhibitor keeps it away; its release lets it come ------------
mkdir -p "$WORK/bin"
cp "$INHIBITOR" "$WORK/bin/idle_inhibitor"
chmod 755 "$WORK/bin" "$WORK/bin/idle_inhibitor"
start_user "$WORK/inhibitor.err" "$WORK/bin/idle_inhibitor"
HOLDER=$BG_PID
eventually 10 grep -qx ready "$WORK/stdout.log" || fail "the inhibitor did not start: $(cat "$WORK/inhibitor.err")"
wait_views "$HOLDER" 1 10 || fail "the inhibitor's window does not show: $(cat "$WORK/inhibitor.err")"
[ "$(views_of "$HOLDER" | jq -r .visible)" = true ] || fail "the inhibitor's window is not visible: $(views_of "$HOLDER")"
no_saver_for 7 "an idle inhibitor held (three waits)"
pass "an idle inhibitor held on a visible window: no saver for three waits"
T0=$(now_ms)
kill -KILL "$HOLDER"
wait "$HOLDER" 2>/dev/null || true
WHY=$(eventually 15 saver_covers) || fail "no saver after the inhibitor let go:$WHY $(cat "$WORK/watcher.err")"
T=$(($(now_ms) - T0))
[ "$T" -ge 1500 ] || fail "the saver came $T ms after the inhibitor let go, before the 2-second wait"
pass "the inhibitor gone, the saver comes after the wait ($T ms)"

# --- a longer wait set while it is on applies at the next wait -------------------------------
end_saver_by_key "the saver after the inhibitor"
T0=$(now_ms)
idle_settings 1 $MIN3
said "the screen saver starts after 3 seconds of idle time (org_kde_kwin_idle)" 10 2 \
  || fail "the watcher did not take the longer wait: $(cat "$WORK/watcher.err")"
WHY=$(eventually 15 saver_covers) || fail "no saver after the longer wait:$WHY $(cat "$WORK/watcher.err")"
T=$(($(now_ms) - T0))
[ "$T" -ge 2500 ] || fail "the saver came $T ms after the wait was made 3 seconds"
pass "the wait made 3 seconds while on: the saver comes after the new wait ($T ms)"

# --- SIGTERM ends the watcher and its saver -----------------------------------------------------
SAVER=$(saver_of "$W")
kill -TERM "$W"
RC=0
wait_exit "$W" 10 || RC=$?
[ "$RC" = 0 ] || fail "SIGTERM: the watcher's status is $RC (124: still running): $(cat "$WORK/watcher.err")"
WHY=$(eventually 5 sh -c '! kill -0 "$1" 2>/dev/null' _ "$SAVER") || fail "the saver $SAVER outlived its watcher"
WHY=$(eventually 10 saver_gone) || fail "the desktop does not show after SIGTERM: $WHY"
pass "SIGTERM ends the watcher and its saver, status 0"

# --- sway gone: the watcher ends with one line and status 1 -----------------------------------
: > "$WORK/watcher.err"
start_vortisma watcher "$BIN" --idle
W=$PID
said "the screen saver starts after 3 seconds of idle time (org_kde_kwin_idle)" 10 \
  || fail "a new watcher did not start after the first ended: $(cat "$WORK/watcher.err")"
kill -KILL "$SWAY_PID"
wait "$SWAY_PID" 2>/dev/null || true
RC=0
wait_exit "$W" 10 || RC=$?
[ "$RC" = 1 ] || fail "sway gone: the watcher's status is $RC (124: still running): $(cat "$WORK/watcher.err")"
LAST=$(grep -c . "$WORK/watcher.err")
[ "$LAST" = 2 ] && tail -n1 "$WORK/watcher.err" \
  | grep -qxE "vortisma: the Wayland compositor went away( \([^)]*\))?; the idle watcher ends" \
  || fail "sway gone: the watcher did not end with its one line: $(cat "$WORK/watcher.err")"
pass "sway gone: the watcher ends with its one line and status 1"
