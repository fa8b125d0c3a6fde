# A settings file saved by an editor that puts a UTF-8 byte-order mark at its start holds all
# its values: the animation reads them, and its end (Escape) saves the placement over the file
# at once, with no warning box, no line on standard error and no copy of the file kept.
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_CONFIG_HOME/Mirandel"
printf '\xef\xbb\xbf[%%General]\nAnimationType=1\nLockMessage=Marked\n[Universe]\nUniverse_Stars=100\n' > "$CONF"
start_x 640x480x24
"$VORTISMA" 2>"$WORK/err" & P=$!
WIN=$(wait_window $P 15) || fail "no animation window (a welcome screen: the mark hid AnimationType?)"
wait_lit "$WIN" 30 >/dev/null || fail "the animation draws nothing"
press "$WIN" Escape
wait_exit $P 3 || fail "Escape did not end the animation at once: status $? ($(xdotool search --onlyvisible --pid $P 2>/dev/null | wc -l) windows open)"
[ ! -s "$WORK/err" ] || fail "standard error: $(cat "$WORK/err")"
! ls "$CONF".bak-* >/dev/null 2>&1 || fail "a copy was kept: $(ls "$CONF".bak-*)"
[ "$(setting DisplayForm WindowState)" = 2 ] || fail "the placement was not saved: $(cat "$CONF")"
[ "$(setting %General LockMessage)" = Marked ] || fail "the file lost its message: $(cat "$CONF")"
[ "$(setting Universe Universe_Stars)" = 100 ] || fail "the file lost its star count: $(cat "$CONF")"
pass "a byte-order mark is no damage: no box, no copy, every value kept"
