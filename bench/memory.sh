#!/usr/bin/env bash
# Memory of Vortisma's modes beside the closest peer, xscreensaver's `galaxy --count 3`: each
# runs full screen in an Xvfb of its own size for a few seconds, then its resident size (RSS),
# proportional set size (PSS: each page divided by the number of processes that map it, so
# the frame buffer it shares with the X server counts half) and private pages (mapped by it
# alone) are read from /proc/PID/smaps_rollup, beside the size of one frame buffer. The modes:
# the hack drawing into a full-screen window (--window-id, as xscreensaver's daemon runs it)
# and into the root window (--root), and the animation window (no arguments). Also counted: the
# mappings as large as the frame buffer (each mode keeps exactly one).
#
#   bench/memory.sh       (SIZES="1920x1080 3840x2160", RUNS=3, WAIT=5 seconds per run)
# MB are 1024 kB. VORTISMA_BIN measures another build of the program (an older one, say). The
# libraries' pages are shared with every other process that maps them, so PSS and private
# pages move with what else runs on the machine; RSS does not, nor "PSS alone": the PSS the
# process would have if nothing else mapped its libraries (all its pages counted whole but
# the frame buffer's, which it shares with the X server).
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=${RUNS:-3}
WAIT=${WAIT:-5}
SIZES=${SIZES:-"1920x1080 3840x2160"}
PEER=${PEER:-/usr/libexec/xscreensaver/galaxy}
BUILD=${VORTISMA_BUILD_DIR:-build}

PACKAGES=(xvfb xscreensaver-data cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev
          libx11-dev libxext-dev libwayland-dev libwayland-bin wayland-protocols
          libgtest-dev libgmock-dev libbenchmark-dev)
source bench/lib.sh
install_packages
[ -x "$PEER" ] || { echo "no peer at $PEER" >&2; exit 1; }

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$BUILD" --target vortisma host_window >/dev/null
VORTISMA=${VORTISMA_BIN:-$BUILD/vortisma}
HOST_WINDOW="$BUILD/bench/host_window"
# A program just built has its pages dirty in the page cache, which smaps counts as the
# process's own dirty pages until they are written back.
sync

WORK=$(mktemp -d)
XVFB_PID=
HOST_PID=
cleanup() {
  [ -n "$HOST_PID" ] && kill "$HOST_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

start_host_window() {
  rm -f "$WORK/window"
  "$HOST_WINDOW" > "$WORK/window" &
  HOST_PID=$!
  for _ in $(seq 100); do [ -s "$WORK/window" ] && break; sleep 0.05; done
  [ -s "$WORK/window" ] || { echo "the host window did not open" >&2; exit 1; }
  WINDOW=$(cat "$WORK/window")
}

# run_one NAME FRAME_KB: one run; prints "rss_kb pss_kb private_kb frame_sized_mappings
# pss_alone_kb".
run_one() {
  local name=$1 frame_kb=$2 home="$WORK/home-$1-$RANDOM" pid
  mkdir -p "$home/config/Mirandel" "$home/runtime"
  chmod 700 "$home/runtime"
  # Not a first run: the animation window shows no welcome screen.
  printf '[%%General]\nAnimationType=1\n' > "$home/config/Mirandel/MRDL_Vortisma.conf"
  case "$name" in
    hack-window|peer) start_host_window ;;
  esac
  local env=(env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime")
  case "$name" in
    hack-window) "${env[@]}" "$VORTISMA" --window-id "$WINDOW" & ;;
    hack-root) "${env[@]}" "$VORTISMA" --root & ;;
    animation) "${env[@]}" "$VORTISMA" & ;;
    peer) "${env[@]}" "$PEER" --window-id "$WINDOW" --count 3 & ;;
  esac
  pid=$!
  sleep "$WAIT"
  kill -0 "$pid" 2>/dev/null || { echo "$name ended early" >&2; exit 1; }
  awk '/^Rss:/ { r = $2 } /^Pss:/ { p = $2 } /^Private_(Clean|Dirty):/ { u += $2 }
       END { printf "%d %d %d ", r, p, u }' "/proc/$pid/smaps_rollup"
  # The frame-sized mappings, and the PSS the process would have if no other process mapped
  # its libraries (every page but the frame buffer's, which the X server maps too, counted whole).
  awk -v min="$frame_kb" '/^[0-9a-f]+-[0-9a-f]+ / { shm = ($6 ~ /^\/SYSV/ || $6 ~ /^\/dev\/shm\//) }
       /^Rss:/ { if ($2 >= min) n++; if (!shm) alone += $2 }
       /^Pss:/ { if (shm) alone += $2 }
       END { printf "%d %d\n", n, alone }' "/proc/$pid/smaps"
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  if [ -n "$HOST_PID" ]; then
    kill "$HOST_PID" 2>/dev/null || true
    wait "$HOST_PID" 2>/dev/null || true
    HOST_PID=
  fi
  rm -rf "$home"
}

median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

NAMES=(peer hack-window hack-root animation)
declare -A LABEL=([peer]="peer, galaxy --count 3 (--window-id)"
                  [hack-window]="Vortisma hack, --window-id" [hack-root]="Vortisma hack, --root"
                  [animation]="Vortisma animation window")
for size in $SIZES; do
  frame_kb=$(( ${size%x*} * ${size#*x} * 4 / 1024 ))
  start_xvfb "$size"
  export DISPLAY=$XVFB_DISPLAY

  for run in $(seq "$RUNS"); do
    for name in "${NAMES[@]}"; do
      read -r rss pss own big alone < <(run_one "$name" "$frame_kb")
      echo "$rss $pss $own $big $alone" >> "$WORK/$size-$name"
      printf '  %s run %d %-12s RSS %7d kB  PSS %7d kB (alone %7d kB)  private %7d kB  frame-sized %d\n' \
        "$size" "$run" "$name" "$rss" "$pss" "$alone" "$own" "$big" >&2
    done
  done

  printf '%s: frame buffer %.1f MB; medians of %d runs, each read after %s s\n' \
    "$size" "$(echo "$frame_kb" | awk '{ print $1 / 1024 }')" "$RUNS" "$WAIT"
  printf '  %-40s %8s %8s %14s %10s %12s\n' "" "RSS MB" "PSS MB" "PSS alone MB" "private MB" \
    "frame-sized"
  for name in "${NAMES[@]}"; do
    col() { awk -v c="$1" '{ print $c / 1024 }' "$WORK/$size-$name" | median; }
    big=$(awk '{ print $4 }' "$WORK/$size-$name" | median)
    printf '  %-40s %8.1f %8.1f %14.1f %10.1f %12s\n' "${LABEL[$name]}" "$(col 1)" "$(col 2)" "$(col 5)" \
      "$(col 3)" "$big"
  done
  hack_pss=$(awk '{ print $2 }' "$WORK/$size-hack-window" | median)
  hack_alone=$(awk '{ print $5 }' "$WORK/$size-hack-window" | median)
  awk -v p="$hack_pss" -v a="$hack_alone" -v f="$frame_kb" 'BEGIN {
    t = f + 12 * 1024
    printf "  hack (--window-id) against frame buffer + 12 MB = %.1f MB: PSS %.1f MB (%s), alone %.1f MB (%s)\n",
           t / 1024, p / 1024, p <= t ? "met" : "missed", a / 1024, a <= t ? "met" : "missed" }'

  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
done
