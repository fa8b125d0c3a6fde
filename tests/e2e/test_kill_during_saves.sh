# Kills (SIGKILL) at random moments while settings and templates are saved: the settings file
# and the template always read back whole, every value from the old or the new set, and the
# program then starts at once. KILLS kills of each kind (default 20; 200 for the full run:
# KILLS=200 ctest -R kill). Kinds: the program importing a template at start-up (which saves
# the 16 galaxy types), and the saving code itself saving the galaxy types and exporting a
# template in a loop (save_check, built from the program's own sources).
source "$(dirname "$0")/lib.sh"
SAVE_CHECK=${3:?path of save_check}
KILLS=${KILLS:-20}
start_x 640x480x24

A="$WORK/a.vtm"; B="$WORK/b.vtm"
"$SAVE_CHECK" make-template "$A" A
"$SAVE_CHECK" make-template "$B" B

# Microseconds to sleep before a kill: 0 to $1 ms.
random_wait() { sleep "$(awk -v r=$RANDOM -v max=$1 'BEGIN { printf "%.4f", r / 32768 * max / 1000 }')"; }

# --- the program imports A, then B, then A... and is killed during start-up -------------
"$VORTISMA" "$A" &
PID=$!
wait_window $PID 15 >/dev/null || fail "no animation after the first import"
kill -9 $PID; wait $PID 2>/dev/null || true
[ "$("$SAVE_CHECK" store)" = A ] || fail "the first import did not store set A"
for k in $(seq "$KILLS"); do
  if [ $((k % 2)) = 1 ]; then T=$B; else T=$A; fi
  "$VORTISMA" "$T" 2>/dev/null &
  PID=$!
  random_wait 400
  kill -9 $PID 2>/dev/null; wait $PID 2>/dev/null || true
  found=$("$SAVE_CHECK" store) || fail "kill $k during an import: $found"
done
pass "$KILLS kills of the program during imports: the settings read back whole"

# --- the galaxy types saved in a loop ----------------------------------------------------
for k in $(seq "$KILLS"); do
  "$SAVE_CHECK" store-loop 2>/dev/null &
  PID=$!
  random_wait 300
  kill -9 $PID 2>/dev/null; wait $PID 2>/dev/null || true
  found=$("$SAVE_CHECK" store) || fail "kill $k while saving the galaxy types: $found"
done
pass "$KILLS kills while saving the galaxy types: the settings read back whole"

# --- a template exported in a loop -------------------------------------------------------
TEMPLATE="$WORK/export.vtm"
"$SAVE_CHECK" make-template "$TEMPLATE" A
for k in $(seq "$KILLS"); do
  "$SAVE_CHECK" template-loop "$TEMPLATE" &
  PID=$!
  random_wait 200
  kill -9 $PID 2>/dev/null; wait $PID 2>/dev/null || true
  found=$("$SAVE_CHECK" template "$TEMPLATE") || fail "kill $k while exporting: $found"
done
pass "$KILLS kills while exporting a template: it reads back whole"

# --- and the program starts at once afterwards -------------------------------------------
START=$(date +%s%N)
"$VORTISMA" &
PID=$!
wait_window $PID 5 >/dev/null || fail "no window after the kills (a stale lock?)"
ELAPSED=$(( ($(date +%s%N) - START) / 1000000 ))
[ $ELAPSED -lt 3000 ] || fail "the start after the kills took $ELAPSED ms"
alive $PID || fail "the start after the kills ended"
kill $PID; wait $PID 2>/dev/null || true
pass "the program starts at once after the kills ($ELAPSED ms to its window)"
