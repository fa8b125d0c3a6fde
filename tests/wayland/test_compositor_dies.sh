# When the compositor dies the program ends at once with status 1, Qt's line about it printed
# once, and its lock and socket leave the runtime folder with it: Qt's Wayland platform ends
# the process from inside (with _exit, from whichever of its threads saw the break first), where
# none of the program's own clean-up runs. Several rounds, since which thread sees the break
# first varies; the full-screen animation and the installed screen saver on its layer surfaces.
source "$(dirname "$0")/lib.sh"
POINTER_TOOL=   # no pointer input here: one sway after another
install_copy
SAVER="$PREFIX/bin/vortisma"

ROUNDS=${ROUNDS:-8}
# A crashed sway leaves its sockets: the next one must not be mistaken for it.
remove_dead_sockets() { rm -rf "$XDG_RUNTIME_DIR"/wayland-* "$XDG_RUNTIME_DIR"/sway-ipc.*; }

# dies_with_compositor WHAT READY COMMAND...: starts sway and the program, waits until READY
# (a function given the pid) holds, kills sway and checks how the program ends.
dies_with_compositor() {
  local what=$1 ready=$2 held t0 ms rc=0 lines why; shift 2
  remove_dead_sockets
  start_sway
  put_settings
  start_vortisma "$what" "$@"
  why=$(eventually 10 "$ready" "$PID") || fail "$what: not shown: $why $(cat "$WORK/$what.err")"
  held=$(runtime_files)
  [ -n "$held" ] || fail "$what: no lock in the runtime folder"
  t0=$(now_ms)
  kill -KILL "$SWAY_PID"
  wait_exit "$PID" 5 || rc=$?
  ms=$(($(now_ms) - t0))
  [ "$rc" = 1 ] || fail "$what: status $rc when the compositor died: $(cat "$WORK/$what.err")"
  [ -z "$(runtime_files)" ] || fail "$what: left $(runtime_files) when the compositor died"
  lines=$(grep -c "The Wayland connection" "$WORK/$what.err" || true)
  [ "$lines" = 1 ] || fail "$what: the line about the compositor came $lines times: $(cat "$WORK/$what.err")"
  pass "$what: ended $ms ms after the compositor with status 1 and one line, removing $(echo $held | wc -w) runtime files"
}

# The animation's full-screen windows are views of its own.
has_views() { [ -n "$(views_of "$1")" ]; }
# The saver's layer surfaces are not views: the outputs show its galaxies.
shows_galaxies() {
  local lit
  shot HEADLESS-1 "$WORK/saver.png" || return 1
  lit=$(lit_pixels "$WORK/saver.png")
  echo "$lit lit pixels"
  [ "$lit" -ge 300 ]
}

for round in $(seq "$ROUNDS"); do
  dies_with_compositor "animation-$round" has_views
done
for round in $(seq 2); do
  dies_with_compositor "saver-$round" shows_galaxies "$SAVER" --saver
done
