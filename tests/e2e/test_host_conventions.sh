# What the screen-saver hosts other than xscreensaver take for granted of a hack: started with
# standard descriptors closed (as xautolock starts its locker) it draws and its messages go to
# /dev/null; SIGUSR1 ends it as SIGTERM does; stopped for a long time (a locker's dialog over
# it) it goes on at its pace; mate-screensaver's reduced environment; a small preview window
# that grows; one copy per monitor started at the same moment on a first run.
source "$(dirname "$0")/lib.sh"
[ -n "$TEST_WINDOW" ] || fail "no test window program given"
export TMPDIR="$WORK/tmp"
mkdir -p "$TMPDIR"
BUILD=$(dirname "$VORTISMA")
start_x 1024x768x24
# A stopped process ignores the SIGTERM of the clean-up until it is continued.
S=
trap '[ -z "$S" ] || kill -CONT $S 2>/dev/null || true; cleanup' EXIT

# A test window of W x H at X,Y (no two of the windows a check looks at overlap).
window_at() {
  open_test_window "$1" "$2"
  xdotool windowmove --sync "$WIN_ID" "$3" "$4"
}
white_pixels() {
  convert "$1" -crop "$2" +repage -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}

# The frame-rate label (--fps) is white text in the font "fixed" at the bottom left.
read -r FONT_W FONT_ASCENT FONT_DESCENT < <(xlsfonts -ll -fn fixed 2>/dev/null |
  awk '/^ *ascent:/ { a = $2 } /^ *descent:/ { d = $2 } /^\tmax/ { w = $2 } END { print w, a, d }')
[ -n "$FONT_DESCENT" ] || fail "the X server has no font 'fixed'"
# The shape of the label's characters 6 to 8 in a window's screenshot: "d" for a cell with
# white above the last rows before the baseline, "." for a cell with only a dot there, "_"
# for neither. "FPS: 49.8" reads "dd.", "FPS: 4.5" reads "d.d", "FPS: ..." reads "...".
label_form() {
  local png=$1 h top x form= c
  h=$(identify -format %h "$png")
  top=$((h - 8 - FONT_DESCENT - FONT_ASCENT))
  for c in 5 6 7; do
    x=$((8 + c * FONT_W))
    if [ "$(white_pixels "$png" "${FONT_W}x$((FONT_ASCENT - 3))+$x+$top")" -gt 0 ]; then
      form+=d
    elif [ "$(white_pixels "$png" "${FONT_W}x3+$x+$((top + FONT_ASCENT - 3))")" -gt 0 ]; then
      form+=.
    else
      form+=_
    fi
  done
  echo "$form"
}
# The label of window $1 reads $2 now (in $WORK/label.png; FORM is what it reads).
label_reads() {
  import -window "$1" "$WORK/label.png"
  FORM=$(label_form "$WORK/label.png")
  [ "$FORM" = "$2" ]
}

# --- Stopped and continued -------------------------------------------------------------------
# A locker stops the saver while its dialog shows, for as long as the user types. The hack
# counts its frames (VORTISMA_FRAME_COUNT), paced at 50 a second; it is stopped for over 10 s
# while the next checks run beside it, then continued.
window_at 320 240 0 0; S_WIN=$WIN_ID; S_WIN_PID=$WIN_PID
VORTISMA_FRAME_COUNT="$WORK/frames" "$VORTISMA" --window-id "$S_WIN" --fps --delay 20000 \
  >"$WORK/s.out" 2>"$WORK/s.err" &
S=$!
S_START=$(now_ms)
# It is stopped once its label shows a rate of two digits.
eventually 10 label_reads "$S_WIN" dd. ||
  fail "before the stop the label does not show the frame rate ($FORM): $(cat "$WORK/s.err")"
alive $S || fail "the hack to be stopped ended: $(cat "$WORK/s.err")"
kill -STOP $S
S_STOP=$(now_ms)

# --- Closed standard descriptors -------------------------------------------------------------
# xautolock closes standard output and error before it starts its locker; other launchers
# close standard input too. Those closed are /dev/null while the hack runs; those given stay.
# A closed descriptor that a pipe or the X connection took would receive the messages meant
# for standard error: the message of a refused window id, traced, goes to /dev/null.
echo "input" > "$WORK/d.in"
TRACE=0   # strace, where it is installed and may trace
command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null && TRACE=1
given=("$WORK/d.in" "$WORK/d.out" "$WORK/d.err")
for closed in "1 2" "0 1 2"; do
  redirect=
  for fd in $closed; do redirect+=" $fd>&-"; done
  window_at 200 150 340 0; D_WIN=$WIN_ID   # a black one for each run
  bash -c "exec \"\$0\" --window-id $D_WIN $redirect" "$VORTISMA" \
    <"${given[0]}" >"${given[1]}" 2>"${given[2]}" &
  P=$!
  LIT=$(wait_lit "$D_WIN" 100) || fail "closed $closed: the hack drew only $LIT pixels"
  alive $P || fail "closed $closed: the hack ended: $(cat "${given[2]}")"
  for fd in 0 1 2; do
    target=$(readlink "/proc/$P/fd/$fd" || true)
    if [[ " $closed " == *" $fd "* ]]; then
      [ "$target" = /dev/null ] || fail "closed $closed: descriptor $fd is '$target', not /dev/null"
    else
      [ "$target" = "${given[$fd]}" ] || fail "closed $closed: descriptor $fd is '$target', not ${given[$fd]}"
    fi
  done
  kill -TERM $P
  wait_exit $P 2 || fail "closed $closed: status $? after SIGTERM"
  pass "descriptors $closed closed: /dev/null in their place, the others kept, $LIT pixels drawn"

  if [ "$TRACE" = 1 ]; then
    rc=0
    # LeakSanitizer cannot work under a tracer (a sanitized build would end with its own
    # status): leaks are looked for in every other run.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -y -qq -e trace=write -o "$WORK/trace" \
      bash -c "exec \"\$0\" --window-id 0x1fffff00 $redirect" "$VORTISMA" \
      <"${given[0]}" >"${given[1]}" 2>"${given[2]}" || rc=$?
    [ "$rc" = 1 ] || fail "closed $closed: a refused window id gave status $rc"
    LINE=$(grep '"vortisma: ' "$WORK/trace" || true)
    [ -n "$LINE" ] || fail "closed $closed: no message written: $(cat "$WORK/trace")"
    [[ "$LINE" == *'write(2</dev/null>, "vortisma: no window 0x1fffff00'* ]] ||
      fail "closed $closed: the message went elsewhere: $LINE"
    pass "descriptors $closed closed: the error message goes to /dev/null"
  else
    leave_out "no strace that may trace: where the message of descriptors $closed closed goes"
  fi
  kill $WIN_PID
done

# --- mate-screensaver's environment ----------------------------------------------------------
# mate-screensaver starts the hack link with a few variables only (no XDG_RUNTIME_DIR, no
# XDG_CONFIG_HOME, no D-Bus address), niced, its window in XSCREENSAVER_WINDOW, standard error
# a pipe it reads. The settings are those in $HOME/.config; nothing is written on either
# stream. A user who has run it before keeps the store as it was; a first run stores the
# galaxy types there beside what it holds.
chmod 755 "$WORK"
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"
HACK="$PREFIX/libexec/xscreensaver/vortisma"
mkfifo "$WORK/m.outpipe" "$WORK/m.errpipe"
#          option  window id  stored before
for row in "-root   decimal    [%%General]\nAnimationType=1\n\n[Universe]\nUniverse_Stars=1234\n" \
           "--root  hex        [Universe]\nUniverse_Stars=1234\n"; do
  read -r option form stored <<<"$row"
  window_at 240 180 560 0; M_WIN=$WIN_ID
  id=$M_WIN
  [ "$form" = hex ] || id=$((M_WIN))
  M_HOME="$WORK/mate-home.$option"
  mkdir -p "$M_HOME/.config/Mirandel"
  M_CONF="$M_HOME/.config/Mirandel/MRDL_Vortisma.conf"
  printf "$stored" > "$M_CONF"
  BEFORE=$(md5sum < "$M_CONF")
  cat "$WORK/m.outpipe" > "$WORK/m.out" & OUT_READER=$!
  cat "$WORK/m.errpipe" > "$WORK/m.err" & ERR_READER=$!
  env -i DISPLAY="$DISPLAY" HOME="$M_HOME" PATH=/usr/bin:/bin XAUTHORITY="$M_HOME/.Xauthority" \
    LANG=C.UTF-8 XSCREENSAVER_WINDOW="$id" nice -n 10 "$HACK" "$option" \
    >"$WORK/m.outpipe" 2>"$WORK/m.errpipe" &
  P=$!
  LIT=$(wait_lit "$M_WIN" 100) || fail "$option with XSCREENSAVER_WINDOW=$id drew only $LIT pixels"
  alive $P || fail "$option with XSCREENSAVER_WINDOW=$id ended"
  kill -TERM $P
  wait_exit $P 2 || fail "$option: status $? after SIGTERM"
  wait $OUT_READER $ERR_READER
  [ ! -s "$WORK/m.out" ] || fail "$option: written to standard output: $(head -c 300 "$WORK/m.out")"
  [ ! -s "$WORK/m.err" ] || fail "$option: written to standard error: $(head -c 300 "$WORK/m.err")"
  if grep -q AnimationType "$M_CONF"; then
    [ "$(md5sum < "$M_CONF")" = "$BEFORE" ] || fail "$option: the stored settings changed"
  else
    grep -q '^Galaxy15.Galaxy_HueStart=' "$M_CONF" || fail "$option: the first run stored no galaxy types in $M_CONF"
    grep -qx 'Universe_Stars=1234' "$M_CONF" || fail "$option: the first run lost a stored setting"
  fi
  OTHER=$(find "$M_HOME" -mindepth 1 -not -path "$M_HOME/.config" -not -path "$M_HOME/.config/Mirandel" \
    -not -path "$M_CONF")
  [ -z "$OTHER" ] || fail "$option: files made in the home folder: $OTHER"
  pass "$option into XSCREENSAVER_WINDOW=$id in mate's environment: $LIT pixels, nothing on stdout or stderr"
  kill $WIN_PID
done

# --- Continued -------------------------------------------------------------------------------
# At least 10 s after the stop. Right after SIGCONT the label keeps a frame rate of two digits
# (a rate counted over the stop would read below 10 for the next second); two seconds later
# it shows the rate of the frames since; the picture moves; and no burst of frames makes up
# for the stop: the frames shown are at most those of 50 a second over the time it ran.
while [ $(($(now_ms) - S_STOP)) -lt 10000 ]; do sleep 0.2; done
STOPPED=$(picture "$S_WIN")
if ! kill -CONT $S 2>/dev/null; then
  rc=0; wait $S || rc=$?
  fail "the stopped hack was gone when it was to be continued (status $rc): $(cat "$WORK/s.err")"
fi
S_CONT=$(now_ms)
STOPPED_MS=$((S_CONT - S_STOP))
# The label is read once the hack has drawn again (before, it shows what it showed at the stop).
moved() { [ "$(picture "$S_WIN")" != "$STOPPED" ]; }
eventually 10 moved || fail "the picture stood still after SIGCONT"
# Three shots first, read afterwards, to keep them within the second after SIGCONT.
for n in 1 2 3; do import -window "$S_WIN" "$WORK/cont$n.png"; done
[ $(($(now_ms) - S_CONT)) -lt 1000 ] || echo "note: the label was read more than 1 s after SIGCONT"
for n in 1 2 3; do
  FORM=$(label_form "$WORK/cont$n.png")
  [ "$FORM" != "d.d" ] || fail "after SIGCONT the label shows a rate below 10 (shot $n)"
done
while [ $(($(now_ms) - S_CONT)) -lt 2000 ]; do sleep 0.1; done
eventually 10 label_reads "$S_WIN" dd. ||
  fail "two seconds after SIGCONT the label does not show the frame rate ($FORM)"
cp "$WORK/label.png" "$WORK/later.png"
convert "$WORK/cont3.png" -crop 320x200+0+0 +repage "$WORK/a.png"
convert "$WORK/later.png" -crop 320x200+0+0 +repage "$WORK/b.png"
CHANGED=$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true)
[ "${CHANGED%% *}" -gt 0 ] 2>/dev/null || fail "the picture stood still after SIGCONT ($CHANGED)"
kill -TERM $S
S_END=$(now_ms)
wait_exit $S 2 || fail "status $? after SIGTERM of the continued hack"
FRAMES=$(cat "$WORK/frames")
RAN_MS=$((S_END - S_START - STOPPED_MS))
MOST=$((RAN_MS * 50 / 1000 * 5 / 4 + 30))
[ "$FRAMES" -le "$MOST" ] || fail "$FRAMES frames in $RAN_MS ms of running: a burst after the stop"
[ ! -s "$WORK/s.out" ] || fail "the hack wrote to standard output: $(head -c 300 "$WORK/s.out")"
pass "stopped $STOPPED_MS ms: the label kept its rate, $FRAMES frames in $RAN_MS ms, $CHANGED pixels moved"
kill $S_WIN_PID

# --- SIGUSR1 ---------------------------------------------------------------------------------
# xsecurelock ends its saver with SIGUSR1: the hack ends cleanly within half a second, the
# full-screen saver as it does on SIGTERM (its lock and socket removed). The saver's toolkit
# gets a session bus of its own, as in a session (without one it would start a bus daemon
# that outlives the test).
dbus-daemon --session --nofork --address="unix:path=$WORK/bus" >/dev/null 2>&1 &
for _ in $(seq 50); do [ -S "$WORK/bus" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus"
mkdir -p "$XDG_CONFIG_HOME/Mirandel"
printf '[%%General]\nAnimationType=1\n' > "$CONF"   # no welcome screen before the saver
window_at 200 150 0 0
for args in "--window-id $WIN_ID" "--saver"; do
  "$VORTISMA" $args >"$WORK/u.out" 2>"$WORK/u.err" &
  P=$!
  # Signalled once it draws (the saver's window shows once it handles the signal).
  if [ "$args" = --saver ]; then
    wait_window $P 10 >/dev/null || fail "the saver shows no window: $(cat "$WORK/u.err")"
  else
    LIT=$(wait_lit "$WIN_ID" 100) || fail "$args drew only $LIT pixels: $(cat "$WORK/u.err")"
  fi
  alive $P || fail "$args ended early: $(cat "$WORK/u.err")"
  START=$(now_ms)
  kill -USR1 $P
  rc=0; wait_exit $P 5 || rc=$?
  MS=$(($(now_ms) - START))
  [ "$rc" = 0 ] || fail "$args: status $rc after SIGUSR1"
  # The bound of SIGTERM in the hack mode (under 100 ms measured on two busy cores); the
  # full-screen saver's end includes closing its window and is not timed.
  [ "$args" = --saver ] || [ "$MS" -lt 500 ] || fail "$args: SIGUSR1 took $MS ms"
  [ "$args" = --saver ] || [ ! -s "$WORK/u.out" ] || fail "$args wrote to standard output"
  LEFT=$(find "$XDG_RUNTIME_DIR" "$TMPDIR" -name 'vortisma*')
  [ -z "$LEFT" ] || fail "$args: left behind after SIGUSR1: $LEFT"
  pass "SIGUSR1 ends $args with status 0 in $MS ms"
done
kill $WIN_PID

# --- A preview that grows --------------------------------------------------------------------
# A host's preview area starts small and is then resized with its dialog: the picture fills
# each new size, every quarter of it.
window_at 120 75 0 0; G_WIN=$WIN_ID
"$VORTISMA" --window-id "$G_WIN" 2>"$WORK/g.err" &
G=$!
wait_lit "$G_WIN" 3 10 120x75+0+0 >/dev/null || fail "nothing drawn into the 120x75 window: $(cat "$WORK/g.err")"
for size in 480x300 640x480; do
  w=${size%x*} h=${size#*x}
  xdotool windowsize --sync "$G_WIN" "$w" "$h"
  for quarter in "$((w / 2))x$((h / 2))+0+0" "$((w / 2))x$((h / 2))+$((w / 2))+0" \
                 "$((w / 2))x$((h / 2))+0+$((h / 2))" "$((w / 2))x$((h / 2))+$((w / 2))+$((h / 2))"; do
    wait_lit "$G_WIN" 3 10 "$quarter" >/dev/null || fail "grown to $size: the quarter $quarter stays black"
  done
  alive $G || fail "the hack ended when its window grew to $size: $(cat "$WORK/g.err")"
done
kill -TERM $G; wait_exit $G 2 || fail "status $? after SIGTERM"
pass "a 120x75 preview grown to 480x300 and 640x480 is filled each time"
kill $WIN_PID

# --- One copy per monitor on a first run -----------------------------------------------------
# Three copies start at the same moment with no settings: each stores the galaxy types.
# The store ends up whole: one [Universe] section, the 16 galaxy types each with the same
# keys, no key twice, nothing else in the folder; and a fourth start reads it without a word.
export XDG_CONFIG_HOME="$WORK/first"
CONF="$XDG_CONFIG_HOME/Mirandel/MRDL_Vortisma.conf"
mkdir -p "$XDG_CONFIG_HOME"
WINS=() WIN_PIDS=()
for x in 0 340 680; do window_at 320 240 "$x" 0; WINS+=("$WIN_ID"); WIN_PIDS+=("$WIN_PID"); done
HACKS=()
for i in 0 1 2; do
  "$VORTISMA" --window-id "${WINS[$i]}" 2>"$WORK/m$i.err" &
  HACKS+=($!)
done
for i in 0 1 2; do
  LIT=$(wait_lit "${WINS[$i]}" 100) || fail "copy $i drew only $LIT pixels: $(cat "$WORK/m$i.err")"
  alive "${HACKS[$i]}" || fail "copy $i ended: $(cat "$WORK/m$i.err")"
done
kill -TERM "${HACKS[@]}"
for i in 0 1 2; do wait_exit "${HACKS[$i]}" 2 || fail "copy $i: status $? after SIGTERM"; done
for i in 0 1 2; do [ ! -s "$WORK/m$i.err" ] || fail "copy $i: $(cat "$WORK/m$i.err")"; done

# Prints what is wrong with the store, nothing when it is whole.
store_faults() {
  [ -f "$CONF" ] || { echo "no settings file"; return; }
  [ "$(ls -A "$XDG_CONFIG_HOME")" = Mirandel ] || echo "beside the folder: $(ls -A "$XDG_CONFIG_HOME")"
  [ "$(ls -A "$XDG_CONFIG_HOME/Mirandel")" = MRDL_Vortisma.conf ] ||
    echo "in the folder: $(ls -A "$XDG_CONFIG_HOME/Mirandel" | tr '\n' ' ')"
  awk '!/^$/ && !/^\[[^]]+\]$/ && !/^[^=]+=/ { print "line " NR " is neither section nor key: " $0 }' "$CONF"
  grep '^\[' "$CONF" | sort | uniq -d | sed 's/^/section twice: /'
  awk '/^\[/ { s = $0; next } /=/ { print s " " substr($0, 1, index($0, "=") - 1) }' "$CONF" |
    sort | uniq -d | sed 's/^/key twice: /'
  local types names0 n
  types=$(sed -n 's/^Galaxy\([0-9]*\)\\.*/\1/p' "$CONF" | sort -nu | tr '\n' ' ')
  [ "$types" = "$(seq -s ' ' 0 15) " ] || echo "galaxy types stored: $types"
  names0=$(sed -n 's/^Galaxy0\\\([^=]*\)=.*/\1/p' "$CONF" | sort)
  [ "$(wc -l <<<"$names0")" -ge 20 ] || echo "galaxy type 0 has only $(wc -l <<<"$names0") keys"
  for n in $(seq 1 15); do
    [ "$(sed -n "s/^Galaxy$n\\\\\\([^=]*\\)=.*/\\1/p" "$CONF" | sort)" = "$names0" ] ||
      echo "galaxy type $n has other keys than type 0"
  done
}
FAULTS=$(store_faults)
[ -z "$FAULTS" ] || fail "after three first runs at once: $FAULTS"
window_at 320 240 0 260
"$VORTISMA" --window-id "$WIN_ID" >"$WORK/fourth.out" 2>"$WORK/fourth.err" &
P=$!
LIT=$(wait_lit "$WIN_ID" 100) || fail "the fourth start drew only $LIT pixels: $(cat "$WORK/fourth.err")"
alive $P || fail "the fourth start ended: $(cat "$WORK/fourth.err")"
kill -TERM $P; wait_exit $P 2 || fail "the fourth start: status $? after SIGTERM"
[ ! -s "$WORK/fourth.err" ] || fail "the fourth start complained: $(cat "$WORK/fourth.err")"
[ ! -s "$WORK/fourth.out" ] || fail "the fourth start wrote to standard output"
FAULTS=$(store_faults)
[ -z "$FAULTS" ] || fail "after the fourth start: $FAULTS"
pass "three first runs at once leave a whole store; a fourth start reads it ($LIT pixels)"
kill "${WIN_PIDS[@]}" $WIN_PID
end_test
