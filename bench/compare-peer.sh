#!/usr/bin/env bash
# Vortisma side by side with the closest peer, xscreensaver's `galaxy` hack (only run and
# measured here): each draws into a full-screen window of its own Xvfb, one Xvfb per size,
# for the same wall time, RUNS times each, the programs taking turns. Counted from /proc:
# the CPU time of the program and of the X server, and the frames drawn (ours from the
# program, the peer's from its one sleep per frame, counted with strace).
# Prints the medians per frame and last `ratio <ours at 9999 stars / peer --count 3>`, the
# total CPU per frame at the size where that ratio is worst.
#
#   bench/compare-peer.sh            (DURATION=20 s per run, RUNS=3, SIZES="1280x1024 1920x1080")
# Ours counts its frames into the file named by VORTISMA_FRAME_COUNT when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."

DURATION=${DURATION:-20}
RUNS=${RUNS:-3}
SIZES=${SIZES:-"1280x1024 1920x1080"}
PEER=${PEER:-/usr/libexec/xscreensaver/galaxy}
BUILD=${VORTISMA_BUILD_DIR:-build}

PACKAGES=(xvfb xscreensaver-data strace cmake ninja-build g++ pkg-config qt6-base-dev
          libx11-dev libxext-dev libgtest-dev libgmock-dev libbenchmark-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages: sudo apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi
[ -x "$PEER" ] || { echo "no peer at $PEER" >&2; exit 1; }

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$BUILD" --target vortisma host_window >/dev/null
# VORTISMA_BIN measures another build of the program (an older one, say) instead.
VORTISMA=${VORTISMA_BIN:-$BUILD/vortisma}
HOST_WINDOW="$BUILD/bench/host_window"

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

# CPU time of a process so far, in nanoseconds (user + system).
cpu_ns() {
  local stat
  if read -r stat _ < "/proc/$1/schedstat" 2>/dev/null; then
    echo "$stat"
  else
    awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) * 1000000000 / hz }' "/proc/$1/stat"
  fi
}

# Resident size of a process in kB.
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# run_one NAME: one run of the named program in the host window; prints
# "program_ns server_ns frames rss_kb".
run_one() {
  local name=$1 home="$WORK/home-$1-$RANDOM"
  mkdir -p "$home/config" "$home/runtime"
  chmod 700 "$home/runtime"
  local pid count=0 p0 x0 p1 x1 rss
  case "$name" in
    ours-defaults|ours-9999)
      if [ "$name" = ours-9999 ]; then
        mkdir -p "$home/config/Mirandel"
        printf '[Universe]\nUniverse_Stars=9999\n' > "$home/config/Mirandel/MRDL_Vortisma.conf"
      fi
      HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
        VORTISMA_FRAME_COUNT="$home/frames" "$VORTISMA" --window-id "$WINDOW" &
      pid=$! ;;
    peer-3|peer-5)
      HOME="$home" XDG_CONFIG_HOME="$home/config" \
        strace -f --seccomp-bpf -qq -e trace=pselect6 -c -o "$home/frames" \
        "$PEER" --window-id "$WINDOW" --count "${name#peer-}" &
      local tracer=$!
      for _ in $(seq 50); do
        pid=$(pgrep -P "$tracer" | head -n1 || true)
        [ -n "$pid" ] && break
        sleep 0.02
      done ;;
  esac
  p0=$(cpu_ns "$pid"); x0=$(cpu_ns "$XVFB_PID")
  sleep "$DURATION"
  p1=$(cpu_ns "$pid"); x1=$(cpu_ns "$XVFB_PID"); rss=$(rss_kb "$pid")
  kill -TERM "$pid"
  wait 2>/dev/null || true
  # Both counts are of the whole run; its first frames fall before the first CPU reading,
  # which is taken at once.
  case "$name" in
    ours-*) count=$(cat "$home/frames") ;;
    peer-*) count=$(awk '$NF == "pselect6" { print $4 }' "$home/frames") ;;
  esac
  echo "$((p1 - p0)) $((x1 - x0)) ${count:-0} $rss"
  rm -rf "$home"
}

median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

NAMES=(peer-3 peer-5 ours-defaults ours-9999)
declare -A LABEL=([peer-3]="peer, galaxy --count 3" [peer-5]="peer, galaxy --count 5"
                  [ours-defaults]="Vortisma, defaults (2400 stars)" [ours-9999]="Vortisma, 9999 stars")
worst=0
for size in $SIZES; do
  exec 7<> "$WORK/displayfd"
  Xvfb -displayfd 7 -screen 0 "${size}x24" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  n=
  for _ in $(seq 100); do
    n=$(head -n1 "$WORK/displayfd" 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.05
  done
  [ -n "$n" ] || { echo "Xvfb did not start" >&2; exit 1; }
  : > "$WORK/displayfd"
  export DISPLAY=":$n"
  "$HOST_WINDOW" > "$WORK/window" &
  HOST_PID=$!
  for _ in $(seq 100); do [ -s "$WORK/window" ] && break; sleep 0.05; done
  WINDOW=$(cat "$WORK/window")

  for run in $(seq "$RUNS"); do
    for name in "${NAMES[@]}"; do
      read -r p x f r < <(run_one "$name")
      echo "$p $x $f $r" >> "$WORK/$size-$name"
      printf '  %s run %d %-14s %5d frames  program %6.3f ms  X server %6.3f ms per frame\n' \
        "$size" "$run" "$name" "$f" "$(echo "$p $f" | awk '{ print $1 / $2 / 1e6 }')" \
        "$(echo "$x $f" | awk '{ print $1 / $2 / 1e6 }')" >&2
    done
  done

  echo "$size: CPU per frame, medians of $RUNS runs of ${DURATION} s"
  printf '  %-34s %9s %9s %9s %7s %8s\n' "" program "X server" total fps "RSS MB"
  declare -A TOTAL=()
  for name in "${NAMES[@]}"; do
    prog=$(awk '{ print $1 / $3 / 1e6 }' "$WORK/$size-$name" | median)
    xsrv=$(awk '{ print $2 / $3 / 1e6 }' "$WORK/$size-$name" | median)
    total=$(awk '{ print ($1 + $2) / $3 / 1e6 }' "$WORK/$size-$name" | median)
    fps=$(awk -v d="$DURATION" '{ print $3 / d }' "$WORK/$size-$name" | median)
    rss=$(awk '{ print $4 / 1024 }' "$WORK/$size-$name" | median)
    TOTAL[$name]=$total
    printf '  %-34s %6.2f ms %6.2f ms %6.2f ms %7.1f %8.1f\n' "${LABEL[$name]}" "$prog" "$xsrv" "$total" "$fps" "$rss"
  done
  ratio=$(awk -v a="${TOTAL[ours-9999]}" -v b="${TOTAL[peer-3]}" 'BEGIN { printf "%.2f", a / b }')
  echo "  ratio $size $ratio"
  worst=$(awk -v a="$ratio" -v b="$worst" 'BEGIN { print (a > b) ? a : b }')
  unset TOTAL

  kill "$HOST_PID" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  HOST_PID= XVFB_PID=
done
echo "ratio $worst"
