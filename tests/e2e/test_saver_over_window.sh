# The installed screen saver (--saver, as an idle daemon starts it) covers the screen while an
# interactive copy is open (the animation in its window), without taking that copy's lock: a
# second start of the interactive kind still finds the interactive copy, or, with none open,
# opens its dialog. A second saver on the same display adds nothing and ends with status 0.
# When the saver ends, the window's animation is still there and goes on.
source "$(dirname "$0")/lib.sh"
BUILD=$(dirname "$VORTISMA")
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -3 "$WORK/install.log")"
SAVER="$PREFIX/bin/vortisma"
mkdir -p "$XDG_CONFIG_HOME/Mirandel"
printf '[%%General]\nAnimationType=1\n[Advanced]\nAdv_WindowResize=1\n' > "$CONF"
start_x 1024x768x24

# Whether the process shows a window over the whole screen.
covers_screen() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    [ "$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Position/{p=$2} /Geometry/{g=$2} END{print p, g}')" \
      = "0,0 1024x768" ] && return 0
  done
  return 1
}

"$VORTISMA" & WINDOWED=$!
WIN=$(wait_window $WINDOWED 15) || fail "the windowed animation shows no window"
wait_moving "$WIN" 2 || fail "the windowed animation does not animate"
covers_screen $WINDOWED && fail "the windowed animation covers the screen"

"$SAVER" --saver & S1=$!
eventually 10 covers_screen $S1 || {
  alive $S1 || fail "the saver ended beside the windowed animation (status $(wait $S1; echo $?))"
  fail "the saver does not cover the screen"
}
SAVER_WIN=$(wait_window $S1 5) || fail "the saver shows no window"
wait_lit root 1000 >/dev/null || fail "the saver shows no galaxies"
pass "the saver covers the screen beside the windowed animation"

# The interactive copy keeps its lock: another interactive start only raises it.
"$VORTISMA" --settings & P=$!
wait_exit $P 5 || fail "a second interactive start beside both: status $?"
alive $WINDOWED || fail "the windowed animation ended"
# A second saver on the same display ends at once and stacks nothing.
"$SAVER" --saver & S2=$!
wait_exit $S2 5 || fail "a second saver: status $?"
alive $S1 || fail "the second saver ended the first"
pass "a second interactive start and a second saver each end at once"

press "$SAVER_WIN" x
wait_exit $S1 5 || fail "a key did not end the saver: status $?"
alive $WINDOWED || fail "the windowed animation ended with the saver"
wait_moving "$WIN" 3 || fail "the windowed animation does not animate after the saver"
pass "after the saver the windowed animation is there and animating"
[ -z "$(setting DisplayForm WindowState)" ] ||
  fail "the saver stored a placement for the window: $(setting DisplayForm WindowState)"
press "$WIN" Escape
wait_exit $WINDOWED 5 || fail "Escape did not end the windowed animation: status $?"
[ "$(setting DisplayForm WindowState)" = 0 ] || fail "the window's placement is not that of a window"
pass "the window's placement is the window's own"

# The saver alone: the interactive kind still starts beside it (its Properties dialog).
"$SAVER" --saver & S1=$!
eventually 10 covers_screen $S1 || fail "the saver alone does not cover the screen"
"$VORTISMA" --settings & P=$!
DLG=
for _ in $(seq 100); do
  DLG=$(xdotool search --all --onlyvisible --pid $P --name "Galaxy Properties" 2>/dev/null | tail -n1 || true)
  [ -n "$DLG" ] && break
  alive $P || break
  sleep 0.1
done
[ -n "$DLG" ] || fail "--settings beside the saver opened no Properties dialog"
pass "--settings beside the saver opens its dialog"
kill -TERM $P $S1
wait_exit $P 5 || fail "SIGTERM, the dialog: status $?"
wait_exit $S1 5 || fail "SIGTERM, the saver: status $?"
LEFT=$(find "$XDG_RUNTIME_DIR" -mindepth 1)
[ -z "$LEFT" ] || fail "left behind: $LEFT"
pass "both end on SIGTERM and leave nothing in the runtime folder"
