# The idle watcher (`vortisma --idle`, the installed copy) under a private headless KWin with
# two virtual outputs: it takes KWin's ext_idle_notifier_v1, starts the saver once the session
# has been idle for the wait, input from KWin's fake-input device ends the saver, and the next
# wait brings it back; a program holding an idle inhibitor on a visible window keeps it away
# until it lets go; the setting turned off keeps it away; SIGTERM ends the watcher with
# status 0.
# KWin paints in software here and takes most of a core while the saver animates: small
# outputs and waits of 2 seconds keep it short. With no screenshot tool for KWin here (its own,
# spectacle, is not installed), what the saver shows is read from its Wayland messages
# (WAYLAND_DEBUG, which the watcher passes on to it): an overlay layer surface on each output,
# sized by KWin to the output, each with frames that KWin presented (its frame callbacks).
# Usage: test_idle_watcher.sh VORTISMA FAKE_INPUT IDLE_INHIBITOR
set -euo pipefail
VORTISMA=${1:?path of the vortisma binary}
FAKE_INPUT=${2:?path of the fake_input test program}
INHIBITOR=${3:?path of the idle_inhibitor test program}
source "$(dirname "$0")/../support/outcomes.sh"
source "$(dirname "$0")/../support/waiting.sh"
[ -x /usr/bin/kwin_wayland ] || skip "kwin_wayland is not installed"

WORK=$(mktemp -d)
chmod 755 "$WORK"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" TMPDIR="$WORK/tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Mirandel" "$XDG_RUNTIME_DIR" "$TMPDIR" "$WORK/bin"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_SOCKET SWAYSOCK QT_QPA_PLATFORM XDG_SESSION_TYPE DBUS_SESSION_BUS_ADDRESS
export WAYLAND_DISPLAY=vortisma-kwin
# KWin refuses to run as root; so does everything here then run as the user nobody.
AS=()
if [ "$(id -u)" = 0 ]; then
  AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown -R 65534:65534 "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
fi

SESSIONS=
cleanup() {
  set +e
  local s pids
  exec 8>&- 2>/dev/null
  for sig in TERM KILL; do
    for s in $SESSIONS; do
      pids=$(ps -e -o pid=,sid=,stat= | awk -v s="$s" '$2 == s && $3 !~ /^Z/ { print $1 }')
      [ -n "$pids" ] && kill -$sig $pids 2>/dev/null
    done
    sleep 0.3
  done
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
# Starts a command as the user in the background, in a session of its own; standard error to
# $WORK/NAME.err, standard output to $WORK/NAME.out. Sets BG_PID.
start_user() {
  local name=$1; shift
  setsid "${AS[@]}" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  BG_PID=$!
  SESSIONS="$SESSIONS $BG_PID"
}

# /usr/bin/kwin_wayland carries a file capability that a container may refuse to run; a copy
# without it runs the same.
cp /usr/bin/kwin_wayland "$WORK/bin/kwin_wayland"
cp "$FAKE_INPUT" "$WORK/bin/fake_input"
cp "$INHIBITOR" "$WORK/bin/idle_inhibitor"
chmod 755 "$WORK/bin" "$WORK/bin/kwin_wayland" "$WORK/bin/fake_input" "$WORK/bin/idle_inhibitor"
cmake --install "$(dirname "$VORTISMA")" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 \
  || fail "cmake --install failed: $(tail -3 "$WORK/install.log")"
chmod -R a+rX "$WORK/prefix"
BIN="$WORK/prefix/bin/vortisma"
CONF="$XDG_CONFIG_HOME/Mirandel/MRDL_Vortisma.conf"
idle_settings() {   # idle_settings ON: a wait of 2 seconds
  printf '[%%General]\nAnimationType=0\n[Idle]\nStartWhenIdle=%d\nIdleMinutes=0.0333333\n' "$1" > "$CONF"
  [ ${#AS[@]} = 0 ] || chown 65534:65534 "$CONF"
}
idle_settings 1

# KWIN_COMPOSE=Q: the software painter, no GL to set up; with no permission checks any client
# may use the fake-input device.
KWIN_COMPOSE=Q KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
  start_user kwin "$WORK/bin/kwin_wayland" --virtual --output-count 2 --width 640 --height 400 \
  --socket "$WAYLAND_DISPLAY" --no-lockscreen --no-global-shortcuts --no-kactivities
KWIN=$BG_PID
eventually 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" >/dev/null \
  || fail "KWin did not start: $(tail -5 "$WORK/kwin.err")"

# The fake-input device reads its lines from a FIFO that this shell keeps open (fd 8).
mkfifo -m 666 "$WORK/input.fifo"
start_user input sh -c 'exec "$0" < "$1"' "$WORK/bin/fake_input" "$WORK/input.fifo"
exec 8>"$WORK/input.fifo"
eventually 10 grep -qx ready "$WORK/input.out" || fail "no fake input: $(cat "$WORK/input.err")"
# Sends one line to the device and waits until KWin has had it.
send() {
  local before
  before=$(grep -c done "$WORK/input.out" || true)
  echo "$*" >&8
  eventually 5 sh -c '[ "$(grep -c done "$1")" -gt "$2" ]' _ "$WORK/input.out" "$before" \
    || fail "the fake input did not reach KWin: $(cat "$WORK/input.err")"
}

saver_of() {
  ps -e -o pid=,ppid=,args= | awk -v p="$1" '$2 == p && / --saver$/ { print $1 }'
}
# Whether the watcher's saver runs and has for a second (it did not end at once).
saver_stays() {
  local s
  s=$(saver_of "$W")
  [ -n "$s" ] || { echo "no saver runs"; return 1; }
  sleep 1
  [ "$(saver_of "$W")" = "$s" ] || { echo "the saver $s ended at once"; return 1; }
  echo "$s"
}
no_saver() { [ -z "$(saver_of "$W")" ]; }
# What the watcher said (its log holds the Wayland messages as well).
said() { grep '^vortisma: ' "$WORK/watcher.err" || true; }
log_lines() { wc -l < "$WORK/watcher.err"; }
# Whether the saver whose messages start after line $1 of the log shows on both outputs: an
# overlay layer surface (layer 3) on each of two outputs, configured to 640x400, each with at
# least 3 frames presented. Prints a line per layer surface.
shown() {
  tail -n +"$(($1 + 1))" "$WORK/watcher.err" | awk '
    function id(s) { sub(/.*@/, "", s); sub(/[^0-9].*/, "", s); return s }
    /-> zwlr_layer_shell_v1@[0-9]+\.get_layer_surface\(/ {
      s = $0; sub(/.*get_layer_surface\(/, "", s); split(s, a, ", ")
      ls = id(a[1]); surf = id(a[2]); surface_of[ls] = surf; output[surf] = id(a[3]); layer[surf] = a[4]
      order[++n] = surf }
    /zwlr_layer_surface_v1@[0-9]+\.configure\(/ {
      s = $0; sub(/.*zwlr_layer_surface_v1@/, "", s); ls = s; sub(/\..*/, "", ls)
      sub(/[^(]*\(/, "", s); sub(/\).*/, "", s); split(s, a, ", ")
      if (ls in surface_of) size[surface_of[ls]] = a[2] "x" a[3] }
    /-> wl_surface@[0-9]+\.frame\(new id wl_callback@/ {
      s = $0; sub(/\.frame.*/, "", s); c = $0; sub(/.*wl_callback@/, "", c); sub(/[^0-9].*/, "", c)
      callback[c] = id(s) }
    / wl_callback@[0-9]+\.done\(/ {
      c = $0; sub(/.*wl_callback@/, "", c); sub(/[^0-9].*/, "", c)
      if (c in callback) { frames[callback[c]]++; delete callback[c] } }
    END {
      good = 0
      for (i = 1; i <= n; i++) {
        f = order[i]
        printf " surface %s: output %s, layer %s, %s, %d frames;", f, output[f], layer[f], size[f], frames[f]
        if (layer[f] == 3 && size[f] == "640x400" && frames[f] >= 3 && !(output[f] in seen)) { seen[output[f]] = 1; good++ }
      }
      if (n == 0) printf " no layer surface"
      printf "\n"
      exit !(n == 2 && good == 2) }'
}

T0=$(now_ms)
WAYLAND_DEBUG=client start_user watcher "$BIN" --idle
W=$BG_PID
eventually 10 grep -qx "vortisma: the screen saver starts after 2 seconds of idle time (ext_idle_notifier_v1)" \
  "$WORK/watcher.err" || fail "the watcher did not take KWin's ext_idle_notifier_v1: $(said)"
SAVER=$(eventually 15 saver_stays) || fail "no saver after the wait: $SAVER $(said)"
T=$(($(now_ms) - T0 - 1000))
[ "$T" -ge 1500 ] || fail "the saver came $T ms after the watcher started, before the 2-second wait"
WHY=$(eventually 5 shown 0) || fail "the saver does not show on both outputs:$WHY"
pass "KWin: the watcher takes ext_idle_notifier_v1; after the wait ($T ms) its saver shows on both outputs"

# The saver ignores the pointer for its first second; then a movement ends it.
T0=$(now_ms)
for _ in 1 2 3; do send move 60 40; sleep 0.3; done
eventually 10 no_saver || fail "the fake pointer's movements did not end the saver $SAVER"
AT=$(log_lines)
NEXT=$(eventually 15 saver_stays) || fail "no saver after the next wait: $NEXT $(said)"
T=$(($(now_ms) - T0 - 1000))
[ "$T" -ge 1500 ] || fail "the saver came back $T ms after the movement, before the 2-second wait"
[ "$NEXT" != "$SAVER" ] || fail "the first saver did not end"
WHY=$(eventually 5 shown "$AT") || fail "the saver after the movement does not show on both outputs:$WHY"
pass "KWin: a pointer movement ends the saver; it comes back after the next wait ($T ms)"

send key 1
eventually 10 no_saver || fail "the fake keyboard's Escape did not end the saver $NEXT"
pass "KWin: a key ends the saver"

# Fails when a saver shows up within $1 seconds.
no_saver_for() {
  local end=$(($(now_ms) + $1 * 1000))
  while [ "$(now_ms)" -lt "$end" ]; do
    no_saver || fail "$2: a saver started: $(said)"
    sleep 0.2
  done
}

start_user inhibitor "$WORK/bin/idle_inhibitor"
HOLDER=$BG_PID
eventually 10 grep -qx ready "$WORK/inhibitor.out" || fail "the inhibitor did not start: $(cat "$WORK/inhibitor.err")"
no_saver_for 7 "an idle inhibitor held (three waits)"
pass "KWin: an idle inhibitor held on a visible window: no saver for three waits"
AT=$(log_lines)
T0=$(now_ms)
kill -KILL "$HOLDER"
wait "$HOLDER" 2>/dev/null || true
HELD=$(eventually 15 saver_stays) || fail "no saver after the inhibitor let go: $HELD $(said)"
T=$(($(now_ms) - T0 - 1000))
[ "$T" -ge 1500 ] || fail "the saver came $T ms after the inhibitor let go, before the 2-second wait"
WHY=$(eventually 5 shown "$AT") || fail "the saver after the inhibitor does not show on both outputs:$WHY"
pass "KWin: the inhibitor gone, the saver comes after the wait ($T ms) and shows on both outputs"
send key 1
eventually 10 no_saver || fail "Escape did not end the saver $HELD"

idle_settings 0
eventually 10 grep -q "is off" "$WORK/watcher.err" >/dev/null \
  || fail "the watcher did not take the setting turned off: $(said)"
no_saver_for 7 "the setting off (three waits)"
pass "KWin: the setting turned off: no saver for three waits"

kill -TERM "$W"
RC=0
for _ in $(seq 100); do alive "$W" || break; sleep 0.1; done
wait "$W" || RC=$?
[ "$RC" = 0 ] || fail "SIGTERM: the watcher's status is $RC: $(said)"
alive "$KWIN" || fail "KWin died: $(tail -5 "$WORK/kwin.err")"
OTHER=$(grep -v -e '^\[' -e '^vortisma: the screen saver starts after' \
  -e '^vortisma: starting the screen saver when the session is idle is off' "$WORK/watcher.err" || true)
[ -z "$OTHER" ] || fail "the watcher or its savers complained: $OTHER"
pass "KWin: SIGTERM ends the watcher with status 0; nothing said but its waits"
