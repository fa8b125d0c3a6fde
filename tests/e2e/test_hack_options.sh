# The settings a host's dialog can give the hack for one run (--universe-theme, --stars,
# --galaxies, --pixel-size): each changes the picture of a seeded run, none is stored, and a
# value outside its bounds is a usage error.
source "$(dirname "$0")/lib.sh"
[ -n "$TEST_WINDOW" ] || fail "no test window program given"

shot() {  # shot NAME [options...]: a seeded snapshot, 320x200, into $WORK/NAME.png
  local name=$1; shift
  "$VORTISMA" --snapshot "$WORK/$name.png" --size 320x200 --seed 21 --frames 420 "$@" ||
    fail "snapshot $name ($*): status $?"
}
digest() { md5sum < "$1" | cut -d' ' -f1; }

# Stored settings of a user who has run it before, with values unlike the themes'.
shot first-run
printf '[%%General]\nAnimationType=1\nPixelSize=1\n\n[Universe]\nUniverse_Stars=1500\nUniverse_Galaxy=20\n' >> "$CONF"
STORED=$(digest "$CONF")
shot base
BASE=$(digest "$WORK/base.png")
for opts in "--universe-theme 3" "--universe-theme 4" "--stars 100" "--galaxies 3" "--pixel-size 3"; do
  name=${opts// /}
  shot "$name" $opts
  [ "$(digest "$WORK/$name.png")" != "$BASE" ] || fail "$opts does not change the picture"
  [ "$(digest "$CONF")" = "$STORED" ] || fail "$opts changed the stored settings"
done
shot again
[ "$(digest "$WORK/again.png")" = "$BASE" ] || fail "after the options the stored settings draw another picture"
pass "each option changes the seeded picture and the store stays as it was"

# What each one does: few stars light few pixels, and large pixels come as whole blocks.
LIT_BASE=$(lit_pixels "$WORK/base.png")
shot few --stars 10
LIT_FEW=$(lit_pixels "$WORK/few.png")
[ "$LIT_FEW" -lt $((LIT_BASE / 2)) ] || fail "10 stars light $LIT_FEW pixels, 1500 light $LIT_BASE"
shot blocks --pixel-size 4
LIT_BLOCKS=$(lit_pixels "$WORK/blocks.png")
[ "$LIT_BLOCKS" -gt $((LIT_BASE * 2)) ] || fail "blocks of 2x2 light $LIT_BLOCKS pixels, single ones $LIT_BASE"
pass "10 stars light $LIT_FEW pixels, 1500 $LIT_BASE, and blocks of four $LIT_BLOCKS"

# Out of bounds, not a number, or without a drawing mode: status 2, the store untouched.
for bad in "--root --universe-theme 0" "--root --universe-theme 6" "--root --stars 9" \
           "--root --stars 10000" "--window-id 5 --galaxies 1000" "--root --pixel-size 10" \
           "--root --stars many" "--stars 100"; do
  rc=0; "$VORTISMA" $bad 2>"$WORK/err" || rc=$?
  [ "$rc" = 2 ] || fail "'$bad': status $rc"
  grep -q '^vortisma: ' "$WORK/err" || fail "'$bad': no message: $(cat "$WORK/err")"
done
[ "$(digest "$CONF")" = "$STORED" ] || fail "a refused command line changed the store"
pass "values out of bounds give status 2"

# The hack itself, as xscreensaver's settings would start it: three copies side by side, few
# small stars in one, many large ones in the next, as many small ones in the last.
start_x 1040x480x24
open_test_window 320 240; A=$WIN_ID; A_PID=$WIN_PID
open_test_window 320 240; B=$WIN_ID; B_PID=$WIN_PID
open_test_window 320 240; C=$WIN_ID; C_PID=$WIN_PID
xdotool windowmove --sync "$B" 360 0
xdotool windowmove --sync "$C" 720 0
"$VORTISMA" --root --window-id "$A" --seed 4 --universe-theme 2 --stars 10 --galaxies 1 \
  >"$WORK/a.out" 2>"$WORK/a.err" &
HA=$!
"$VORTISMA" --window-id "$B" --seed 4 --universe-theme 2 --stars 5000 --pixel-size 3 \
  >"$WORK/b.out" 2>"$WORK/b.err" &
HB=$!
"$VORTISMA" --window-id "$C" --seed 4 --universe-theme 2 --stars 5000 \
  >"$WORK/c.out" 2>"$WORK/c.err" &
HC=$!
# What the three show at one moment, once the many stars are out (the counts grow as they
# spread; each check must hold at the same moment). Each one draws: the ten stars light some
# 40 to 200 pixels.
compared() {
  LA=$(window_lit "$A"); LB=$(window_lit "$B"); LC=$(window_lit "$C")
  [ "$LA" -ge 10 ] && [ "$LC" -ge 300 ] && [ "$LC" -gt $((LA * 3)) ] && [ $((LB * 2)) -gt $((LC * 3)) ]
}
if ! eventually 10 compared; then
  for h in $HA $HB $HC; do alive $h || fail "a hack with options ended: $(cat "$WORK"/?.err)"; done
  [ "$LA" -ge 10 ] || fail "10 stars drew only $LA pixels"
  [ "$LC" -ge 300 ] || fail "5000 stars drew only $LC pixels"
  [ "$LC" -gt $((LA * 3)) ] || fail "10 stars drew $LA pixels, 5000 stars $LC"
  fail "5000 stars in blocks of 3 drew $LB pixels, single ones $LC"
fi
for h in $HA $HB $HC; do alive $h || fail "a hack with options ended: $(cat "$WORK"/?.err)"; done
kill -TERM $HA $HB $HC
for h in $HA $HB $HC; do wait_exit $h 2 || fail "status $? after SIGTERM"; done
for f in a b c; do
  [ ! -s "$WORK/$f.out" ] || fail "the hack wrote to standard output: $(head -c 200 "$WORK/$f.out")"
done
[ "$(digest "$CONF")" = "$STORED" ] || fail "the hack stored its options"
pass "the hack draws with them ($LA, $LB and $LC pixels), writes nothing to standard output, stores nothing"
kill $A_PID $B_PID $C_PID
