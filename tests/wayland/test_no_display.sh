# Without an X display: the modes that draw into X windows (--root, --window-id, the /P
# preview) refuse with one line and status 1, in a Wayland session or outside any; and with
# no display of either kind reachable, a start says in one line what it tried and ends.
source "$(dirname "$0")/lib.sh"
start_sway
put_settings

# run_case ENV ARGS...: runs the program as the sway user with the given environment change
# ("wayland": the session as it is; "none": no WAYLAND_DISPLAY and an empty runtime folder;
# "missing": WAYLAND_DISPLAY naming a socket that does not exist); sets RC, OUT and ERR.
EMPTY_RUNTIME="$WORK/empty-runtime"
mkdir -p "$EMPTY_RUNTIME"
chmod 700 "$EMPTY_RUNTIME"
[ "$(id -u)" = 0 ] && chown 65534:65534 "$EMPTY_RUNTIME"
run_case() {
  local env=$1; shift
  local envs=()
  case $env in
    wayland) envs=() ;;
    none) envs=(-u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$EMPTY_RUNTIME") ;;
    missing) envs=(WAYLAND_DISPLAY=wayland-99) ;;
  esac
  RC=0
  as_user env "${envs[@]}" timeout 10 "$RUN_VORTISMA" "$@" >"$WORK/out" 2>"$WORK/err" || RC=$?
  OUT=$(cat "$WORK/out")
  ERR=$(cat "$WORK/err")
}

# Exactly one line on standard error, status 1, nothing left in the runtime folder.
expect_one_line_and_1() {
  local what=$1 lines
  [ "$RC" != 124 ] || fail "$what did not end within 10 s"
  [ "$RC" = 1 ] || fail "$what ended with status $RC, not 1: $ERR"
  lines=$(printf '%s' "$ERR" | grep -c '' || true)
  [ "$lines" = 1 ] || fail "$what printed $lines lines on standard error, not one: $ERR"
  [ -z "$(runtime_files)" ] || fail "$what left $(runtime_files)"
}

for env in wayland none; do
  for args in "--root" "--window-id 0x1234" "/P 1234"; do
    run_case "$env" $args
    expect_one_line_and_1 "'vortisma $args' ($env)"
    pass "'vortisma $args' with no X display ($env): one line, status 1: $ERR"
  done
done

# A plain start with nothing to draw on.
run_case missing
expect_one_line_and_1 "a start with WAYLAND_DISPLAY=wayland-99"
case "$ERR" in *"cannot open display"*wayland-99*|*wayland-99*"cannot open display"*) ;;
  *) fail "the message does not say which display it tried: $ERR" ;; esac
pass "a start with an unreachable Wayland display names it: $ERR"

run_case none
expect_one_line_and_1 "a start with neither WAYLAND_DISPLAY nor DISPLAY"
case "$ERR" in *"cannot open display"*) ;; *) fail "unexpected message: $ERR" ;; esac
pass "a start with neither display: $ERR"
