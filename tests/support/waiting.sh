# Waiting in the Wayland desktops' end-to-end tests (sway, KWin, mutter): for a check to pass,
# for a process to end.

# Milliseconds of the wall clock.
now_ms() { local t=${EPOCHREALTIME/./}; echo $((10#$t / 1000)); }

# Runs a command every 0.2 s until it succeeds, for up to $1 seconds (the last run at the
# deadline); prints what its last run printed, and fails (status 1) when no run succeeded.
# A check that something happens waits so: quick when all is well, and on a loaded machine
# patient. The command prints what it sees, so that a failure can say what was seen last:
#   WHY=$(eventually 10 covered) || fail "the saver does not cover the screen:$WHY"
eventually() {
  local secs=$1 out= end; shift
  end=$(($(now_ms) + secs * 1000))
  while :; do
    if out=$("$@"); then
      [ -z "$out" ] || printf '%s\n' "$out"
      return 0
    fi
    [ "$(now_ms)" -lt "$end" ] || break
    sleep 0.2
  done
  [ -z "$out" ] || printf '%s\n' "$out"
  return 1
}

alive() { kill -0 "$1" 2>/dev/null; }

# Waits up to $2 seconds (default 10) for the process to end; returns its exit status, 124
# when it did not.
wait_exit() {
  local pid=$1 secs=${2:-10}
  for _ in $(seq $((secs * 20))); do
    if ! alive "$pid"; then
      local rc=0
      wait "$pid" || rc=$?
      return $rc
    fi
    sleep 0.05
  done
  return 124
}
