# When the X server dies the program ends at once with status 1, printing Qt's line about it
# once, and its lock and socket leave the runtime folder with it (Qt's platform ends the
# process from inside, where none of the program's own clean-up runs). A copy that holds no
# lock (a second start) removes nothing of the copy that holds it.
source "$(dirname "$0")/lib.sh"
BUILD=$(dirname "$VORTISMA")
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -3 "$WORK/install.log")"
mkdir -p "$XDG_CONFIG_HOME/Mirandel"
printf '[%%General]\nAnimationType=1\n' > "$CONF"

runtime_files() { find "$XDG_RUNTIME_DIR" -mindepth 1 -name 'vortisma-*' | sort; }

# dies_with_display WHAT ANIMATES COMMAND...: runs the command on an X server of its own, kills
# the server once the program shows its window (and animates in it, when ANIMATES is 1) and
# holds its lock, and checks how it ends.
dies_with_display() {
  local what=$1 animates=$2 pid win held t0 ms rc=0 lines; shift 2
  start_x 800x600x24
  "$@" 2>"$WORK/err" & pid=$!
  win=$(wait_window $pid 15) || fail "$what: no window"
  [ "$animates" = 0 ] || wait_moving "$win" 2 || fail "$what: no animation"
  held=$(runtime_files)
  [ -n "$held" ] || fail "$what: no lock in the runtime folder"
  t0=$(now_ms)
  kill -KILL "$XVFB_PID"
  wait_exit $pid 5 || rc=$?
  ms=$(($(now_ms) - t0))
  [ "$rc" = 1 ] || fail "$what: status $rc when the X server died"
  [ -z "$(runtime_files)" ] || fail "$what: left $(runtime_files) when the X server died"
  lines=$(grep -c "X11 connection broke" "$WORK/err" || true)
  [ "$lines" = 1 ] || fail "$what: the line about the X server came $lines times: $(cat "$WORK/err")"
  pass "$what: ended $ms ms after the X server with status 1, removing $(echo $held | wc -w) runtime files"
}

# A second start beside a running copy ends without touching the first one's files.
start_x 800x600x24
"$VORTISMA" & P1=$!
wait_window $P1 15 >/dev/null || fail "no window"
HELD=$(runtime_files)
[ "$(echo "$HELD" | wc -l)" = 2 ] || fail "the running copy does not hold a lock and a socket: $HELD"
"$VORTISMA" --settings & P2=$!
wait_exit $P2 5 || fail "the second start: status $?"
[ "$(runtime_files)" = "$HELD" ] || fail "the second start changed the runtime files: $(runtime_files)"
alive $P1 || fail "the first copy ended"
kill -TERM $P1
wait_exit $P1 5 || fail "SIGTERM: status $?"
[ -z "$(runtime_files)" ] || fail "SIGTERM left $(runtime_files)"
pass "a second start leaves the first copy's lock and socket as they are"
kill "$XVFB_PID"

dies_with_display "the animation" 1 "$VORTISMA"
dies_with_display "the Properties dialog" 0 "$VORTISMA" --settings
dies_with_display "the installed screen saver" 1 "$PREFIX/bin/vortisma" --saver
