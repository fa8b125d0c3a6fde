# The launchers of lockers other than xscreensaver start the installed copy as the saver:
# xautolock through /bin/sh on -locknow, with standard output and error closed; xss-lock
# directly, on the X screen-saver extension's activation. Each time the saver fills the screen
# with galaxies, holds /dev/null where the launcher left a descriptor closed, and ends by
# itself on the user's input while the launcher runs on. As root the launchers run as the
# unprivileged user nobody, each on an X server of its own.
source "$(dirname "$0")/lib.sh"
BUILD=$(dirname "$VORTISMA")
chmod 755 "$WORK"
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"
SAVER="$PREFIX/bin/vortisma"
unprivileged
# The launchers' own processes, and the savers they start, ended however the test ends.
STRAYS=
trap 'kill $STRAYS 2>/dev/null || true; cleanup' EXIT

# A session of the user: home with settings of someone who has run the program before (no
# welcome screen), runtime folder, session bus, X server.
new_session() {
  local name=$1
  U_HOME="$WORK/$name/home"
  U_RUNTIME="$WORK/$name/runtime"
  mkdir -p "$U_HOME/.config/Mirandel" "$U_RUNTIME" "$WORK/$name/tmp"
  printf '[%%General]\nAnimationType=1\n' > "$U_HOME/.config/Mirandel/MRDL_Vortisma.conf"
  chmod 700 "$U_RUNTIME"
  [ "$RUN_UID" = "$(id -u)" ] || chown -R "$RUN_UID:$RUN_UID" "$WORK/$name"
  U_BUS="$WORK/$name/bus"
  start_x 640x480x24
  spawn_user dbus-daemon --session --nofork --address="unix:path=$U_BUS" >/dev/null 2>&1
  for _ in $(seq 50); do [ -S "$U_BUS" ] && break; sleep 0.1; done
  [ -S "$U_BUS" ] || fail "no session bus for $name"
}
# A command of the user in the session's environment (further VAR=value may come first).
as_user() {
  "${AS[@]}" env -i HOME="$U_HOME" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$U_RUNTIME" TMPDIR="${U_RUNTIME%/runtime}/tmp" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$U_BUS" "$@"
}
# The same in the background, with the standard input given (not the /dev/null of a job),
# the job's pid (in $!) that of the program itself, which the clean-up ends.
spawn_user() {
  "${AS[@]}" env -i HOME="$U_HOME" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$U_RUNTIME" TMPDIR="${U_RUNTIME%/runtime}/tmp" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$U_BUS" "$@" <&0 &
  STRAYS+=" $!"
}

# Runs $trigger until the saver runs (up to 10 s; a launcher only listens once it is set
# up); sets SAVER_PID.
await_saver() {
  local trigger=$1
  SAVER_PID=
  for _ in $(seq 10); do
    as_user $trigger >/dev/null 2>&1 || true
    for _ in $(seq 10); do
      SAVER_PID=$(pgrep -u "$RUN_UID" -f "^$SAVER --saver\$" || true)
      [ -n "$SAVER_PID" ] && { STRAYS+=" $SAVER_PID"; return 0; }
      sleep 0.1
    done
  done
  return 1
}
# The saver's window covers the screen and shows galaxies; it has parked the pointer over a
# second ago, so that it takes a movement from now on as the user's.
covers() { [ "$(xdotool getwindowgeometry "$1" | grep -o '[0-9]*x[0-9]*$')" = 640x480 ]; }
check_shows() {
  local who=$1 id
  id=$(wait_window "$SAVER_PID" 10) || fail "$who: the saver shows no window"
  eventually 10 covers "$id" ||
    fail "$who: the saver's window does not cover the screen: $(xdotool getwindowgeometry "$id")"
  wait_parked "$id" || fail "$who: the saver did not park the pointer: $(xdotool getmouselocation)"
  LIT=$(wait_lit root 300) || fail "$who: the screen shows only $LIT lit pixels"
  after_park 1300
}
# Where the process $2 holds no descriptor 0, 1 or 2, the saver holds /dev/null; where it
# holds one, the saver holds the same (for descriptor 0, $3 when the launcher gives its
# children that instead).
check_descriptors() {
  local who=$1 parent=$2 stdin=${3:-} fd theirs ours seen=
  for fd in 0 1 2; do
    theirs=$(readlink "/proc/$parent/fd/$fd" || true)
    [ "$fd" != 0 ] || [ -z "$stdin" ] || theirs=$stdin
    ours=$(readlink "/proc/$SAVER_PID/fd/$fd" || true)
    if [ -z "$theirs" ]; then
      [ "$ours" = /dev/null ] || fail "$who closed descriptor $fd; the saver holds '$ours' there"
      seen+=" $fd:closed"
    else
      [ "$ours" = "$theirs" ] || fail "$who gave '$theirs' as descriptor $fd; the saver holds '$ours'"
      seen+=" $fd:${theirs##*/}"
    fi
  done
  DESCRIPTORS=$seen
}
# The saver ends by itself within 5 s; the launcher still runs.
check_ends() {
  local who=$1 launcher=$2 state=
  for _ in $(seq 100); do
    state=$(ps -o stat= -p "$SAVER_PID" 2>/dev/null || true)
    case "$state" in ""|Z*) break ;; esac
    sleep 0.05
  done
  case "$state" in ""|Z*) ;; *) fail "$who: the saver still runs after the input" ;; esac
  alive "$launcher" || fail "$who: the launcher ended with the saver"
}

# --- xautolock -------------------------------------------------------------------------------
# Started with standard input from a file; it closes standard output and error itself.
new_session xautolock
echo "input" > "$WORK/launcher.in"
spawn_user xautolock -time 1 -locker "$SAVER --saver" <"$WORK/launcher.in" >"$WORK/xautolock.log" 2>&1
XAUTOLOCK=$!
await_saver "xautolock -locknow" || fail "xautolock -locknow started no saver: $(cat "$WORK/xautolock.log")"
SHELL_PID=$(ps -o ppid= -p "$SAVER_PID" | tr -d ' ')
check_shows xautolock
check_descriptors xautolock "$SHELL_PID"
xdotool mousemove 10 10; sleep 0.2; xdotool mousemove 200 200
check_ends xautolock "$XAUTOLOCK"
pass "xautolock: the saver ($(ps -o comm= -p "$SHELL_PID" 2>/dev/null || echo shell) its parent) showed $LIT pixels, descriptors$DESCRIPTORS, ended on a mouse movement"
kill $XAUTOLOCK; wait $XAUTOLOCK 2>/dev/null || true
kill "$XVFB_PID"

# --- xss-lock --------------------------------------------------------------------------------
# xss-lock asks the login manager for its session and tells it the locked and idle hints;
# without one it aborts as it starts the locker. A stand-in on a private system bus answers.
if [ ! -x /usr/bin/python3 ] || ! /usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null; then
  leave_out "python3-gi is not installed: xss-lock, which needs a login manager"
  end_test
fi
new_session xss-lock
cat > "$WORK/logind.py" <<'PY'
# Answers what xss-lock asks of systemd-logind on the bus given, logging each call.
import sys
from gi.repository import Gio, GLib
log = open(sys.argv[2], "a", buffering=1)
node = Gio.DBusNodeInfo.new_for_xml("""<node>
 <interface name="org.freedesktop.login1.Manager">
  <method name="GetSessionByPID"><arg type="u" direction="in"/><arg type="o" direction="out"/></method>
  <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
  <signal name="PrepareForSleep"><arg type="b"/></signal>
 </interface>
 <interface name="org.freedesktop.login1.Session">
  <method name="SetIdleHint"><arg type="b" direction="in"/></method>
  <method name="SetLockedHint"><arg type="b" direction="in"/></method>
  <signal name="Lock"/><signal name="Unlock"/>
 </interface></node>""")
session = "/org/freedesktop/login1/session/test"
def call(conn, sender, path, interface, method, args, invocation):
    log.write("%s%s\n" % (method, args))
    invocation.return_value(GLib.Variant("(o)", (session,)) if method.startswith("GetSession") else None)
def owned(conn, name):
    conn.register_object("/org/freedesktop/login1", node.interfaces[0], call, None, None)
    conn.register_object(session, node.interfaces[1], call, None, None)
    log.write("ready\n")
bus = Gio.DBusConnection.new_for_address_sync(sys.argv[1],
    Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
Gio.bus_own_name_on_connection(bus, "org.freedesktop.login1", Gio.BusNameOwnerFlags.NONE, owned, None)
GLib.MainLoop().run()
PY
chmod 644 "$WORK/logind.py"
LOGIND_LOG="$WORK/xss-lock/logind.log"
spawn_user /usr/bin/python3 "$WORK/logind.py" "unix:path=$U_BUS" "$LOGIND_LOG" 2>"$WORK/logind.err"
for _ in $(seq 50); do grep -q ready "$LOGIND_LOG" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$LOGIND_LOG" 2>/dev/null || fail "the login manager's stand-in did not start: $(cat "$WORK/logind.err")"
spawn_user DBUS_SYSTEM_BUS_ADDRESS="unix:path=$U_BUS" xss-lock -v --ignore-sleep -- "$SAVER" --saver \
  <"$WORK/launcher.in" >"$WORK/xss-lock.log" 2>&1
XSS_LOCK=$!
# xss-lock aborts (an assertion) when it starts its locker before it has a proxy of its
# session, which it makes after the login manager told it which: the test waits for that
# answer, then gives it a moment to make the proxy (which it tells no one).
eventually 10 grep -q "GetSessionByPID" "$LOGIND_LOG" ||
  fail "xss-lock did not ask the login manager for its session: $(cat "$WORK/xss-lock.log")"
sleep 0.5
# It has registered as the screen saver once the root window names its id.
for _ in $(seq 50); do xprop -root _MIT_SCREEN_SAVER_ID 2>/dev/null | grep -q '#' && break; sleep 0.1; done
await_saver "xset s activate" || fail "xset s activate started no saver: $(cat "$WORK/xss-lock.log")"
[ "$(ps -o ppid= -p "$SAVER_PID" | tr -d ' ')" = "$XSS_LOCK" ] || fail "xss-lock's saver is not its child"
check_shows xss-lock
check_descriptors xss-lock "$XSS_LOCK" /dev/null   # glib starts children on /dev/null
id=$(wait_window "$SAVER_PID" 2)
press "$id" space
check_ends xss-lock "$XSS_LOCK"
# xss-lock reports how its locker ended when it has reaped it, as it clears the locked hint;
# a moment more for the report.
grep -q "SetLockedHint(true,)" "$LOGIND_LOG" || fail "xss-lock did not start its locker as a lock: $(cat "$LOGIND_LOG")"
eventually 10 grep -q "SetLockedHint(false,)" "$LOGIND_LOG" ||
  fail "xss-lock did not clear the locked hint after its locker: $(cat "$LOGIND_LOG")"
sleep 0.3
! grep -q "locker exited abnormally" "$WORK/xss-lock.log" || fail "the saver ended badly: $(cat "$WORK/xss-lock.log")"
pass "xss-lock: the saver showed $LIT pixels, descriptors$DESCRIPTORS, ended on a key with status 0"
kill $XSS_LOCK; wait $XSS_LOCK 2>/dev/null || true
