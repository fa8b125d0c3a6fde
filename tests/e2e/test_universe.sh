# The full screen saver: within a few seconds of start the screen fills with coloured stars,
# and Escape still ends the run at once.
source "$(dirname "$0")/lib.sh"
start_x 800x600x24

"$VORTISMA" &
PID=$!
dismiss_welcome $PID || fail "a first run showed no welcome screen"
WIN=$(wait_window $PID 15) || fail "no animation window appeared"
# Lit pixels and colours of the screen but its bottom rows (the help line), both at once.
filled() {
  import -window root "$WORK/shot.png"
  LIT=$(lit_pixels "$WORK/shot.png" 40)
  COLOURS=$(convert "$WORK/shot.png" -crop x560+0+0 +repage -format '%k' info:)
  [ "$LIT" -ge 300 ] && [ "$COLOURS" -ge 20 ]
}
eventually 10 filled || fail "only $LIT lit pixels in $COLOURS colours on the screen"
pass "the universe shows $LIT lit pixels in $COLOURS colours"

START=$(date +%s%N)
press "$WIN" Escape
wait_exit $PID 2 || fail "Escape did not end the running universe (status $?)"
END=$(date +%s%N)
pass "Escape ended the run in $(( (END - START) / 1000000 )) ms"
