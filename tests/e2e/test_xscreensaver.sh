# The real xscreensaver daemon runs the installed hack: blanking fills the screen with
# galaxies, unblanking ends the hack. xscreensaver refuses to run hacks as root, so as root
# the daemon runs as the unprivileged user nobody.
source "$(dirname "$0")/lib.sh"
command -v xscreensaver >/dev/null || skip "xscreensaver is not installed"
BUILD=$(dirname "$VORTISMA")
chmod 755 "$WORK"
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"
USER_DIR="$WORK/user"   # the home, runtime and temporary folders of the daemon's user
HOME_DIR="$USER_DIR/home"
RUN_ID=$$$RANDOM   # tells this run's hacks from those of any other
mkdir -p "$HOME_DIR" "$USER_DIR/runtime" "$USER_DIR/tmp"
chmod 700 "$USER_DIR/runtime"
cat > "$HOME_DIR/.xscreensaver" <<XS
mode: one
selected: 0
timeout: 0:30:00
lock: False
fade: False
unfade: False
splash: False
programs: "Vortisma" vortisma --root --seed $RUN_ID \n
XS
unprivileged "$USER_DIR"
start_x 640x480x24
USER_ENV=("${AS[@]}" env -u DBUS_SESSION_BUS_ADDRESS HOME="$HOME_DIR" DISPLAY="$DISPLAY"
          XDG_CONFIG_HOME="$HOME_DIR/config" XDG_RUNTIME_DIR="$USER_DIR/runtime"
          TMPDIR="$USER_DIR/tmp"
          PATH="$PREFIX/libexec/xscreensaver:/usr/bin:/bin")
# The user's own session bus: the settings (GTK) would otherwise autolaunch one as that user,
# and it and its services would outlive the test.
start_bus "$USER_DIR/bus" "${USER_ENV[@]}"
if [ -n "$BUS_ADDRESS" ]; then USER_ENV+=(DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS"); fi
as_user() { "${USER_ENV[@]}" "$@"; }
"${USER_ENV[@]}" xscreensaver --no-splash -verbose >"$WORK/xscreensaver.log" 2>&1 &
DAEMON=$!
eventually 20 as_user xscreensaver-command -version >/dev/null 2>&1 ||
  fail "the daemon does not answer: $(tail -5 "$WORK/xscreensaver.log")"
as_user xscreensaver-command -activate >/dev/null 2>&1 || fail "xscreensaver-command -activate failed"
# The pid of the user's process whose command line matches $1, waiting up to 10 s for it.
wait_hack() {
  local pid=
  for _ in $(seq 100); do
    pid=$(pgrep -u "$RUN_UID" -f "$1" || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  echo "$pid"
}
HACK=$(wait_hack "^vortisma --root --seed $RUN_ID$")
[ -n "$HACK" ] || fail "the daemon did not start the hack: $(tail -5 "$WORK/xscreensaver.log")"
LIT=$(wait_lit root 300 10) || fail "the blanked screen shows only $LIT lit pixels"
pass "xscreensaver started the installed hack and it drew $LIT pixels"
as_user xscreensaver-command -deactivate >"$WORK/deactivate.log" 2>&1 ||
  fail "xscreensaver-command -deactivate failed: $(cat "$WORK/deactivate.log")"
# The daemon signals xscreensaver-gfx, which signals the hack with SIGTERM and logs it as it
# does ("0: killing pid N"). What is judged here is the hack's part: it ends within 5 s of
# that signal (tens of milliseconds on an idle machine, under a second on two busy cores with
# the sanitizers). The host's part is not ours: xscreensaver-gfx notices its SIGTERM through
# Xt, and a signal landing just before it goes back to sleep is only seen at its next event
# or timer, up to a minute later. If the host has not signalled the hack 10 s after
# unblanking, the test says so and sends the SIGTERM itself, as the host meant to.
signalled() { grep -q ": killing pid $HACK (" "$WORK/xscreensaver.log"; }
for _ in $(seq 100); do
  signalled && break
  if ! alive "$HACK"; then
    signalled && break   # logged and signalled between the two looks
    fail "the hack ended before the host signalled it: $(tail -8 "$WORK/xscreensaver.log")"
  fi
  sleep 0.1
done
if ! signalled; then
  echo "note: xscreensaver-gfx had not signalled the hack 10 s after unblanking (it missed" \
    "the daemon's SIGTERM); the test sends it. The daemon: $(tail -8 "$WORK/xscreensaver.log" | tr '\n' '|')"
  kill -TERM "$HACK"
fi
SIGNALLED=$(date +%s%N)
if ! wait_gone "$HACK" 5; then
  STATUS=$(grep -E '^(State|SigPnd|ShdPnd|SigBlk|SigCgt)' "/proc/$HACK/status" 2>/dev/null | tr '\n' ' ')
  fail "the hack still runs 5 s after the host's SIGTERM: $STATUS wchan $(cat "/proc/$HACK/wchan" 2>/dev/null); $(tail -12 "$WORK/xscreensaver.log")"
fi
echo "the hack ended $(( ($(date +%s%N) - SIGNALLED) / 1000000 )) ms after the host's signal was seen"
pass "unblanking ended the hack"

# xscreensaver's settings show the hack in their preview pane, adding --window-id to "--root".
"${USER_ENV[@]}" xscreensaver-settings >"$WORK/settings.log" 2>&1 &
SETTINGS=$!
PREVIEW=$(wait_hack "^vortisma --root --seed $RUN_ID --window-id")
[ -n "$PREVIEW" ] || fail "the settings did not start the preview: $(tail -3 "$WORK/settings.log")"
sleep 1
ps -o stat= -p "$PREVIEW" | grep -q '^[RS]' || fail "the preview does not run: $(tail -3 "$WORK/settings.log")"
pass "the settings' preview pane runs the hack"

kill $SETTINGS $DAEMON 2>/dev/null || true
wait_gone "$PREVIEW" 5 || fail "the preview still runs after the settings and the daemon ended"
LEFT=$(find "$HOME_DIR" "$USER_DIR/tmp" "$USER_DIR/runtime" -mindepth 1 -name 'vortisma*')
[ -z "$LEFT" ] || fail "the hack left files: $LEFT"
pass "the hack left no files behind"
