# The hack mode of xscreensaver: drawing into a host's window given by --window-id, or by
# XSCREENSAVER_WINDOW with --root; two copies at once; following a resize; ending on a signal
# or when the window is destroyed; never moving the pointer; running with a store it cannot write.
source "$(dirname "$0")/lib.sh"
[ -n "$TEST_WINDOW" ] || fail "no test window program given"
start_x 1024x768x24
export TMPDIR="$WORK/tmp"
mkdir -p "$TMPDIR"

xdotool mousemove 300 200
open_test_window 320 240; A=$WIN_ID; A_PID=$WIN_PID
open_test_window 200 150; B=$WIN_ID; B_PID=$WIN_PID
xdotool windowmove --sync "$B" 500 20   # beside A, not over it

"$VORTISMA" --window-id "$A" --delay 10000 --fps 2>"$WORK/a.err" &
HA=$!
XSCREENSAVER_WINDOW=$((B)) "$VORTISMA" -root --seed 3 2>"$WORK/b.err" &
HB=$!
LA=$(wait_lit "$A" 200) || fail "--window-id drew only $LA pixels: $(cat "$WORK/a.err")"
LB=$(wait_lit "$B" 100) || fail "--root drew only $LB pixels into XSCREENSAVER_WINDOW: $(cat "$WORK/b.err")"
alive $HA || fail "--window-id ended early: $(cat "$WORK/a.err")"
alive $HB || fail "--root with XSCREENSAVER_WINDOW ended early: $(cat "$WORK/b.err")"
pass "two copies draw at once: $LA and $LB lit pixels"
# The picture fills the whole window: within a few seconds each quarter of it shows stars.
for quarter in 160x120+0+0 160x120+160+0 160x120+0+120 160x120+160+120; do
  wait_lit "$A" 3 10 "$quarter" >/dev/null || fail "the quarter $quarter of the window stays black"
done
# Nothing outside the two windows (the root window stays black), now that both have drawn.
import -window root "$WORK/root.png"
convert "$WORK/root.png" -crop 400x300+600+400 +repage "$WORK/corner.png"
[ "$(lit_pixels "$WORK/corner.png")" = 0 ] || fail "a hack drew outside its window"
[ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "x:300 y:200" ] || fail "the pointer was moved"
[ -z "$(xdotool search --pid $HA 2>/dev/null)" ] || fail "the hack opened a window of its own"
pass "nothing drawn outside, no window of its own, the pointer stays"
# The hack maps no widget or GUI library, and not the window module that brings them.
grep -q "libQt6Core" "/proc/$HA/maps" || fail "cannot read the hack's mappings"
MAPPED=$(grep -oE "libQt6(Gui|Widgets|Network|XcbQpa)[^ ]*|vortisma-ui\.so" "/proc/$HA/maps" | sort -u || true)
[ -z "$MAPPED" ] || fail "the hack maps $(echo $MAPPED)"
pass "the hack maps Qt's core library alone"

# A larger window: the next universe fills it.
xdotool windowsize --sync "$B" 500 400
OUTER=$(wait_lit "$B" 20 10 300x250+200+150) ||
  fail "after the resize the new part of the window shows $OUTER pixels"
pass "a resize is followed ($OUTER pixels in the new part)"

# SIGTERM ends it within half a second, status 0: a host that ends its saver waits for it.
# The hack only has to notice the signal at its next frame; on two cores busy with six copies
# of this test it takes under 100 ms, the shell's polling included.
START=$(date +%s%N)
kill -TERM $HA
wait_exit $HA 2 || fail "SIGTERM: status $?"
MS=$(( ($(date +%s%N) - START) / 1000000 ))
[ "$MS" -lt 500 ] || fail "SIGTERM took $MS ms"
pass "SIGTERM ended it in $MS ms"
# Each into a new black window, signalled once it draws (it handles the signals from before
# its first frame).
for sig in INT HUP USR1; do
  open_test_window 320 240
  "$VORTISMA" --window-id "$WIN_ID" &
  H=$!
  LIT=$(wait_lit "$WIN_ID" 20) || fail "the hack for SIG$sig drew only $LIT pixels"
  kill -$sig $H
  wait_exit $H 2 || fail "SIG$sig: status $?"
  kill $WIN_PID
done
pass "SIGINT, SIGHUP and SIGUSR1 (xsecurelock's reset) end it with status 0"

# The window destroyed under it: it ends, cleanly.
kill $B_PID
wait_exit $HB 1 || fail "the destroyed window left the hack running or failing (status $?)"
pass "a destroyed window ends it"
LEFT=$(find "$TMPDIR" "$XDG_RUNTIME_DIR" -mindepth 1)
[ -z "$LEFT" ] || fail "files left behind: $LEFT"
pass "no files left behind"

# A first run installs the galaxy themes, as the animation window does.
grep -q "^Galaxy15.Galaxy_HueStart=" "$CONF" || fail "the first run did not store the galaxy types"

# A store that cannot be written: the animation runs all the same.
rc=0
open_test_window 320 240   # black, unlike A
XDG_CONFIG_HOME="$WORK/not-a-folder" bash -c "touch '$WORK/not-a-folder'; exec '$VORTISMA' --window-id $WIN_ID" &
H=$!
LIT=$(wait_lit "$WIN_ID" 100) || fail "with an unwritable store only $LIT pixels were drawn"
sleep 0.5   # it goes on drawing
alive $H || fail "an unwritable store stopped the hack"
kill $H; wait_exit $H 2 || fail "status $? after SIGTERM"
kill $WIN_PID
pass "an unwritable store does not stop the animation"

# Bad ids: status 1, one line, nothing drawn.
for bad in "--window-id 0" "--window-id junk" "--window-id 0x1fffff00" "--window-id -3"; do
  rc=0; "$VORTISMA" $bad 2>"$WORK/err" || rc=$?
  [ "$rc" = 1 ] && [ "$(wc -l < "$WORK/err")" = 1 ] || fail "'$bad': status $rc, '$(cat "$WORK/err")'"
done
rc=0; XSCREENSAVER_WINDOW=nonsense "$VORTISMA" --root 2>"$WORK/err" || rc=$?
[ "$rc" = 1 ] || fail "a bad XSCREENSAVER_WINDOW gave status $rc"
pass "bad window ids are refused with status 1"
kill $A_PID

# A display of another depth: the pixels are converted to its visual.
start_x 320x240x16
"$VORTISMA" --root --seed 5 & H=$!
LIT=$(wait_lit root 100) || fail "on a 16-bit display only $LIT pixels"
pass "a 16-bit display shows $LIT pixels"

# The X server going away while the hack draws: it ends at once with status 1.
kill -KILL "$XVFB_PID"
rc=0; wait_exit $H 1 || rc=$?
[ "$rc" = 1 ] || fail "after the X server died: status $rc"
pass "the X server going away ends it at once"
