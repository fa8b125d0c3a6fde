# The installed idle watcher (--idle) on an X11 session that no screen-saver host runs: the X
# server's screen saver, set to the user's wait while the watcher waits, says when the session
# is idle. The saver starts after the wait, input ends it, it comes again after the next wait;
# programs that keep the screen awake (XScreenSaverSuspend, as video players call it, or a
# reset of the server's timer, as `xdg-screensaver` does) keep it away; the setting turned off
# stops it; the server's own screen-saver settings are back after SIGTERM. Where xscreensaver
# runs, the watcher leaves the session to it; a server that dies ends the watcher.
source "$(dirname "$0")/lib.sh"
BUILD=$(dirname "$VORTISMA")
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -3 "$WORK/install.log")"
SAVER="$PREFIX/bin/vortisma"
WAIT_MS=3000   # IdleMinutes=0.05
idle_setting() {
  mkdir -p "$(dirname "$CONF")"
  printf '[%%General]\nAnimationType=1\n[Idle]\nStartWhenIdle=%s\nIdleMinutes=0.05\n' "$1" > "$CONF"
}

# The server's screen-saver settings as `xset q` shows them, on one line.
server_saver() {
  xset q | awk '/^Screen Saver:/{s=1; next} s && /^[A-Z]/{exit} s' | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}
USER_SAVER="prefer blanking: no allow exposures: yes timeout: 600 cycle: 30"
ARMED_SAVER="prefer blanking: no allow exposures: yes timeout: 3 cycle: 0"

start_watcher() {
  WATCHER_LOG="$WORK/idle.$RANDOM"
  "$SAVER" --idle 2>"$WATCHER_LOG" & WATCHER=$!
  eventually 10 grep -q "starts after 3 seconds" "$WATCHER_LOG" ||
    fail "the watcher did not say it waits: $(cat "$WATCHER_LOG")"
}
# The pid of the saver the watcher started ("" when none runs).
saver_pid() { pgrep -P "$WATCHER" -f -- "--saver\$" || true; }
saver_runs() { [ -n "$(saver_pid)" ]; }

# wait_saver WHAT FROM_MS: the saver starts no sooner than the wait after FROM_MS and within
# 6 s of it, covers the screen with stars and has parked the pointer; sets SAVER_WIN.
wait_saver() {
  local what=$1 from=$2 ms pid lit
  eventually $((WAIT_MS / 1000 + 6)) saver_runs || fail "$what: no saver within 6 s of the wait"
  ms=$(($(now_ms) - from))
  # A saver counted from the last input, not from before: the server's timer counts whole seconds.
  [ "$ms" -ge $((WAIT_MS - 500)) ] || fail "$what: the saver started after $ms ms, before the wait"
  pid=$(saver_pid)
  SAVER_WIN=$(wait_window "$pid" 10) || fail "$what: the saver shows no window"
  lit=$(wait_lit root 300) || fail "$what: the screen shows $lit lit pixels, not the saver's stars"
  wait_parked "$SAVER_WIN" || fail "$what: the saver did not park the pointer"
  SAVER_MS=$ms
}
# end_saver HOW: input ends the saver (a key, or a movement once the park has settled).
end_saver() {
  local pid
  pid=$(saver_pid)
  case $1 in
    key) press "$SAVER_WIN" x ;;
    move) after_park 1300; xdotool mousemove 10 10 ;;
  esac
  wait_gone "$pid" 5 || fail "$1 did not end the saver"
  END_MS=$(now_ms)
}
# no_saver_for SECONDS WHAT: no saver starts meanwhile.
no_saver_for() {
  local end=$(($(now_ms) + $1 * 1000))
  while [ "$(now_ms)" -lt "$end" ]; do
    saver_runs && fail "$2: the saver started"
    sleep 0.2
  done
}

# A session: idle starts it, a key ends it, the next wait brings it back, a movement ends it.
session() {
  local where=$1 t0 moved
  xset s 600 30 s noblank
  [ "$(server_saver)" = "$USER_SAVER" ] || fail "$where: the user's settings were not made: $(server_saver)"
  idle_setting 1
  t0=$(now_ms)
  start_watcher
  [ "$(server_saver)" = "$ARMED_SAVER" ] || fail "$where: the server's saver while waiting: $(server_saver)"
  wait_saver "$where: the first wait" "$t0"
  pass "$where: the saver started ${SAVER_MS} ms after the watcher, with stars over the screen"
  # Left alone over two more waits, it still shows: the server's own saver stays away (once:
  # the window manager has no part in it).
  if [ "$where" = Xvfb ]; then
    sleep $((2 * WAIT_MS / 1000 + 1))
    saver_runs || fail "$where: the saver ended by itself"
    moved=$(wait_moving root 2 5) || fail "$where: over two waits something covered the saver: $moved"
  fi
  end_saver key
  wait_saver "$where: after a key" "$END_MS"
  pass "$where: a key ended it and it came back ${SAVER_MS} ms later"
  end_saver move
  wait_saver "$where: after a movement" "$END_MS"
  end_saver key
  pass "$where: a movement ended it and it came back ${SAVER_MS} ms later"
}

start_x 640x480x24
session "Xvfb"

# Programs that hold the screen awake: a player's XScreenSaverSuspend, held over two waits and
# let go; and the server's timer reset every second (`xset s reset`, as xdg-screensaver does).
cat > "$WORK/suspend.py" <<'PY'
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6")
xss = ctypes.CDLL("libXss.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
xss.XScreenSaverSuspend.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
xss.XScreenSaverSuspend(display, 1)
x11.XFlush(display)
print("held", flush=True)
time.sleep(float(sys.argv[1]))
xss.XScreenSaverSuspend(display, 0)
x11.XFlush(display)
print("let go", flush=True)
time.sleep(60)
PY
HOLD_S=7
reset_loop() { for _ in $(seq $((HOLD_S * 4))); do xset s reset; sleep 0.25; done; echo "let go"; }
for holder in suspend reset; do
  out="$WORK/holder.$holder"
  case $holder in
    suspend) python3 "$WORK/suspend.py" $HOLD_S >"$out" 2>&1 & ;;
    reset) reset_loop >"$out" 2>&1 & ;;
  esac
  HOLDER=$!
  no_saver_for $HOLD_S "$holder held over two waits"
  eventually 3 grep -q "let go" "$out" || fail "$holder: the holder did not let go: $(cat "$out")"
  wait_saver "$holder let go" "$(now_ms)"
  end_saver key
  kill "$HOLDER" 2>/dev/null || true
  wait "$HOLDER" 2>/dev/null || true
  pass "$holder: held ${HOLD_S} s without the saver, which came ${SAVER_MS} ms after the release"
done

# The setting turned off: no saver, the user's settings back on the server; on again: the saver.
idle_setting 0
eventually 5 grep -q "is off" "$WATCHER_LOG" || fail "the watcher did not see the setting off"
[ "$(server_saver)" = "$USER_SAVER" ] || fail "the server's saver with the setting off: $(server_saver)"
no_saver_for 7 "the setting off"
idle_setting 1
T_ON=$(now_ms)
wait_saver "the setting on again" "$T_ON"
end_saver key
pass "the setting off stopped it (the server's own timeout back); on again it came after ${SAVER_MS} ms"

# SIGTERM while the saver shows: both end, the server's settings are the user's again.
wait_saver "before SIGTERM" "$END_MS"
SHOWN=$(saver_pid)
kill -TERM "$WATCHER"
wait_exit "$WATCHER" 5 || fail "SIGTERM: the watcher's status $?"
wait_gone "$SHOWN" 5 || fail "SIGTERM: the saver outlived the watcher"
[ "$(server_saver)" = "$USER_SAVER" ] || fail "after SIGTERM the server's saver is $(server_saver)"
pass "SIGTERM ended the watcher and its saver; the server's saver is the user's again"
stop_x

# Under a window manager.
start_x 640x480x24
start_bare_openbox
session "openbox"
kill -TERM "$WATCHER"
wait_exit "$WATCHER" 5 || fail "openbox: SIGTERM: the watcher's status $?"
stop_x

# The X server dies while the watcher waits: one line, status 1.
start_x 640x480x24
idle_setting 1
start_watcher
kill -KILL "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
RC=0
wait_exit "$WATCHER" 5 || RC=$?
[ "$RC" = 1 ] || fail "the X server died: the watcher's status $RC"
[ "$(grep -c . "$WATCHER_LOG")" = 2 ] && grep -q "^vortisma: the X server went away; the idle watcher ends$" "$WATCHER_LOG" ||
  fail "the X server died: the watcher said $(cat "$WATCHER_LOG")"
pass "the X server died: the watcher ended with status 1 and one line"
XVFB_PID=

# A host runs the session (xscreensaver; xautolock, which starts its own locker): the watcher
# says so in one line, ends with status 0 and leaves the server's saver alone. Each on an X
# server of its own, the host ended with it.
USER_DIR="$WORK/user"
mkdir -p "$USER_DIR/home" "$USER_DIR/runtime" "$USER_DIR/tmp"
chmod 700 "$USER_DIR/runtime"
printf 'mode: blank\ntimeout: 0:30:00\nlock: False\nsplash: False\n' > "$USER_DIR/home/.xscreensaver"
chmod 755 "$WORK"
unprivileged "$USER_DIR"
# start_host NAME: starts the host on $DISPLAY and waits until it is up.
start_host() {
  # xscreensaver refuses root: as the unprivileged user, with a home of its own.
  XS_ENV=("${AS[@]}" env -u DBUS_SESSION_BUS_ADDRESS HOME="$USER_DIR/home" DISPLAY="$DISPLAY"
          XDG_RUNTIME_DIR="$USER_DIR/runtime" TMPDIR="$USER_DIR/tmp")
  case $1 in
    xscreensaver)
      "${XS_ENV[@]}" xscreensaver --no-splash >"$WORK/host.log" 2>&1 &
      eventually 20 "${XS_ENV[@]}" xscreensaver-command -version >/dev/null 2>&1 ;;
    xautolock)
      xautolock -time 10 -locker true >"$WORK/host.log" 2>&1 &
      eventually 10 sh -c 'xprop -root XAUTOLOCK_SEMAPHORE_PID | grep -q =' ;;
  esac || fail "$1 did not start: $(tail -5 "$WORK/host.log")"
}
for host in xscreensaver xautolock; do
  command -v $host >/dev/null || { leave_out "$host is not installed"; continue; }
  start_x 640x480x24
  xset s 600 30 s noblank
  start_host $host
  # (xscreensaver turns the server's own saver off while it runs.)
  BESIDE=$(server_saver)
  "$SAVER" --idle 2>"$WORK/host.err" & W=$!
  RC=0
  wait_exit $W 5 || RC=$?
  [ "$RC" = 0 ] || fail "beside $host: status $RC: $(cat "$WORK/host.err")"
  [ "$(cat "$WORK/host.err")" = "vortisma: $host starts the screen saver in this session; the idle watcher leaves it to it" ] ||
    fail "beside $host the watcher said: $(cat "$WORK/host.err")"
  [ "$(server_saver)" = "$BESIDE" ] || fail "beside $host the server's saver became $(server_saver), was $BESIDE"
  pass "beside $host the watcher said so in one line and ended with status 0"
  stop_x
done
end_test
