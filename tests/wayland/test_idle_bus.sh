# The idle watcher on a session bus of the test's own, under headless sway: it offers
# org.freedesktop.ScreenSaver, and a player's Inhibit keeps the saver away over several waits;
# UnInhibit lets it come after the wait from then, and so does a player that ends without
# UnInhibit. The bus killed, the watcher ends with status 1 and one line.
source "$(dirname "$0")/lib.sh"
POINTER_TOOL=   # keys are input enough here
SWAY_OUTPUTS=1
for tool in dbus-daemon gdbus; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
/usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null || skip "python3-gi is not installed"
install_copy
start_sway

# The bus: nothing on it starts on demand, so that only the programs of this test are there.
cat > "$WORK/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$XDG_RUNTIME_DIR/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
chmod 644 "$WORK/bus.conf"
start_user "$WORK/bus.err" dbus-daemon --config-file="$WORK/bus.conf" --nofork --nopidfile
BUS_PID=$BG_PID
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
bus_up() { as_user gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
             --method org.freedesktop.DBus.GetId >/dev/null 2>&1; }
eventually 10 bus_up || fail "the test's bus did not start: $(cat "$WORK/bus.err")"

# A player: holds the screen awake while it plays, on a connection of its own that lasts as
# long as it runs. It reads "inhibit" and "uninhibit" from its FIFO and writes what the
# service answered to its log.
cat > "$WORK/player.py" <<'PY'
import sys
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
log = open(sys.argv[1], "a")
cookies = []
def call(method, args):
    return bus.call_sync("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                         "org.freedesktop.ScreenSaver", method, args, None,
                         Gio.DBusCallFlags.NONE, 5000, None)
while True:
    word = sys.stdin.readline().strip()
    if word == "inhibit":
        cookies.append(call("Inhibit", GLib.Variant("(ss)", ("test player", "playing a video"))).unpack()[0])
        print("inhibited", cookies[-1], file=log, flush=True)
    elif word == "uninhibit":
        call("UnInhibit", GLib.Variant("(u)", (cookies.pop(),)))
        print("released", file=log, flush=True)
    elif word == "":
        break
PY
chmod 644 "$WORK/player.py"
# start_player NAME: a player whose FIFO this shell holds open on fd $2. Sets PLAYER_PID.
start_player() {
  local name=$1 fd=$2
  mkfifo -m 666 "$WORK/$name.fifo"
  : > "$WORK/$name.log"; chmod 666 "$WORK/$name.log"
  start_user "$WORK/$name.err" sh -c 'exec /usr/bin/python3 "$0" "$1" < "$2"' \
    "$WORK/player.py" "$WORK/$name.log" "$WORK/$name.fifo"
  PLAYER_PID=$BG_PID
  eval "exec $fd>\"\$WORK/\$name.fifo\""
}
# tell NAME WORD LINE: sends the player a word and waits until its log shows the answer.
tell() {
  local name=$1 fd=$2 word=$3 answer=$4
  echo "$word" >&"$fd"
  eventually 10 grep -q "$answer" "$WORK/$name.log" ||
    fail "the player got no answer to $word: $(cat "$WORK/$name.err" "$WORK/$name.log")"
}

# The watcher starts with the setting off, so that the first player holds on before any wait.
put_settings "$NOT_FIRST_RUN
[Idle]
StartWhenIdle=0"
start_user "$WORK/idle.err" "$PREFIX/bin/vortisma" --idle
WATCHER=$BG_PID
name_owned() {
  as_user gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.freedesktop.ScreenSaver | grep -q true
}
eventually 10 name_owned || fail "the watcher does not offer org.freedesktop.ScreenSaver: $(cat "$WORK/idle.err")"
pass "the watcher owns org.freedesktop.ScreenSaver on the session bus"

# The saver the watcher started, if one runs.
saver_pid() { pgrep -P "$WATCHER" -f -- '--saver' || true; }
saver_shows() {
  [ -n "$(saver_pid)" ] || { echo "no saver runs"; return 1; }
  covered
}
no_saver_for() {
  local secs=$1 end
  end=$(($(now_ms) + secs * 1000))
  while [ "$(now_ms)" -lt "$end" ]; do
    [ -z "$(saver_pid)" ] || return 1
    sleep 0.2
  done
}
wait_lines() { grep -c . "$WORK/idle.err" || true; }

start_player video 5
tell video 5 inhibit inhibited
put_settings "$NOT_FIRST_RUN
[Idle]
StartWhenIdle=1
IdleMinutes=0.05"
eventually 10 grep -q "starts after 3 seconds" "$WORK/idle.err" ||
  fail "the watcher did not take the new wait: $(cat "$WORK/idle.err")"
# Several waits of 3 s, a key between them beginning the next.
for wait in 1 2 3; do
  no_saver_for 4 || fail "the saver started in wait $wait while a player held the screen awake"
  key Shift_L
done
pass "a player's Inhibit kept the saver away over 3 waits"

tell video 5 uninhibit released
RELEASED=$(now_ms)
no_saver_for 1 || fail "the saver started at once when the player let go, not after the wait"
WHY=$(eventually 15 saver_shows) || fail "no saver after the player let go:$WHY $(cat "$WORK/idle.err")"
pass "UnInhibit let the saver come, $(($(now_ms) - RELEASED)) ms after it"

# A second player holds on while the saver shows and is killed without UnInhibit.
start_player crashing 6
CRASHING=$PLAYER_PID
tell crashing 6 inhibit inhibited
SAVER=$(saver_pid)
key Escape
gone() { ! alive "$1"; }
eventually 5 gone "$SAVER" >/dev/null || fail "Escape did not end the saver"
no_saver_for 6 || fail "the saver came back while the second player held the screen awake"
{ kill -KILL $(session_left "$CRASHING"); wait "$CRASHING"; } 2>/dev/null || true
WHY=$(eventually 15 saver_shows) || fail "no saver after the player died holding on:$WHY $(cat "$WORK/idle.err")"
pass "a player killed without UnInhibit let the saver come"

# GetActive says whether the watcher's saver shows.
screensaver() {
  as_user gdbus call --session --dest org.freedesktop.ScreenSaver --object-path /ScreenSaver \
    --method "org.freedesktop.ScreenSaver.$1"
}
[ "$(screensaver GetActive)" = "(true,)" ] || fail "GetActive said $(screensaver GetActive) while the saver shows"
SAVER=$(saver_pid)
key Escape
eventually 5 gone "$SAVER" >/dev/null || fail "Escape did not end the saver"
[ "$(screensaver GetActive)" = "(false,)" ] || fail "GetActive said $(screensaver GetActive) with no saver"
pass "GetActive said whether the saver shows"

# A program that says the user is active (SimulateUserActivity) begins the wait again.
for _ in 1 2 3 4; do
  screensaver SimulateUserActivity >/dev/null || fail "SimulateUserActivity failed"
  no_saver_for 2 || fail "the saver started although a program said the user is active"
done
WHY=$(eventually 15 saver_shows) || fail "no saver after the activity stopped:$WHY $(cat "$WORK/idle.err")"
pass "SimulateUserActivity kept the saver away over 8 s, 3 s waits"

SAVER=$(saver_pid)
key Escape
eventually 5 gone "$SAVER" >/dev/null || fail "Escape did not end the saver"
BEFORE=$(wait_lines)
{ kill -KILL "$BUS_PID"; wait "$BUS_PID"; } 2>/dev/null || true
RC=0
wait_exit "$WATCHER" 5 || RC=$?
[ "$RC" = 1 ] || fail "the watcher ended with status $RC when the bus died: $(cat "$WORK/idle.err")"
NEW=$(tail -n +$((BEFORE + 1)) "$WORK/idle.err")
[ "$NEW" = "vortisma: the session bus went away; the idle watcher ends" ] ||
  fail "the watcher said, when the bus died: '$NEW'"
[ -z "$(pgrep -f -- "$PREFIX/bin/vortisma --saver" || true)" ] || fail "a saver outlived the watcher"
pass "the bus killed, the watcher ended with status 1 and one line"
