# "/P <window id>": the still preview drawn into another program's window, which is the only
# mode that opens no window of its own; a bad id ends the program cleanly at once.
source "$(dirname "$0")/lib.sh"
[ -n "$TEST_WINDOW" ] || fail "no test window program given"
start_x 640x480x24

"$TEST_WINDOW" 152 112 > "$WORK/id" &
HOST=$!
for _ in $(seq 50); do [ -s "$WORK/id" ] && break; sleep 0.1; done
ID=$(head -n1 "$WORK/id")
[ -n "$ID" ] || fail "the test window did not start"

import -window "$ID" "$WORK/before.png"
[ "$(lit_pixels "$WORK/before.png")" = 0 ] || fail "the test window is not black to begin with"

for form in "/P $ID" "/p:$((ID))"; do
  rm -f "$WORK/after.png"
  "$VORTISMA" $form &
  PID=$!
  wait_exit $PID 5 || fail "'$form' did not end (status $?)"
  import -window "$ID" "$WORK/after.png"
  LIT=$(lit_pixels "$WORK/after.png")
  [ "$LIT" -ge 200 ] || fail "'$form' left only $LIT lit pixels in the window"
  pass "'$form' drew $LIT pixels into the window and ended"
  # Black the window again for the next form.
  xdotool windowunmap --sync "$ID"; xdotool windowmap --sync "$ID"
  black() { [ "$(window_lit "$ID")" = 0 ]; }
  eventually 10 black || fail "could not black the test window again"
done

# A bad id ends at once with status 1 and one line saying why; the window is left alone. The
# bad ids that come near a good one name the test window: its id with junk after it, past 32
# bits (which a cast would wrap round to it) and with a top bit set (which a mask would clear).
import -window "$ID" "$WORK/before.png"
PAST_32_BITS=$((ID + (1 << 32)))
TOP_BIT=$(printf '0x%x' $((ID | 0x80000000)))
for bad in "/P" "/P 0" "/P junk" "/P ${ID}junk" "/P $TOP_BIT" "/P $PAST_32_BITS" "/P -5" \
           "/P 0x1fffff00" "--preview 0" "--preview $PAST_32_BITS" "--preview 0x1fffff00"; do
  START=$(date +%s%N)
  rc=0
  "$VORTISMA" $bad 2>"$WORK/err" &
  PID=$!
  wait_exit $PID 3 || rc=$?
  MS=$(( ($(date +%s%N) - START) / 1000000 ))
  [ "$rc" = 1 ] || fail "'$bad' ended with status $rc, not 1"
  # At once: a start that refuses before it opens a window (about 60 ms, under 100 ms on two
  # busy cores; the bound leaves room for a slower machine's start-up).
  [ "$MS" -lt 1000 ] || fail "'$bad' took $MS ms"
  [ "$(wc -l < "$WORK/err")" = 1 ] || fail "'$bad' printed: $(cat "$WORK/err")"
  grep -q "^vortisma: " "$WORK/err" || fail "'$bad' printed: $(cat "$WORK/err")"
  pass "'$bad' ended in $MS ms: $(cat "$WORK/err")"
done
import -window "$ID" "$WORK/after.png"
[ "$(lit_pixels "$WORK/after.png")" = 0 ] || fail "a bad id drew into the test window"

# A window destroyed before the preview starts is refused the same way.
"$TEST_WINDOW" 40 30 > "$WORK/id2" &
GONE=$!
for _ in $(seq 50); do [ -s "$WORK/id2" ] && break; sleep 0.1; done
GONE_ID=$(head -n1 "$WORK/id2")
kill $GONE; wait $GONE 2>/dev/null || true
gone() { ! xwininfo -id "$GONE_ID" >/dev/null 2>&1; }
eventually 10 gone || fail "the test window $GONE_ID was not destroyed"
rc=0
"$VORTISMA" /P "$GONE_ID" 2>"$WORK/err" || rc=$?
[ "$rc" = 1 ] || fail "a destroyed window gave status $rc"
grep -q "no window" "$WORK/err" || fail "a destroyed window printed: $(cat "$WORK/err")"
pass "a destroyed window is refused: $(cat "$WORK/err")"
kill $HOST
