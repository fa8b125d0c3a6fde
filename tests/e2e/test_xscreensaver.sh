# The real xscreensaver daemon runs the installed hack: blanking fills the screen with
# galaxies, unblanking ends the hack. xscreensaver refuses to run hacks as root, so as root
# the daemon runs as the unprivileged user nobody.
source "$(dirname "$0")/lib.sh"
command -v xscreensaver >/dev/null || { echo "xscreensaver is not installed: skipped"; exit 0; }
BUILD=$(dirname "$VORTISMA")
chmod 755 "$WORK"
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"
HOME_DIR="$WORK/home"
RUN_ID=$$$RANDOM   # tells this run's hacks from those of any other
mkdir -p "$HOME_DIR"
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
AS=()
HACK_UID=$(id -u)
if [ "$(id -u)" = 0 ]; then
  HACK_UID=65534
  chown -R 65534:65534 "$HOME_DIR"
  AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
start_x 640x480x24
as_user() {
  "${AS[@]}" env HOME="$HOME_DIR" DISPLAY="$DISPLAY" XDG_CONFIG_HOME="$HOME_DIR/config" \
    XDG_RUNTIME_DIR= PATH="$PREFIX/libexec/xscreensaver:/usr/bin:/bin" "$@"
}
as_user xscreensaver --no-splash >"$WORK/xscreensaver.log" 2>&1 &
DAEMON=$!
for _ in $(seq 50); do as_user xscreensaver-command -version >/dev/null 2>&1 && break; sleep 0.1; done
as_user xscreensaver-command -activate >/dev/null 2>&1 || fail "xscreensaver-command -activate failed"
# The pid of the user's process whose command line matches $1, waiting up to 10 s for it.
wait_hack() {
  local pid=
  for _ in $(seq 100); do
    pid=$(pgrep -u "$HACK_UID" -f "$1" || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  echo "$pid"
}
HACK=$(wait_hack "^vortisma --root --seed $RUN_ID$")
[ -n "$HACK" ] || fail "the daemon did not start the hack: $(tail -5 "$WORK/xscreensaver.log")"
sleep 2
import -window root "$WORK/blank.png"
LIT=$(lit_pixels "$WORK/blank.png")
[ "$LIT" -ge 300 ] || fail "the blanked screen shows only $LIT lit pixels"
pass "xscreensaver started the installed hack and it drew $LIT pixels"
as_user xscreensaver-command -deactivate >/dev/null 2>&1
for _ in $(seq 40); do
  STATE=$(ps -o stat= -p "$HACK" 2>/dev/null || true)
  case "$STATE" in ""|Z*) break ;; esac
  sleep 0.05
done
case "$STATE" in ""|Z*) ;; *) fail "the hack still runs after unblanking (state $STATE)" ;; esac
pass "unblanking ended the hack"

# xscreensaver's settings show the hack in their preview pane, adding --window-id to "--root".
as_user xscreensaver-settings >"$WORK/settings.log" 2>&1 &
SETTINGS=$!
PREVIEW=$(wait_hack "^vortisma --root --seed $RUN_ID --window-id")
[ -n "$PREVIEW" ] || fail "the settings did not start the preview: $(tail -3 "$WORK/settings.log")"
sleep 1
ps -o stat= -p "$PREVIEW" | grep -q '^[RS]' || fail "the preview does not run: $(tail -3 "$WORK/settings.log")"
pass "the settings' preview pane runs the hack"
kill $SETTINGS 2>/dev/null || true

LEFT=$(find "$HOME_DIR" -mindepth 1 -newer "$HOME_DIR/.xscreensaver" -name 'vortisma*' 2>/dev/null)
[ -z "$LEFT" ] || fail "the hack left files: $LEFT"
kill $DAEMON 2>/dev/null || true
