#!/usr/bin/env bash
# The animation on X11 and on Wayland side by side, at 1920x1080, RUNS runs of DURATION
# seconds each, the three taking turns:
#   x11      the full-screen animation window on an Xvfb of its own (no window manager)
#   wl-win   the full-screen animation on a headless sway of one output (xdg_toplevel path)
#   wl-layer the installed copy with --saver on the same sway (layer-shell path)
# each with the default settings of a user who has run it before. Counted from /proc: the
# CPU time of the program and of the server (Xvfb; sway and anything it started, though the
# configuration here gives it no bar and no background program), and the frames the program
# drew, which it writes into the file named by VORTISMA_FRAME_COUNT when SIGTERM ends it.
# Prints each run, the medians per frame and last
#   ratio wayland/x11 window R      ratio wayland/x11 layer R
# the total CPU (program + server) per frame of each Wayland path over that of X11.
#
#   bench/compare-wayland.sh         (DURATION=20 s per run, RUNS=3)
#   SCANOUT=0 bench/compare-wayland.sh
# A headless sway scans a full-screen window's buffer straight out instead of compositing it,
# which no real output does with a shared-memory buffer; SCANOUT=0 (sway -D noscanout) has it
# composite as on real outputs. The layer path is composited either way.
# sway refuses to run as root: as root, sway and the Wayland runs of the program run as the
# user nobody. A run that draws no frame is reported and left out of the medians.
set -euo pipefail
cd "$(dirname "$0")/.."

DURATION=${DURATION:-20}
RUNS=${RUNS:-3}
SIZE=1920x1080
BUILD=${VORTISMA_BUILD_DIR:-build}

PACKAGES=(xvfb sway grim cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev
          qt6-wayland libx11-dev libxext-dev libwayland-dev libwayland-bin wayland-protocols
          libgtest-dev libgmock-dev libbenchmark-dev)
source bench/lib.sh
install_packages

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$BUILD" --target vortisma vortisma_docs >/dev/null   # what the install copies
# VORTISMA_BIN measures another build of the program (an older one, say) instead.
VORTISMA=$(realpath "${VORTISMA_BIN:-$BUILD/vortisma}")

WORK=$(mktemp -d)
chmod 755 "$WORK"
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

AS=()
if [ "$(id -u)" -eq 0 ]; then
  AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# Gives a folder to the user who runs sway and the Wayland runs.
own() { if [ ${#AS[@]} -gt 0 ]; then chown -R 65534:65534 "$@"; fi; }
# The Wayland runs use the build's binary when that user can reach it, else the installed one.
WL_VORTISMA=$VORTISMA
"${AS[@]}" test -x "$WL_VORTISMA" || WL_VORTISMA="$PREFIX/bin/vortisma"

XVFB_PID=
SWAY_PID=
cleanup() {
  set +e
  local pids
  pids=$(jobs -p)
  [ -n "$pids" ] && kill $pids 2>/dev/null
  [ -n "$SWAY_PID" ] && pids=$(session_pids "$SWAY_PID") && [ -n "$pids" ] && kill $pids 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# The live processes of a session.
session_pids() { ps -e -o pid=,sid=,stat= | awk -v s="$1" '$2 == s && $3 !~ /^Z/ { print $1 }'; }

# CPU time of a process so far, in nanoseconds (user + system); 0 once it has gone.
cpu_ns() {
  local stat
  if read -r stat _ < "/proc/$1/schedstat" 2>/dev/null; then
    echo "$stat"
  elif [ -r "/proc/$1/stat" ]; then
    awk -v hz="$(getconf CLK_TCK)" '{ printf "%.0f\n", ($14 + $15) * 1000000000 / hz }' "/proc/$1/stat"
  else
    echo 0
  fi
}

# CPU time of sway and of everything in its session, by pid: "pid ns" lines.
sway_cpu() { local p; for p in $(session_pids "$SWAY_PID"); do echo "$p $(cpu_ns "$p")"; done; }

# --- the servers ----------------------------------------------------------------------------
start_xvfb "$SIZE"
X_DISPLAY=$XVFB_DISPLAY

SWAY_RUNTIME="$WORK/sway-runtime"
mkdir -p "$SWAY_RUNTIME" "$WORK/sway-home"
chmod 700 "$SWAY_RUNTIME"
own "$SWAY_RUNTIME" "$WORK/sway-home"
cat > "$WORK/sway.conf" <<CONF
xwayland disable
swaynag_command -
default_border none
output HEADLESS-1 resolution $SIZE position 0 0
CONF
chmod 644 "$WORK/sway.conf"
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$WORK/sway-home" XDG_RUNTIME_DIR="$SWAY_RUNTIME" \
  WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  setsid "${AS[@]}" sway $([ "${SCANOUT:-1}" = 0 ] && echo -D noscanout) -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
SWAY_PID=$!
WL_DISPLAY=
for _ in $(seq 100); do
  WL_DISPLAY=$(cd "$SWAY_RUNTIME" && ls -d wayland-* 2>/dev/null | grep -v '\.lock$' | head -n1 || true)
  [ -n "$WL_DISPLAY" ] && break
  kill -0 "$SWAY_PID" 2>/dev/null || break
  sleep 0.05
done
[ -n "$WL_DISPLAY" ] || { echo "sway did not start: $(tail -5 "$WORK/sway.log")" >&2; exit 1; }
sleep 0.5

# run_one NAME: one run; prints "program_ns server_ns frames note".
run_one() {
  local name=$1 home="$WORK/home-$1-$RANDOM"
  mkdir -p "$home/config/Mirandel" "$home/runtime"
  chmod 700 "$home/runtime"
  printf '[%%General]\nAnimationType=0\n' > "$home/config/Mirandel/MRDL_Vortisma.conf"
  local pid p0 p1 s0 s1 count note=ok
  case "$name" in
    x11)
      env -u WAYLAND_DISPLAY DISPLAY="$X_DISPLAY" HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_RUNTIME_DIR="$home/runtime" VORTISMA_FRAME_COUNT="$home/frames" \
        "$VORTISMA" >"$home/log" 2>&1 &
      pid=$! ;;
    wl-win|wl-layer)
      own "$home"
      local bin=$WL_VORTISMA args=()
      [ "$name" = wl-layer ] && bin="$PREFIX/bin/vortisma" args=(--saver)
      env -u DISPLAY WAYLAND_DISPLAY="$WL_DISPLAY" HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_RUNTIME_DIR="$SWAY_RUNTIME" VORTISMA_FRAME_COUNT="$home/frames" \
        "${AS[@]}" "$bin" "${args[@]}" >"$home/log" 2>&1 &
      pid=$! ;;
  esac
  p0=$(cpu_ns "$pid")
  if [ "$name" = x11 ]; then s0=$(cpu_ns "$XVFB_PID"); else sway_cpu > "$home/server0"; fi
  sleep "$DURATION"
  p1=$(cpu_ns "$pid")
  if [ "$name" = x11 ]; then
    s1=$(cpu_ns "$XVFB_PID")
  else
    sway_cpu > "$home/server1"
    # Only processes present at both readings count; sway itself always is.
    s0=$(awk '{ s += $2 } END { printf "%.0f\n", s }' "$home/server0")
    s1=$(awk 'NR == FNR { seen[$1] = 1; next } ($1 in seen) { s += $2 } END { printf "%.0f\n", s }' \
      "$home/server0" "$home/server1")
  fi
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; note="not-ended-by-SIGTERM"; fi
  else
    note="ended-early:$(tail -n1 "$home/log" | tr ' ' _)"
  fi
  wait "$pid" 2>/dev/null || true
  count=$(cat "$home/frames" 2>/dev/null || true)
  case "$count" in ''|*[!0-9]*) count=0 ;; esac
  [ "$count" -gt 0 ] || [ "$note" != ok ] || note="no-frame-count"
  echo "$((p1 - p0)) $((s1 - s0)) $count $note"
  rm -rf "$home"
}

median() { sort -g | awk '{ a[NR] = $1 } END { if (NR == 0) print "nan"; else print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

NAMES=(x11 wl-win wl-layer)
declare -A LABEL=([x11]="X11, full-screen window (Xvfb)" [wl-win]="Wayland, full-screen window (sway)"
                  [wl-layer]="Wayland, --saver layer surface (sway)")
for run in $(seq "$RUNS"); do
  for name in "${NAMES[@]}"; do
    read -r p s f note < <(run_one "$name")
    if [ "$f" -gt 0 ]; then
      echo "$p $s $f" >> "$WORK/$name"
      printf '  run %d %-8s %6d frames  program %8.1f us  server %8.1f us per frame  program %5.1f%% of a core\n' \
        "$run" "$name" "$f" "$(awk -v a="$p" -v f="$f" 'BEGIN { print a / f / 1e3 }')" \
        "$(awk -v a="$s" -v f="$f" 'BEGIN { print a / f / 1e3 }')" \
        "$(awk -v a="$p" -v d="$DURATION" 'BEGIN { print a / (d * 1e9) * 100 }')" >&2
    else
      printf '  run %d %-8s no frames drawn (%s); program %.2f s, server %.2f s of CPU\n' \
        "$run" "$name" "$note" "$(awk -v a="$p" 'BEGIN { print a / 1e9 }')" \
        "$(awk -v a="$s" 'BEGIN { print a / 1e9 }')" >&2
    fi
  done
done

echo "$SIZE: CPU per frame, medians of the runs that drew (of $RUNS runs of ${DURATION} s)"
printf '  %-38s %5s %12s %12s %12s %8s %7s\n' "" runs program server sum "core %" fps
declare -A SUM=()
for name in "${NAMES[@]}"; do
  if [ ! -s "$WORK/$name" ]; then
    printf '  %-38s %5d   no run drew a frame\n' "${LABEL[$name]}" 0
    SUM[$name]=nan
    continue
  fi
  runs=$(wc -l < "$WORK/$name")
  prog=$(awk '{ print $1 / $3 / 1e3 }' "$WORK/$name" | median)
  srv=$(awk '{ print $2 / $3 / 1e3 }' "$WORK/$name" | median)
  sum=$(awk '{ print ($1 + $2) / $3 / 1e3 }' "$WORK/$name" | median)
  core=$(awk -v d="$DURATION" '{ print $1 / (d * 1e9) * 100 }' "$WORK/$name" | median)
  fps=$(awk -v d="$DURATION" '{ print $3 / d }' "$WORK/$name" | median)
  SUM[$name]=$sum
  printf '  %-38s %5d %9.1f us %9.1f us %9.1f us %7.1f%% %7.1f\n' "${LABEL[$name]}" "$runs" "$prog" "$srv" "$sum" "$core" "$fps"
done
ratio() {
  awk -v a="${SUM[$1]}" -v b="${SUM[x11]}" 'BEGIN { if (a == "nan" || b == "nan" || b == 0) print "n/a"; else printf "%.2f\n", a / b }'
}
echo "ratio wayland/x11 window $(ratio wl-win)"
echo "ratio wayland/x11 layer $(ratio wl-layer)"
