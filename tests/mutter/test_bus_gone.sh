# The idle watcher on GNOME when the session bus itself goes (the session ends under it): it
# ends with status 1 and says so in one line.
source "$(dirname "$0")/lib.sh" "$@"

start_mutter
install_copy
put_settings "$NOT_FIRST_RUN
[Idle]
StartWhenIdle=1
IdleMinutes=5"
start_bg watcher "$PREFIX/bin/vortisma" --idle
WATCHER=$BG_PID
eventually 10 grep -q 'org.gnome.Mutter.IdleMonitor' "$WORK/watcher.err" ||
  fail "the watcher does not wait on GNOME's idle monitor: $(cat "$WORK/watcher.err")"
BEFORE=$(wc -l <"$WORK/watcher.err")

# The bus daemon is dbus-run-session's child, this script's sibling.
DAEMON=$(ps -o pid=,comm= --ppid "$PPID" | awk '$2 == "dbus-daemon" { print $1 }')
[ -n "$DAEMON" ] || fail "no session bus daemon found beside the script"
kill "$DAEMON"
RC=0; wait_exit "$WATCHER" 10 || RC=$?
[ "$RC" = 1 ] || fail "the watcher's status was $RC with the bus gone: $(tail -3 "$WORK/watcher.err")"
NEW=$(tail -n +$((BEFORE + 1)) "$WORK/watcher.err")
[ "$(printf '%s\n' "$NEW" | grep -c .)" = 1 ] || fail "the watcher said other than one line at the end: $NEW"
printf '%s\n' "$NEW" | grep -q 'session bus' || fail "the watcher's last line does not say the bus went: $NEW"
pass "the bus gone, the watcher ends with status 1: $NEW"
