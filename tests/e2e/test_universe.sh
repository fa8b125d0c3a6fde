# The full screen saver: within a few seconds of start the screen fills with coloured stars,
# and Escape still ends the run at once.
source "$(dirname "$0")/lib.sh"
start_x 800x600x24

"$VORTISMA" &
PID=$!
dismiss_welcome $PID || fail "a first run showed no welcome screen"
WIN=$(wait_window $PID 15) || fail "no animation window appeared"
sleep 3
import -window root "$WORK/shot.png"
LIT=$(lit_pixels "$WORK/shot.png" 40)
[ "$LIT" -ge 300 ] || fail "only $LIT lit pixels after 3 s"
COLOURS=$(convert "$WORK/shot.png" -crop x560+0+0 +repage -format '%k' info:)
[ "$COLOURS" -ge 20 ] || fail "only $COLOURS colours on the screen"
pass "the universe shows $LIT lit pixels in $COLOURS colours"

START=$(date +%s%N)
press "$WIN" Escape
wait_exit $PID 2 || fail "Escape did not end the running universe (status $?)"
END=$(date +%s%N)
pass "Escape ended the run in $(( (END - START) / 1000000 )) ms"
