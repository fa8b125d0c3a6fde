# The installed screen saver on Wayland while the animation runs in its window: the saver
# covers every output on its layer surfaces (the window setting is the window's, not the
# saver's), a second saver ends at once with status 0, and when a key ends the saver the
# window is still there and animating.
SWAY_EXTRA='for_window [app_id="vortisma"] floating enable'
source "$(dirname "$0")/lib.sh"
start_sway
install_copy
SAVER="$PREFIX/bin/vortisma"
put_settings "$NOT_FIRST_RUN
[Advanced]
Adv_WindowResize=1"

# A digest of what the window's rectangle shows now.
window_picture() {
  local rect
  rect=$(views_of "$WINDOWED" | head -n1 | jq -r '.rect | "\(.x),\(.y) \(.width)x\(.height)"')
  [ -n "$rect" ] || return 1
  as_user grim -g "$rect" - | md5sum | cut -d' ' -f1
}
# Whether the window's picture changes within a few looks.
animates() {
  local first now
  first=$(window_picture) || { echo "no window"; return 1; }
  for _ in $(seq 20); do
    sleep 0.1
    now=$(window_picture) || { echo "no window"; return 1; }
    [ "$now" = "$first" ] || return 0
  done
  echo "the window's picture stays the same"
  return 1
}

start_vortisma window
WINDOWED=$PID
wait_views "$WINDOWED" 1 15 || fail "no window: $(cat "$WORK/window.err")"
WHY=$(eventually 10 animates) || fail "the window does not animate: $WHY"
covered >/dev/null && fail "the window alone covers the desktop"

start_vortisma saver "$SAVER" --saver
SAVER_PID=$PID
WHY=$(eventually 10 covered) || {
  alive "$SAVER_PID" || fail "the saver ended beside the window: $(cat "$WORK/saver.err")"
  fail "the saver does not cover the outputs:$WHY"
}
[ -z "$(views_of "$SAVER_PID")" ] || fail "the saver made windows, not layer surfaces: $(views_of "$SAVER_PID")"
alive "$WINDOWED" || fail "the window's copy ended"
pass "the saver covers every output beside the window"

start_vortisma saver2 "$SAVER" --saver
RC=0
wait_exit "$PID" 5 || RC=$?
[ "$RC" = 0 ] || fail "a second saver: status $RC (124: still running)"
alive "$SAVER_PID" || fail "the second saver ended the first"
pass "a second saver ends at once with status 0"

key x
RC=0
wait_exit "$SAVER_PID" || RC=$?
[ "$RC" = 0 ] || fail "a key did not end the saver: status $RC"
alive "$WINDOWED" || fail "the window's copy ended with the saver"
wait_views "$WINDOWED" 1 5 || fail "the window is gone after the saver"
WHY=$(eventually 10 animates) || fail "the window does not animate after the saver: $WHY"
pass "after the saver the window is there and animating"
