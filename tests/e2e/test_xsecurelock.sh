# xsecurelock locks the screen with the installed hack as its saver: its saver_multiplex runs
# one copy per monitor with -root and XSCREENSAVER_WINDOW, and each fills its monitor with
# galaxies. A password prompt that closes unanswered resets the saver with SIGUSR1: the copies
# end cleanly and new ones draw again. Unlocking ends the copies. The password prompt is a
# small stand-in (XSECURELOCK_AUTH) that ends with the status the test gives it, and as root
# xsecurelock runs as the unprivileged user nobody.
source "$(dirname "$0")/lib.sh"
command -v xsecurelock >/dev/null || skip "xsecurelock is not installed"
command -v xrandr >/dev/null || skip "xrandr is not installed"
chmod 755 "$WORK"
PREFIX="$WORK/prefix"
cmake --install "$(dirname "$VORTISMA")" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"
HACK="$PREFIX/libexec/xscreensaver/vortisma"
USER_DIR="$WORK/user"   # the home, runtime and temporary folders of the locking user
HOME_DIR="$USER_DIR/home"
mkdir -p "$HOME_DIR" "$USER_DIR/runtime" "$USER_DIR/tmp" "$USER_DIR/auth"
chmod 700 "$USER_DIR/runtime"
# The stand-in password prompt (xsecurelock takes only names beginning with auth_): it waits
# for the test's verdict and ends with it, as a prompt ends on a right or a wrong password.
AUTH="$USER_DIR/auth/auth_verdict"
VERDICT="$USER_DIR/auth/verdict"
cat > "$AUTH" <<EOF
#!/bin/sh
while [ ! -e "$VERDICT" ]; do sleep 0.05; done
v=\$(cat "$VERDICT"); rm -f "$VERDICT"
exit "\$v"
EOF
chmod 755 "$AUTH"
unprivileged "$USER_DIR"

start_x 1024x768x24
# Two monitors side by side, 512x768 each.
xrandr --setmonitor left 512/135x768/203+0+0 screen >/dev/null &&
  xrandr --setmonitor right 512/135x768/203+512+0 none >/dev/null ||
  fail "could not make two monitors: $(xrandr --listmonitors)"

USER_ENV=("${AS[@]}" env -u DBUS_SESSION_BUS_ADDRESS HOME="$HOME_DIR" DISPLAY="$DISPLAY"
          XDG_CONFIG_HOME="$HOME_DIR/config" XDG_RUNTIME_DIR="$USER_DIR/runtime"
          TMPDIR="$USER_DIR/tmp" PATH="/usr/bin:/bin"
          XSECURELOCK_SAVER="$HACK" XSECURELOCK_AUTH="$AUTH"
          XSECURELOCK_SAVER_RESET_ON_AUTH_CLOSE=1 XSECURELOCK_BLANK_TIMEOUT=-1)
start_bus "$USER_DIR/bus" "${USER_ENV[@]}"
if [ -n "$BUS_ADDRESS" ]; then USER_ENV+=(DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS"); fi

# The pids of the running copies of the hack, sorted, once there are $1 of them (waits up to
# $2 seconds, default 10; prints what there is then).
savers() {
  local want=$1 secs=${2:-10} pids=
  for _ in $(seq $((secs * 10))); do
    pids=$(pgrep -u "$RUN_UID" -f "^$HACK -root\$" | sort -n | tr '\n' ' ' || true)
    [ "$(wc -w <<<"$pids")" = "$want" ] && break
    sleep 0.1
  done
  echo $pids
}
# Lit pixels of each half of the screen, as "LEFT RIGHT".
halves() {
  import -window root "$WORK/lock.png"
  convert "$WORK/lock.png" -crop 512x768+0+0 +repage "$WORK/left.png"
  convert "$WORK/lock.png" -crop 512x768+512+0 +repage "$WORK/right.png"
  echo "$(lit_pixels "$WORK/left.png") $(lit_pixels "$WORK/right.png")"
}
# Waits up to 10 s until both halves show at least $1 lit pixels; prints the last counts.
wait_drawn() {
  local min=$1 l=0 r=0
  for _ in $(seq 20); do
    read -r l r <<<"$(halves)"
    [ "$l" -ge "$min" ] && [ "$r" -ge "$min" ] && break
    sleep 0.5
  done
  echo "$l $r"
}
# Wakes the lock with a key press and waits up to 10 s for the password prompt to run.
prompt() {
  xdotool key space
  for _ in $(seq 100); do
    pgrep -u "$RUN_UID" -f "^/bin/sh $AUTH\$" >/dev/null && return 0
    sleep 0.1
  done
  fail "no password prompt after a key press: $(tail -5 "$WORK/xsecurelock.log")"
}

"${USER_ENV[@]}" xsecurelock >"$WORK/xsecurelock.log" 2>&1 &
LOCK=$!
read -r -a FIRST <<<"$(savers 2)"
[ "${#FIRST[@]}" = 2 ] ||
  fail "not one copy per monitor: ${FIRST[*]:-none} $(tail -5 "$WORK/xsecurelock.log")"
WINDOWS=$(for p in "${FIRST[@]}"; do
  tr '\0' '\n' < "/proc/$p/environ" | grep '^XSCREENSAVER_WINDOW='; done | sort -u | wc -l)
[ "$WINDOWS" = 2 ] || fail "the copies do not draw into a window each"
read -r L R <<<"$(wait_drawn 150)"
[ "$L" -ge 150 ] && [ "$R" -ge 150 ] || fail "the monitors show only $L and $R lit pixels"
pass "xsecurelock runs a copy per monitor with -root; they drew $L and $R pixels"

# A prompt closed without the right password: SIGUSR1 to the copies, which end cleanly, and
# saver_multiplex starts new ones.
prompt
echo 1 > "$VERDICT"
for p in "${FIRST[@]}"; do
  wait_gone "$p" 2 || fail "a copy still runs 2 s after the reset: $(ps -o stat=,args= -p "$p")"
done
# saver_multiplex (xsecurelock 1.5.1) can miss the SIGCHLD of a copy that ends just before
# it calls select(): it then leaves that copy unreaped and restarts it only at its next X
# event (about one reset in ten here). A SIGCHLD from the test wakes it as that event would.
read -r -a SECOND <<<"$(savers 2 3)"
if [ "${#SECOND[@]}" != 2 ]; then
  kill -CHLD $(pgrep -u "$RUN_UID" -x saver_multiplex) 2>/dev/null || true
  read -r -a SECOND <<<"$(savers 2)"
fi
[ "${#SECOND[@]}" = 2 ] || fail "the reset left ${#SECOND[@]} copies running:" \
  "$(ps -o pid,ppid,stat,args -u "$RUN_UID" | grep -v grep)" "$(tail -5 "$WORK/xsecurelock.log")"
BAD=$(grep -E 'saver child (killed by signal|failed with status)' "$WORK/xsecurelock.log" || true)
[ -z "$BAD" ] || fail "the reset did not end the copies cleanly: $BAD"
read -r L R <<<"$(wait_drawn 150)"
[ "$L" -ge 150 ] && [ "$R" -ge 150 ] || fail "after the reset the monitors show only $L and $R lit pixels"
pass "a reset (SIGUSR1) ends the copies cleanly; new ones drew $L and $R pixels"

# The right password: xsecurelock ends, and the copies with it.
prompt
echo 0 > "$VERDICT"
wait_exit $LOCK 5 || fail "xsecurelock did not end on the right password (status $?): $(tail -5 "$WORK/xsecurelock.log")"
for p in "${SECOND[@]}"; do
  wait_gone "$p" 2 || fail "a copy still runs 2 s after unlocking: $(ps -o stat=,args= -p "$p")"
done
pass "unlocking ends the copies"
LEFT=$(find "$HOME_DIR" "$USER_DIR/tmp" "$USER_DIR/runtime" -mindepth 1 -name 'vortisma*')
[ -z "$LEFT" ] || fail "the hack left files: $LEFT"
