# A termination signal (SIGTERM, SIGINT, SIGHUP, SIGUSR1) ends the program at once whatever it
# shows: a message box at the exit-time save, the Properties dialog and what opens from it (the
# Advanced settings, the template chooser, the help viewer, the about screen and its credits, a
# question box over it), the welcome screen. Each time the process is gone within a second of
# the signal, with status 0, the animation window's placement saved and the lock and socket
# gone; a warning that comes after the signal goes to standard error, never into a box.
source "$(dirname "$0")/lib.sh"
command -v xev >/dev/null || fail "xev (x11-utils) is needed to see what shows after a signal"
mkdir -p "$XDG_CONFIG_HOME/Mirandel"
start_x 1024x768x24

# What the signal may take at most; a build under the sanitizers gets more.
LIMIT_MS=1000
if ldd "$VORTISMA" 2>/dev/null | grep -q libasan; then LIMIT_MS=4000; fi

NOT_FIRST='[%General]
AnimationType=1'
# A file with a line that cannot be read: the first save keeps a copy and says so.
DAMAGED="$NOT_FIRST
a line without an equals sign"

settings() {
  rm -f "$CONF" "$CONF".bak-*
  [ -z "${1:-}" ] || printf '%s\n' "$1" > "$CONF"
}

# Waits up to 10 s for a visible window of the process titled exactly $2; prints its id.
window_named() {
  local pid=$1 name=$2 id=
  for _ in $(seq 100); do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$name\$" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    alive "$pid" || return 1
    sleep 0.1
  done
  return 1
}
# The number of visible windows of the process.
windows_of() { xdotool search --all --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
# Waits up to 10 s until the process shows more than $2 windows.
more_windows() {
  local pid=$1 before=$2
  for _ in $(seq 100); do
    [ "$(windows_of "$pid")" -gt "$before" ] && return 0
    sleep 0.1
  done
  return 1
}

# end_by SIGNAL PID WHAT: sends the signal; the process must be gone within LIMIT_MS with
# status 0, leaving nothing in the runtime folder, and no window may have shown after the
# signal (as a box that is shown and closed at once would).
end_by() {
  local sig=$1 pid=$2 what=$3 t0 ms rc=0 xev
  xev -root -event substructure >"$WORK/xev.log" 2>&1 & xev=$!
  sleep 0.3   # xev listens
  t0=$(now_ms)
  kill -"$sig" "$pid"
  while alive "$pid" && [ $(($(now_ms) - t0)) -lt "$LIMIT_MS" ]; do sleep 0.01; done
  ms=$(($(now_ms) - t0))
  if alive "$pid"; then
    import -window root "$WORK/open.png" 2>/dev/null || true
    fail "$what: still running $ms ms after SIG$sig ($(windows_of "$pid") windows open)"
  fi
  wait "$pid" || rc=$?
  kill "$xev"; wait "$xev" 2>/dev/null || true
  [ "$rc" = 0 ] || fail "$what: status $rc after SIG$sig"
  ! grep -q "^MapNotify" "$WORK/xev.log" || fail "$what: a window showed after SIG$sig"
  [ -z "$(find "$XDG_RUNTIME_DIR" -mindepth 1)" ] || fail "$what: left $(ls "$XDG_RUNTIME_DIR")"
  pass "$what: SIG$sig ended it in $ms ms with status 0"
}

placement_saved() {
  [ "$(setting DisplayForm WindowState)" = 2 ] || fail "$1: the placement was not saved"
}

# The warning box of the exit-time save (Escape), then the signal.
settings "$DAMAGED"
"$VORTISMA" 2>"$WORK/err" & P=$!
WIN=$(wait_window $P 15) || fail "no animation window"
wait_lit "$WIN" 100 >/dev/null || fail "the animation draws nothing"
press "$WIN" Escape
window_named $P Vortisma >/dev/null || fail "Escape with a damaged file showed no warning box"
end_by TERM $P "the warning box at the exit-time save"
placement_saved "the warning box at the exit-time save"
ls "$CONF".bak-* >/dev/null 2>&1 || fail "no copy of the damaged file was kept"

# The signal first: the warning of the exit-time save goes to standard error, not into a box.
settings "$DAMAGED"
"$VORTISMA" 2>"$WORK/err" & P=$!
WIN=$(wait_window $P 15) || fail "no animation window"
wait_lit "$WIN" 100 >/dev/null || fail "the animation draws nothing"
end_by INT $P "the animation with a damaged file"
placement_saved "the animation with a damaged file"
grep -q "could not be used" "$WORK/err" || fail "the warning is not on standard error: $(cat "$WORK/err")"
pass "after the signal the warning went to standard error"

# The Properties dialog over the animation, and a question box over that.
settings "$NOT_FIRST"
"$VORTISMA" & P=$!
WIN=$(wait_window $P 15) || fail "no animation window"
wait_lit "$WIN" 100 >/dev/null || fail "the animation draws nothing"
press "$WIN" space
window_named $P "Galaxy Properties" >/dev/null || fail "the space bar opened no Properties dialog"
end_by HUP $P "the Properties dialog over the animation"
placement_saved "the Properties dialog over the animation"

settings "$NOT_FIRST"
"$VORTISMA" & P=$!
WIN=$(wait_window $P 15) || fail "no animation window"
press "$WIN" space
DLG=$(window_named $P "Galaxy Properties") || fail "the space bar opened no Properties dialog"
N=$(windows_of $P)
press "$DLG" alt+e r
more_windows $P "$N" || fail "Edit > Reset Properties asked nothing"
end_by TERM $P "a question box over the Properties dialog over the animation"
placement_saved "a question box over the Properties dialog over the animation"

# What opens from the Properties dialog on its own (/C): keys that open it, the window's title
# ("" for a window told by the count of windows), the signal.
while IFS='|' read -r what keys title sig; do
  settings "$NOT_FIRST"
  "$VORTISMA" /c & P=$!
  DLG=$(window_named $P "Galaxy Properties") || fail "/c opened no Properties dialog"
  N=$(windows_of $P)
  press "$DLG" $keys
  if [ -n "$title" ]; then
    window_named $P "$title" >/dev/null || fail "$what did not open"
  else
    more_windows $P "$N" || fail "$what did not open"
  fi
  end_by "$sig" $P "$what"
done <<'EOF'
the Advanced settings|alt+e a|Galaxy Advanced Settings|USR1
the template chooser|alt+f o|Select Galaxy Template|TERM
the help viewer|F1|Vortisma Help|INT
the about screen|alt+h a||HUP
EOF

# The credits, opened from the about screen's copyright button.
settings "$NOT_FIRST"
"$VORTISMA" /c & P=$!
DLG=$(window_named $P "Galaxy Properties") || fail "/c opened no Properties dialog"
N=$(windows_of $P)
press "$DLG" alt+h a
more_windows $P "$N" || fail "the about screen did not open"
ABOUT=$(xdotool search --all --onlyvisible --pid $P | grep -vx "$DLG" | tail -n1)
N=$(windows_of $P)
sleep 0.5
# The copyright button: 5220,3744 twips into the screen, 432x324 in size.
xdotool mousemove --window "$ABOUT" 362 260 click 1
more_windows $P "$N" || fail "the copyright button opened no credits"
end_by TERM $P "the credits"

# The welcome screen of a first run, before the animation.
settings
"$VORTISMA" & P=$!
wait_window $P 15 >/dev/null || fail "a first run showed no welcome screen"
sleep 0.5
end_by TERM $P "the welcome screen"
