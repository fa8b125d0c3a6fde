#!/usr/bin/env bash
# Vortisma side by side with the closest peer, xscreensaver's `galaxy` hack (only run and
# measured here): each draws into a full-screen window of its own Xvfb, one Xvfb per size,
# RUNS times each, the programs taking turns. Counted from /proc over the same wall time:
# the CPU time of the program and of the X server, and the frames drawn (ours from the
# program, the peer's from its one sleep per frame, counted with strace).
#
# Prints each run as it ends, then per size the medians per frame and as % of one core,
# a `ratio` line per size (and the same with the start-up counted, as WARMUP=0 would give),
# a table of the performance targets (met or missed), and last
#   ratio <ours at 9999 stars / peer --count 3>            (the worst size)
#   ratio defaults <ours at the defaults / peer --count 3>  (the worst size)
#
#   bench/compare-peer.sh
#   SIZES="1920x1080 3840x2160" RUNS=5 DURATION=30 bench/compare-peer.sh
#   VORTISMA_BIN_OLD=/path/to/old/vortisma bench/compare-peer.sh   (before and after, one run)
#
# Knobs (environment):
#   SIZES      screen sizes, one Xvfb each     (default "1280x1024 1920x1080 3840x2160")
#   RUNS       runs of each program per size   (default 3)
#   DURATION   seconds measured per run        (default 20)
#   WARMUP     seconds left out at the start of each run (default 2): the start-up (loading
#              libraries, building the universe) is not a frame's cost; WARMUP=0 counts it
#              as the rounds before this one did
#   PROGRAMS   which programs, in turn order   (default "peer-3 peer-5 ours-defaults
#              ours-9999", with old-defaults and old-9999 when VORTISMA_BIN_OLD is set);
#              also ours-window / old-window: the full-screen animation window, defaults
#   VORTISMA_BIN      the program measured as "ours" (default: this tree's build)
#   VORTISMA_BIN_OLD  a second build measured as "old" in the same run, taking turns
#   PEER       the peer's binary               (default /usr/libexec/xscreensaver/galaxy)
#   VORTISMA_BUILD_DIR, CMAKE_BUILD_TYPE  where and how this tree is built
# Ours writes its frame count into the file named by VORTISMA_FRAME_COUNT when it ends;
# the frames of the measured window are that count times the window's share of the
# program's life (the frame rate is paced, so the error is the start-up, under 1%).
set -euo pipefail
cd "$(dirname "$0")/.."

DURATION=${DURATION:-20}
RUNS=${RUNS:-3}
WARMUP=${WARMUP:-2}
SIZES=${SIZES:-"1280x1024 1920x1080 3840x2160"}
PEER=${PEER:-/usr/libexec/xscreensaver/galaxy}
BUILD=${VORTISMA_BUILD_DIR:-build}

PACKAGES=(xvfb xscreensaver-data strace cmake ninja-build g++ pkg-config qt6-base-dev
          libx11-dev libxext-dev libwayland-dev libwayland-bin wayland-protocols
          qt6-base-private-dev libgtest-dev libgmock-dev libbenchmark-dev)
source bench/lib.sh
install_packages
[ -x "$PEER" ] || { echo "no peer at $PEER" >&2; exit 1; }

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$BUILD" --target vortisma host_window >/dev/null
declare -A BIN=([ours]=$(realpath "${VORTISMA_BIN:-$BUILD/vortisma}"))
[ -n "${VORTISMA_BIN_OLD:-}" ] && BIN[old]=$(realpath "$VORTISMA_BIN_OLD")
for b in "${!BIN[@]}"; do
  [ -x "${BIN[$b]}" ] || { echo "no program at ${BIN[$b]}" >&2; exit 1; }
done
HOST_WINDOW="$BUILD/bench/host_window"

if [ -n "${PROGRAMS:-}" ]; then
  read -r -a NAMES <<< "$PROGRAMS"
elif [ -n "${BIN[old]:-}" ]; then
  NAMES=(peer-3 peer-5 old-defaults ours-defaults old-9999 ours-9999)
else
  NAMES=(peer-3 peer-5 ours-defaults ours-9999)
fi
declare -A LABEL=([peer-3]="peer, galaxy --count 3" [peer-5]="peer, galaxy --count 5")
for name in "${NAMES[@]}"; do
  case "$name" in
    peer-3|peer-5) ;;
    ours-*|old-*)
      [ -n "${BIN[${name%%-*}]:-}" ] || { echo "$name: no program (VORTISMA_BIN_OLD?)" >&2; exit 1; }
      case "${name#*-}" in
        defaults) LABEL[$name]="defaults (2400 stars)" ;;
        9999) LABEL[$name]="9999 stars" ;;
        window) LABEL[$name]="animation window, defaults" ;;
        *) echo "unknown program $name" >&2; exit 1 ;;
      esac
      if [ "${name%%-*}" = old ]; then LABEL[$name]="old build, ${LABEL[$name]}"
      else LABEL[$name]="Vortisma, ${LABEL[$name]}"; fi ;;
    *) echo "unknown program $name" >&2; exit 1 ;;
  esac
done

WORK=$(mktemp -d)
XVFB_PID=
HOST_PID=
cleanup() {
  set +e
  [ -n "$HOST_PID" ] && kill "$HOST_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

now_ns() { date +%s%N; }

# CPU time of a process so far, in nanoseconds (user + system).
cpu_ns() {
  local stat
  if read -r stat _ < "/proc/$1/schedstat" 2>/dev/null; then
    echo "$stat"
  else
    awk -v hz="$(getconf CLK_TCK)" '{ printf "%.0f\n", ($14 + $15) * 1000000000 / hz }' "/proc/$1/stat"
  fi
}

# Resident and proportional set size of a process in kB: "rss pss". The PSS here splits each
# shared page among all who map it: the shared-memory frame buffer with the X server, the
# libraries with every other program using them on the machine; it is a hint, not the
# resident-size target (that wants a quiet machine).
memory_kb() {
  if [ -r "/proc/$1/smaps_rollup" ]; then
    awk '/^Rss:/ { r = $2 } /^Pss:/ { p = $2 } END { print r + 0, p + 0 }' "/proc/$1/smaps_rollup"
  else
    echo "0 0"
  fi
}

# run_one NAME: one run of the named program in the host window; prints
# "program_ns server_ns frames wall_ns rss_kb pss_kb program_ns server_ns frames warmup_ns note":
# the first four over the measured window, the three after the sizes from the program's
# start to the window's end (the start-up counted), then the program's CPU in the warm-up.
run_one() {
  local name=$1 home="$WORK/home-$1-$RANDOM"
  mkdir -p "$home/config/Mirandel" "$home/runtime"
  chmod 700 "$home/runtime"
  local pid="" tracer="" count=0 note=ok start xs p0 x0 t0 p1 x1 t1 end mem
  xs=$(cpu_ns "$XVFB_PID"); start=$(now_ns)
  case "$name" in
    ours-*|old-*)
      local args=(--window-id "$WINDOW")
      case "${name#*-}" in
        9999) printf '[Universe]\nUniverse_Stars=9999\n' > "$home/config/Mirandel/MRDL_Vortisma.conf" ;;
        # The animation window of a user who has run it before (no welcome screen).
        window) printf '[%%General]\nAnimationType=0\n' > "$home/config/Mirandel/MRDL_Vortisma.conf"
                args=() ;;
      esac
      HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
        VORTISMA_FRAME_COUNT="$home/frames" "${BIN[${name%%-*}]}" "${args[@]}" >"$home/log" 2>&1 &
      pid=$! ;;
    peer-*)
      HOME="$home" XDG_CONFIG_HOME="$home/config" \
        strace -f --seccomp-bpf -qq -e trace=pselect6 -c -o "$home/frames" \
        "$PEER" --window-id "$WINDOW" --count "${name#peer-}" >"$home/log" 2>&1 &
      tracer=$!
      for _ in $(seq 250); do
        pid=$(pgrep -P "$tracer" | head -n1 || true)
        [ -n "$pid" ] && break
        sleep 0.02
      done
      if [ -z "$pid" ]; then
        kill "$tracer" 2>/dev/null || true
        echo "0 0 0 1 0 0 0 0 0 0 peer-did-not-start"
        return
      fi ;;
  esac
  sleep "$WARMUP"
  p0=$(cpu_ns "$pid" 2>/dev/null || echo 0); x0=$(cpu_ns "$XVFB_PID"); t0=$(now_ns)
  sleep "$DURATION"
  p1=$(cpu_ns "$pid" 2>/dev/null || echo 0); x1=$(cpu_ns "$XVFB_PID"); t1=$(now_ns)
  mem=$(memory_kb "$pid")
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; note=not-ended-by-SIGTERM; fi
  else
    note="ended-early:$(tail -n1 "$home/log" | tr -c 'A-Za-z0-9.:\n-' _)"
  fi
  wait 2>/dev/null || true
  end=$(now_ns)
  case "$name" in
    peer-*) count=$(awk '$NF == "pselect6" { print $4 }' "$home/frames" 2>/dev/null || true) ;;
    *) count=$(cat "$home/frames" 2>/dev/null || true) ;;
  esac
  case "$count" in ''|*[!0-9]*) count=0 ;; esac
  [ "$count" -gt 0 ] || [ "$note" != ok ] || note=no-frame-count
  # The frames of the measured window: the count of the program's whole life, paced.
  local frames all
  frames=$(awk -v c="$count" -v w="$((t1 - t0))" -v l="$((end - start))" 'BEGIN { printf "%.1f", c * w / l }')
  all=$(awk -v c="$count" -v w="$((t1 - start))" -v l="$((end - start))" 'BEGIN { printf "%.1f", c * w / l }')
  echo "$((p1 - p0)) $((x1 - x0)) $frames $((t1 - t0)) $mem $p1 $((x1 - xs)) $all $p0 $note"
  rm -rf "$home"
}

median() { sort -g | awk '{ a[NR] = $1 } END { if (NR == 0) print "nan"; else print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

# figure SIZE NAME FIELD: the median over the runs of one figure, from the columns
# "program_ns server_ns frames wall_ns rss_kb pss_kb" of the window, then
# "program_ns server_ns frames" from the start.
figure() {
  local file="$WORK/$1-$2" expr
  case "$3" in
    prog) expr='$1 / $3 / 1e6' ;;        # ms per frame
    xsrv) expr='$2 / $3 / 1e6' ;;
    total) expr='($1 + $2) / $3 / 1e6' ;;
    prog%) expr='$1 / $4 * 100' ;;       # % of one core
    xsrv%) expr='$2 / $4 * 100' ;;
    total%) expr='($1 + $2) / $4 * 100' ;;
    fps) expr='$3 / ($4 / 1e9)' ;;
    rss) expr='$5 / 1024' ;;             # MiB
    pss) expr='$6 / 1024' ;;
    total-all) expr='($7 + $8) / $9 / 1e6' ;;  # ms per frame, the start-up counted
  esac
  [ -s "$file" ] || { echo nan; return; }
  awk "{ print $expr }" "$file" | median
}

echo "compare-peer: RUNS=$RUNS DURATION=$DURATION s WARMUP=$WARMUP s on $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for b in $(printf '%s\n' "${!BIN[@]}" | sort -r); do echo "  $b: ${BIN[$b]}"; done
echo "  peer: $PEER"

# tag BUILD CASE: how the ratio lines name a build and a case ("", "defaults ", "old ", ...).
tag() { printf '%s%s' "$([ "$1" = old ] && echo "old ")" "$([ "$2" = defaults ] && echo "defaults ")"; }

declare -A FIG=()    # FIG[size name field]: the medians, for the targets
for size in $SIZES; do
  start_xvfb "$size"
  export DISPLAY=$XVFB_DISPLAY
  : > "$WORK/window"
  "$HOST_WINDOW" > "$WORK/window" &
  HOST_PID=$!
  for _ in $(seq 400); do [ -s "$WORK/window" ] && break; sleep 0.05; done
  WINDOW=$(cat "$WORK/window")
  [ -n "$WINDOW" ] || { echo "the host window did not appear at $size" >&2; exit 1; }

  for run in $(seq "$RUNS"); do
    for name in "${NAMES[@]}"; do
      read -r p x f w r s pa xa fa p0 note < <(run_one "$name")
      if [ "$note" = ok ] && awk -v f="$f" 'BEGIN { exit !(f > 0) }'; then
        echo "$p $x $f $w $r $s $pa $xa $fa" >> "$WORK/$size-$name"
        awk -v size="$size" -v run="$run" -v name="$name" -v p="$p" -v x="$x" -v f="$f" -v w="$w" \
            -v p0="$p0" -v warmup="$WARMUP" 'BEGIN {
          printf "  %s run %d %-13s %6.0f frames  program %6.3f ms  X server %6.3f ms per frame  program %5.2f%% of a core  first %s s %4.0f ms\n",
            size, run, name, f, p / f / 1e6, x / f / 1e6, p / w * 100, warmup, p0 / 1e6 }' >&2
      else
        echo "  $size run $run $name: left out ($note, $f frames)" >&2
      fi
    done
  done

  echo
  echo "$size: medians of $RUNS runs of $DURATION s (after $WARMUP s), program + X server"
  printf '  %-40s %28s   %23s %6s %7s %7s\n' "" "CPU per frame (ms)" "CPU, % of one core" fps "RSS" "PSS"
  printf '  %-40s %8s %9s %9s   %7s %7s %7s %6s %7s %7s\n' "" program "X server" both program "X srv" both "" MiB MiB
  for name in "${NAMES[@]}"; do
    for field in prog xsrv total prog% xsrv% total% fps rss pss total-all; do
      FIG[$size $name $field]=$(figure "$size" "$name" "$field")
    done
    runs=$([ -s "$WORK/$size-$name" ] && wc -l < "$WORK/$size-$name" || echo 0)
    printf '  %-40s %8.3f %9.3f %9.3f   %6.2f%% %6.2f%% %6.2f%% %6.1f %7.1f %7.1f%s\n' "${LABEL[$name]}" \
      "${FIG[$size $name prog]}" "${FIG[$size $name xsrv]}" "${FIG[$size $name total]}" \
      "${FIG[$size $name prog%]}" "${FIG[$size $name xsrv%]}" "${FIG[$size $name total%]}" \
      "${FIG[$size $name fps]}" "${FIG[$size $name rss]}" "${FIG[$size $name pss]}" \
      "$([ "$runs" -lt "$RUNS" ] && echo "  ($runs runs)")"
  done
  for b in $(printf '%s\n' "${!BIN[@]}" | sort -r); do
    for c in 9999 defaults; do
      [ -n "${FIG[$size $b-$c total]:-}" ] && [ -n "${FIG[$size peer-3 total]:-}" ] || continue
      for f in total total-all; do
        FIG[$size $b-$c ratio-$f]=$(awk -v a="${FIG[$size $b-$c $f]}" -v b="${FIG[$size peer-3 $f]}" \
          'BEGIN { if (a == "nan" || b == "nan" || b == 0) print "nan"; else printf "%.2f", a / b }')
      done
      FIG[$size $b-$c ratio]=${FIG[$size $b-$c ratio-total]}
      printf '  ratio %s%s %s   (%s / peer --count 3, per frame; %s with the start-up counted)\n' \
        "$(tag "$b" "$c")" "$size" "${FIG[$size $b-$c ratio]}" "${LABEL[$b-$c]}" \
        "${FIG[$size $b-$c ratio-total-all]}"
    done
  done

  kill "$HOST_PID" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  HOST_PID= XVFB_PID=
done

# --- the targets --------------------------------------------------------------------------
# target_row TEXT SIZE NAME FIELD OP LIMIT UNIT: one row of the table, a column per build.
BUILDS=$(printf '%s\n' "${!BIN[@]}" | sort -r)
target_row() {
  local text=$1 size=$2 case=$3 field=$4 op=$5 limit=$6 unit=$7 b cells="" v met
  for b in $BUILDS; do
    v=${FIG[$size $b-$case $field]:-}
    if [ -z "$v" ] || [ "$v" = nan ]; then cells+=$(printf ' %7s%8s' "-" ""); continue; fi
    met=$(awk -v v="$v" -v l="$limit" -v op="$op" 'BEGIN {
      ok = (op == "<") ? (v < l) : (v <= l); print ok ? "met" : "missed" }')
    cells+=$(awk -v v="$v" -v u="$unit" -v m="$met" 'BEGIN { printf " %7.2f%1s %-6s", v, u, m }')
  done
  printf '  %-58s%s\n' "$text" "$cells"
}
echo
echo "targets (per frame: program + X server, over the peer's --count 3 in the same run)"
printf '  %-58s' ""; for b in $BUILDS; do printf ' %7s%8s' "$b" ""; done; echo
for size in $SIZES; do
  target_row "9999 stars at $size: below 1.0 of --count 3" "$size" 9999 ratio "<" 1.0 ""
done
for size in $SIZES; do
  target_row "defaults at $size: at most 0.6 of --count 3" "$size" defaults ratio "<=" 0.6 ""
done
for size in $SIZES; do
  [ "$size" = 3840x2160 ] || continue
  target_row "program alone, defaults at $size: below 5% of a core" "$size" defaults prog% "<" 5 "%"
  case " ${NAMES[*]} " in
    *-window*) target_row "  the same, animation window" "$size" window prog% "<" 5 "%" ;;
  esac
done

echo
for b in $BUILDS; do
  for c in 9999 defaults; do
    worst=
    for size in $SIZES; do
      v=${FIG[$size $b-$c ratio]:-nan}
      [ "$v" = nan ] && continue
      worst=$(awk -v a="$v" -v b="${worst:-0}" 'BEGIN { print (a > b) ? a : b }')
    done
    [ -n "$worst" ] || continue
    echo "ratio $(tag "$b" "$c")$worst"
  done
done
