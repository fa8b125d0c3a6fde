# The Properties dialog: "/C" opens it on its own; in a running animation the space bar opens
# it over the animation, and closing it starts a new universe.
source "$(dirname "$0")/lib.sh"
start_x 1024x768x24

find_dialog() {
  local pid=$1 id=
  for _ in $(seq 100); do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "Galaxy Properties" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

"$VORTISMA" /c &
PID=$!
DLG=$(find_dialog $PID) || fail "/c opened no Properties dialog"
stored() { [ "$(setting %General AnimationType)" = 0 ]; }
eventually 10 stored || fail "the first opening did not store the factory settings"
press "$DLG" Escape
wait_exit $PID 3 || fail "Escape did not close the dialog and end the program"
pass "/c shows the dialog; Escape ends it"

"$VORTISMA" &
PID=$!
WIN=$(wait_window $PID 15) || fail "no animation window"
LIT=$(wait_lit "$WIN" 100) || fail "the animation drew only $LIT pixels"
press "$WIN" space
DLG=$(find_dialog $PID) || fail "the space bar opened no Properties dialog"
press "$DLG" Escape
dialog_gone() { ! xdotool search --all --onlyvisible --pid $PID --name "Galaxy Properties" >/dev/null 2>&1; }
eventually 10 dialog_gone || fail "the dialog is still open"
# The animation goes on: its stars move (and it has not ended after them).
if ! WHY=$(wait_moving "$WIN"); then
  alive $PID || fail "closing the dialog ended the animation"
  fail "the animation stands still after the dialog: $WHY"
fi
alive $PID || fail "closing the dialog ended the animation"
press "$WIN" Escape
wait_exit $PID 3 || fail "Escape did not end the animation after the dialog"
pass "space opens the dialog over the animation, which goes on after it"
