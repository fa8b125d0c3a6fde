# Kills (SIGKILL) at random moments while settings and templates are saved: the settings file
# and the template always read back whole, every value from the old or the new set, and the
# program then starts at once. KILLS kills of each kind (default 20; 200 for the full run:
# KILLS=200 ctest -R kill). Kinds: the program importing a template at start-up (which saves
# the 16 galaxy types), and the saving code itself saving the galaxy types and exporting a
# template in a loop (save_check, built from the program's own sources). Every other kill
# waits for a save to be under way, so that some land inside one however slow the build (the
# import at start-up saves once, for a few ms); the test counts those that did, and fails when
# none did.
source "$(dirname "$0")/lib.sh"
SAVE_CHECK=${3:?path of save_check}
KILLS=${KILLS:-20}
start_x 640x480x24

A="$WORK/a.vtm"; B="$WORK/b.vtm"
"$SAVE_CHECK" make-template "$A" A
"$SAVE_CHECK" make-template "$B" B

# Whether a kill landed inside a save is seen on the disk afterwards. The settings file is
# written under a lock file beside it (its name with ".lock", holding the writer's pid) that
# the writer removes when the new text is in place: a killed writer leaves it behind. A
# template is written into a temporary file beside it (".NAME.XXXXXX") and renamed over it: a
# killed writer leaves that temporary file.
# saving_settings PID: whether PID holds the settings file's lock (while it runs: is saving;
# once killed: was killed inside a save).
saving_settings() {
  local holder=
  { read -r holder < "$CONF.lock"; } 2>/dev/null
  [ "$holder" = "$1" ]
}
# count_template_saves: sets TEMPLATE_SAVES to the number of temporary files of the exported
# template beside it (without a subshell: it is polled).
count_template_saves() {
  local files
  shopt -s nullglob
  files=("${TEMPLATE%/*}/.${TEMPLATE##*/}".??????)
  shopt -u nullglob
  TEMPLATE_SAVES=${#files[@]}
}
# saving_template: whether a save of the template is under way (a temporary file more than the
# kills before left).
saving_template() { count_template_saves; [ "$TEMPLATE_SAVES" -gt "$TEMPLATE_LEFT" ]; }

# Sleeps before a kill: a random time of 0 to $1 ms.
random_wait() { sleep "$(awk -v r=$RANDOM -v max=$1 'BEGIN { printf "%.4f", r / 32768 * max / 1000 }')"; }
# kill_during K PID MS SAVING: kill K of PID. Odd kills come after a random wait of up to MS ms;
# even ones as soon as the command SAVING (given the pid) sees a save under way, or after 10 s.
kill_during() {
  local k=$1 pid=$2 ms=$3 saving=$4 end=$((SECONDS + 10))
  if [ $((k % 2)) = 1 ]; then
    random_wait "$ms"
  else
    until $saving "$pid" || [ $SECONDS -ge $end ]; do :; done
  fi
  kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
}

# --- the program imports A, then B, then A... and is killed during start-up -------------
"$VORTISMA" "$A" &
PID=$!
wait_window $PID 15 >/dev/null || fail "no animation after the first import"
kill -9 $PID; wait $PID 2>/dev/null || true
[ "$("$SAVE_CHECK" store)" = A ] || fail "the first import did not store set A"
INSIDE=0
for k in $(seq "$KILLS"); do
  if [ $((k % 2)) = 1 ]; then T=$B; else T=$A; fi
  "$VORTISMA" "$T" 2>/dev/null &
  PID=$!
  kill_during $k $PID 400 saving_settings
  if saving_settings $PID; then INSIDE=$((INSIDE + 1)); fi
  found=$("$SAVE_CHECK" store) || fail "kill $k during an import: $found"
done
[ $INSIDE -gt 0 ] || fail "none of the $KILLS kills during imports came inside a save"
pass "$KILLS kills of the program during imports, $INSIDE inside a save: the settings read back whole"

# --- the galaxy types saved in a loop ----------------------------------------------------
INSIDE=0
for k in $(seq "$KILLS"); do
  "$SAVE_CHECK" store-loop 2>/dev/null &
  PID=$!
  kill_during $k $PID 300 saving_settings
  if saving_settings $PID; then INSIDE=$((INSIDE + 1)); fi
  found=$("$SAVE_CHECK" store) || fail "kill $k while saving the galaxy types: $found"
done
[ $INSIDE -gt 0 ] || fail "none of the $KILLS kills while saving the galaxy types came inside a save"
pass "$KILLS kills while saving the galaxy types, $INSIDE inside a save: the settings read back whole"

# --- a template exported in a loop -------------------------------------------------------
TEMPLATE="$WORK/export.vtm"
"$SAVE_CHECK" make-template "$TEMPLATE" A
TEMPLATE_LEFT=0
for k in $(seq "$KILLS"); do
  "$SAVE_CHECK" template-loop "$TEMPLATE" &
  PID=$!
  kill_during $k $PID 200 saving_template
  count_template_saves
  TEMPLATE_LEFT=$TEMPLATE_SAVES
  found=$("$SAVE_CHECK" template "$TEMPLATE") || fail "kill $k while exporting: $found"
done
INSIDE=$TEMPLATE_LEFT
[ $INSIDE -gt 0 ] || fail "none of the $KILLS kills while exporting came inside a save"
pass "$KILLS kills while exporting a template, $INSIDE inside a save: it reads back whole"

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
