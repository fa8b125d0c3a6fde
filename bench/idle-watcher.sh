#!/usr/bin/env bash
# What the idle watcher (`vortisma --idle`, the installed copy) costs while it waits, under a
# headless sway of one output with nothing happening: its CPU over the measured period, all
# its threads together (schedstat's nanoseconds of each thread, and the process's utime + stime
# in clock ticks, which keep the time of threads that have ended), its wakeups (each thread's
# voluntary and involuntary context switches, before and after: with no event there should be
# none), its memory (PSS, RSS and private pages from /proc/PID/smaps_rollup) and whether
# Qt's widget or GUI library is mapped (/proc/PID/maps), which a watcher has no use for.
# Its wait is longer than the period, so the saver never starts.
#
#   bench/idle-watcher.sh            a 60-second period
#   bench/idle-watcher.sh --full     the 10 minutes a user's idle wait lasts by default
#   bench/idle-watcher.sh --period S S seconds
# VORTISMA_BIN measures that binary (its build folder is installed) without building; CTest
# runs it so for a few seconds. Exits 1 when the watcher does not start or maps Qt's widget
# or GUI library; the CPU and memory goals (below 0.05% of a core, PSS about 8 MiB) are
# reported, not enforced.
# sway refuses to run as root: as root, sway and the watcher run as the user nobody.
set -euo pipefail
cd "$(dirname "$0")/.."

PERIOD=60
while [ $# -gt 0 ]; do
  case "$1" in
    --full) PERIOD=600 ;;
    --period) PERIOD=${2:?seconds}; shift ;;
    *) echo "usage: bench/idle-watcher.sh [--full | --period SECONDS]" >&2; exit 2 ;;
  esac
  shift
done

if [ -n "${VORTISMA_BIN:-}" ]; then
  BUILD=$(dirname "$VORTISMA_BIN")
  command -v sway >/dev/null || { echo "skipped: sway is not installed"; exit 77; }
else
  BUILD=${VORTISMA_BUILD_DIR:-build}
  PACKAGES=(sway cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev qt6-wayland
            libx11-dev libxext-dev libxss-dev libwayland-dev libwayland-bin wayland-protocols
            libgtest-dev libgmock-dev libbenchmark-dev)
  WORK=/nonexistent
  source bench/lib.sh
  install_packages
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} >/dev/null
  cmake --build "$BUILD" --target vortisma vortisma_docs >/dev/null   # what the install copies
fi

WORK=$(mktemp -d)
chmod 755 "$WORK"
AS=()
[ "$(id -u)" -eq 0 ] && AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
SWAY_PID=
WATCHER=
cleanup() {
  set +e
  [ -n "$WATCHER" ] && kill "$WATCHER" 2>/dev/null
  [ -n "$SWAY_PID" ] && kill "$SWAY_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 \
  || { echo "cmake --install failed: $(tail -3 "$WORK/install.log")" >&2; exit 1; }
chmod -R a+rX "$PREFIX"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Mirandel" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A wait of a few minutes beyond the period.
printf '[%%General]\nAnimationType=0\n[Idle]\nStartWhenIdle=1\nIdleMinutes=%d\n' $((PERIOD / 60 + 5)) \
  > "$XDG_CONFIG_HOME/Mirandel/MRDL_Vortisma.conf"
[ ${#AS[@]} -eq 0 ] || chown -R 65534:65534 "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS

printf 'xwayland disable\nswaynag_command -\noutput HEADLESS-1 resolution 1280x720\n' > "$WORK/sway.conf"
chmod 644 "$WORK/sway.conf"
WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  "${AS[@]}" sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
SWAY_PID=$!
for _ in $(seq 200); do
  WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls -d wayland-* 2>/dev/null | grep -v '\.lock$' | head -n1 || true)
  [ -n "$WAYLAND_DISPLAY" ] && break
  kill -0 "$SWAY_PID" 2>/dev/null || break
  sleep 0.05
done
[ -n "$WAYLAND_DISPLAY" ] || { echo "sway did not start: $(tail -5 "$WORK/sway.log")" >&2; exit 1; }
export WAYLAND_DISPLAY

"${AS[@]}" "$PREFIX/bin/vortisma" --idle >"$WORK/watcher.log" 2>&1 &
WATCHER=$!
for _ in $(seq 100); do
  grep -q 'starts after' "$WORK/watcher.log" && break
  kill -0 "$WATCHER" 2>/dev/null || break
  sleep 0.1
done
grep -q 'starts after' "$WORK/watcher.log" \
  || { echo "the watcher did not start waiting: $(cat "$WORK/watcher.log")" >&2; exit 1; }
sleep 2   # its start-up done

# Per thread "tid run_ns switches" lines.
threads() {
  local t ns sw
  for t in /proc/"$WATCHER"/task/*; do
    read -r ns _ < "$t/schedstat" || continue
    sw=$(awk '/^(non)?voluntary_ctxt_switches:/ { s += $2 } END { print s }' "$t/status") || continue
    echo "${t##*/} $ns $sw"
  done
}
# The process's utime + stime, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$WATCHER/stat"; }

threads > "$WORK/before"
T0=$(ticks)
S0=$(date +%s%N)
sleep "$PERIOD"
threads > "$WORK/after"
T1=$(ticks)
S1=$(date +%s%N)
kill -0 "$WATCHER" 2>/dev/null || { echo "the watcher ended: $(cat "$WORK/watcher.log")" >&2; exit 1; }

WALL_NS=$((S1 - S0))
HZ=$(getconf CLK_TCK)
# Threads present at both readings; those that came or went are named.
read -r RUN_NS SWITCHES COMMON < <(awk 'NR == FNR { ns[$1] = $2; sw[$1] = $3; next }
  ($1 in ns) { n += $2 - ns[$1]; s += $3 - sw[$1]; c++ } END { print n + 0, s + 0, c + 0 }' \
  "$WORK/before" "$WORK/after")
CAME_WENT=$(awk 'NR == FNR { a[$1] = 1; next } { b[$1] = 1 } END {
  for (t in a) if (!(t in b)) n++; for (t in b) if (!(t in a)) n++; print n + 0 }' "$WORK/before" "$WORK/after")
PSS=$(awk '/^Pss:/ { print $2 }' "/proc/$WATCHER/smaps_rollup")
RSS=$(awk '/^Rss:/ { print $2 }' "/proc/$WATCHER/smaps_rollup")
PRIV=$(awk '/^Private_(Clean|Dirty):/ { s += $2 } END { print s }' "/proc/$WATCHER/smaps_rollup")
GUI_LIBS=$(awk '$6 ~ /libQt6(Widgets|Gui)/ { n = $6; sub(/.*\//, "", n); print n }' "/proc/$WATCHER/maps" | sort -u | tr '\n' ' ')
QT_LIBS=$(awk '$6 ~ /libQt6/ { n = $6; sub(/.*\//, "", n); print n }' "/proc/$WATCHER/maps" | sort -u | tr '\n' ' ')

awk -v run="$RUN_NS" -v wall="$WALL_NS" -v t="$((T1 - T0))" -v hz="$HZ" -v sw="$SWITCHES" \
    -v threads="$COMMON" -v cw="$CAME_WENT" -v period="$PERIOD" 'BEGIN {
  pct = run / wall * 100
  printf "idle watcher waiting under sway, %d s measured (%d threads", period, threads
  if (cw > 0) printf ", %d came or went", cw
  printf ")\n"
  printf "  CPU          %.4f%% of a core (%.3f ms run time; utime+stime %d ticks of %d Hz)   goal below 0.05%%: %s\n",
         pct, run / 1e6, t, hz, (pct < 0.05 ? "met" : "MISSED")
  printf "  wakeups      %d context switches (%.2f a minute)   goal none without an event: %s\n",
         sw, sw / (wall / 6e10), (sw == 0 ? "met" : "MISSED")
}'
# Since its start (connecting, reading the settings, asking for the wait), for scale.
awk '{ n += $2; s += $3 } END { printf "  since start  %.1f ms run time, %d context switches (all before the period)\n", n / 1e6, s }' \
  "$WORK/before"
awk -v pss="$PSS" -v rss="$RSS" -v priv="$PRIV" 'BEGIN {
  printf "  memory       PSS %.1f MiB, RSS %.1f MiB, private %.1f MiB   goal PSS about 8 MiB\n",
         pss / 1024, rss / 1024, priv / 1024 }'
echo "  Qt mapped    ${QT_LIBS:-none}"
if [ -n "$GUI_LIBS" ]; then
  echo "  FAIL: the watcher maps Qt's widget or GUI library: $GUI_LIBS" >&2
  exit 1
fi
echo "  no widget or GUI library mapped"
