# The Unix command line: --help and --version, usage errors, a missing display, and snapshots,
# which need no display at all.
source "$(dirname "$0")/lib.sh"
unset DISPLAY

out=$("$VORTISMA" --help) || fail "--help: status $?"
for word in --root --window-id --delay --fps --seed --snapshot --frames --size --settings \
            --password --saver --preview --import --version; do
  grep -q -- "$word" <<<"$out" || fail "--help does not mention $word"
done
[ "$("$VORTISMA" -version)" = "vortisma 1.0" ] || fail "-version"
pass "--help lists every option, -version prints the version"

for args in "--bogus" "--delay" "--delay soon --root" "--size 10 --snapshot x.png" "--frames 5" \
            "--snapshot a.png --settings" "-root extra" "--help=1"; do
  rc=0; "$VORTISMA" $args >"$WORK/out" 2>"$WORK/err" || rc=$?
  [ "$rc" = 2 ] || fail "'$args': status $rc"
  [ -s "$WORK/out" ] && fail "'$args' printed on standard output"
  grep -q "usage:" "$WORK/err" || fail "'$args' printed no usage"
done
pass "usage errors give status 2 and a usage on standard error"

for args in "" "/S" "/C" "--settings" "/A" "--root" "--window-id 0x400001" "/P 0x400001" "x.vtm"; do
  rc=0; "$VORTISMA" $args >"$WORK/out" 2>"$WORK/err" || rc=$?
  [ "$rc" = 1 ] || fail "'$args' without a display: status $rc"
  [ "$(cat "$WORK/err")" = 'vortisma: cannot open display ""' ] || fail "'$args' printed: $(cat "$WORK/err")"
done
pass "without a display every mode that needs one says so and exits 1"

"$VORTISMA" --snapshot "$WORK/a.png" --size 320x200 --seed 11 --frames 300 || fail "snapshot: status $?"
"$VORTISMA" -snapshot "$WORK/b.png" -size 320x200 -seed 11 -frames 300 || fail "snapshot: status $?"
"$VORTISMA" --snapshot="$WORK/c.png" --size=320x200 --seed=12 --frames=300 || fail "snapshot: status $?"
[ "$(identify -format '%m %wx%h' "$WORK/a.png")" = "PNG 320x200" ] || fail "not a 320x200 PNG"
LIT=$(lit_pixels "$WORK/a.png")
[ "$LIT" -ge 100 ] || fail "the snapshot has only $LIT lit pixels"
cmp -s "$WORK/a.png" "$WORK/b.png" || fail "one seed gave two pictures"
cmp -s "$WORK/a.png" "$WORK/c.png" && fail "two seeds gave one picture"
pass "a snapshot is a PNG of the asked size ($LIT lit pixels), the same for one seed"
"$VORTISMA" --snapshot "$WORK/d.png" --frames 2 --size 64x48 || fail "a short snapshot: status $?"
[ "$(identify -format '%wx%h' "$WORK/d.png")" = "64x48" ] || fail "short snapshot size"
rc=0; "$VORTISMA" --snapshot "$WORK/no/such/dir/x.png" --frames 2 2>"$WORK/err" || rc=$?
[ "$rc" = 1 ] && grep -q "cannot write" "$WORK/err" || fail "an unwritable snapshot: status $rc"
pass "an unwritable snapshot file gives status 1"
"$VORTISMA" --snapshot "$WORK/long.png" --frames 10000000 --size 320x200 2>"$WORK/err" & P=$!
# Once it handles SIGTERM (set up just before the frames begin); 0.3 s more to be among them.
catches_term() {
  local mask
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$P/status" 2>/dev/null) && [ -n "$mask" ] &&
    [ $((0x$mask >> 14 & 1)) = 1 ]
}
eventually 10 catches_term || fail "the snapshot does not handle SIGTERM: $(cat "$WORK/err")"
sleep 0.3
kill -TERM $P
rc=0; wait_exit $P 2 || rc=$?
[ "$rc" = 1 ] || fail "SIGTERM during a snapshot: status $rc"
[ ! -e "$WORK/long.png" ] || fail "an interrupted snapshot left a file"
pass "SIGTERM ends a snapshot at once and writes nothing: $(cat "$WORK/err")"

# A copy of the program without its window module (the program file alone, copied away):
# the modes that need the module say so and exit 1; the others still run.
mkdir -p "$WORK/alone"
cp "$VORTISMA" "$WORK/alone/vortisma"
for args in "--snapshot $WORK/e.png --frames 2" "/C" ""; do
  rc=0; "$WORK/alone/vortisma" $args >"$WORK/out" 2>"$WORK/err" || rc=$?
  [ "$rc" = 1 ] || fail "'$args' without the window module: status $rc"
  grep -q "^vortisma: cannot find the window module" "$WORK/err" \
    || fail "'$args' without the window module printed: $(cat "$WORK/err")"
done
[ "$("$WORK/alone/vortisma" --version)" = "vortisma 1.0" ] || fail "--version without the window module"
pass "without its window module a mode that needs it says so and exits 1"
