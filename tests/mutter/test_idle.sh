# The idle watcher under GNOME's compositor, which tells idle times only on the session bus
# (org.gnome.Mutter.IdleMonitor), with a wait of 3 s: a program holding GNOME's session
# inhibitor keeps the saver away, and after its release the wait counts from then; input ends
# the saver and it comes again after the next wait; the session manager leaving lets go of its
# inhibitor; mutter gone, the watcher ends with status 1 and one line. GNOME's session manager
# is a stand-in (gnome-session cannot run here).
source "$(dirname "$0")/lib.sh" "$@"

start_mutter
start_input
install_copy
start_driven session 9 fake_session_manager.py
tell session 9 hold
WAIT_MS=3000
put_settings "$NOT_FIRST_RUN
[Idle]
StartWhenIdle=1
IdleMinutes=0.05"

start_bg watcher "$PREFIX/bin/vortisma" --idle
WATCHER=$BG_PID
LOG="$WORK/watcher.err"

# The saver the watcher started, while it runs.
saver_pid() { ps -o pid= --ppid "$WATCHER" | tr -d ' '; }
saver_runs() { [ -n "$(saver_pid)" ] || { echo "no saver"; return 1; }; }
saver_gone() { [ -z "$(saver_pid)" ] || { echo "saver $(saver_pid) runs"; return 1; }; }
# Ends the saver by input ("key 30", "move 30 0"), sent again each second until it has ended
# (a saver just started may not show yet, and it measures motion from where it first sees the
# pointer); ENDED is when the last input was sent.
end_saver() {
  for _ in 1 2 3 4 5 6 7 8; do
    input "$@"
    ENDED=$(now_ms)
    eventually 1 saver_gone >/dev/null && return 0
  done
  fail "input ($*) did not end the saver"
}
watcher_lines() { grep -v '^\[\|^qt\.\|^Qt' "$LOG" || true; }

eventually 10 grep -q 'after 3 seconds\|3 s' "$LOG" >/dev/null ||
  fail "the watcher did not say its wait: $(watcher_lines)"
grep -q 'org.gnome.Mutter.IdleMonitor' "$LOG" || fail "the watcher does not use GNOME's idle monitor: $(watcher_lines)"

# Held: two waits and more of idle time, and no saver.
sleep $((2 * WAIT_MS / 1000 + 1))
alive "$WATCHER" || fail "the watcher ended: $(watcher_lines)"
saver_gone >/dev/null || fail "the saver started while GNOME's session inhibitor was held"
pass "GNOME's session inhibitor held keeps the saver away"

# Released after a long idle time: the wait counts from the release, not from the last input
# before it (no saver at once); input during that wait puts it off: the saver comes a wait
# after the input.
tell session 9 release
sleep 1
saver_gone >/dev/null || fail "the saver started at once when the inhibitor let go"
input key 30
TYPED=$(now_ms)
eventually 8 saver_runs >/dev/null || fail "no saver a wait after the input: $(watcher_lines)"
AFTER=$(($(now_ms) - TYPED))
[ "$AFTER" -ge $((WAIT_MS - 500)) ] ||
  fail "the saver started $AFTER ms after the input, before its wait of $WAIT_MS ms"
pass "released, no saver at once; input put it off to a wait after it ($AFTER ms)"

# Input ends it; it starts again a wait after that input.
FIRST=$(saver_pid)
end_saver key 30
eventually 10 saver_runs >/dev/null || fail "no saver after the next wait: $(watcher_lines)"
AGAIN=$(($(now_ms) - ENDED))
[ "$(saver_pid)" != "$FIRST" ] || fail "the same saver runs"
[ "$AGAIN" -ge $((WAIT_MS - 500)) ] || fail "the saver started again $AGAIN ms after input, within its wait"
pass "input ends the saver, and it starts again a wait later ($AGAIN ms)"

# mutter goes: the watcher ends with status 1 and says why in one line.
end_saver move 30 0
pass "motion ends the saver"

# The session manager leaving the bus while it holds an inhibitor lets go of it.
tell session 9 hold
sleep $((WAIT_MS / 1000 + 1))
saver_gone >/dev/null || fail "the saver started while GNOME's session inhibitor was held again"
tell session 9 quit
LEFT=$(now_ms)
eventually 8 saver_runs >/dev/null || fail "no saver after the session manager left: $(watcher_lines)"
AFTER=$(($(now_ms) - LEFT))
[ "$AFTER" -ge $((WAIT_MS - 500)) ] || fail "the saver started $AFTER ms after the session manager left"
pass "the session manager gone, its inhibitor no longer holds ($AFTER ms)"
end_saver key 30
BEFORE=$(watcher_lines | wc -l)
kill "$MUTTER_PID"
RC=0; wait_exit "$WATCHER" 10 || RC=$?
[ "$RC" = 1 ] || fail "the watcher's status was $RC with mutter gone: $(watcher_lines | tail -3)"
NEW=$(watcher_lines | tail -n +$((BEFORE + 1)))
[ "$(printf '%s\n' "$NEW" | grep -c .)" = 1 ] || fail "the watcher said more than one line at the end: $NEW"
printf '%s\n' "$NEW" | grep -q 'went away' || fail "the watcher's last line does not say what went: $NEW"
pass "mutter gone, the watcher ends with status 1: $NEW"
