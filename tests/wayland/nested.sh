# A sway inside a sway, for the tests of outputs that come and go: the headless backend's
# outputs cannot be unplugged (sway 1.7's `output disable` and `dpms off` do nothing there),
# but the outputs of a sway on the Wayland backend are windows of its parent, and closing such
# a window unplugs that output for real, as pulling a monitor's cable does.
# Usage, after lib.sh: start_nested_sway; then every helper of lib.sh (outputs, shot, covered,
# views_of, key, swaymsg_ ...) talks to the inner sway, and unplug / plug_in change its outputs.
#
# The outer sway is lib.sh's headless one with a single large output, on which the inner
# sway's outputs are floating windows (app_id "wlroots", titled "wlroots - WL-1" and so on):
# a tiled one would be sized by its tile, and the inner sway takes a window's size as its
# output's mode. The inner sway has no keyboard of its own: a wtype that only sleeps keeps one
# on its seat, as start_sway does for the outer one.

# NESTED_OUTPUTS outputs of NESTED_OUTPUT_SIZE side by side, WL-1 at 0,0.
NESTED_OUTPUTS=${NESTED_OUTPUTS:-2}
NESTED_OUTPUT_SIZE=${NESTED_OUTPUT_SIZE:-960x540}
NESTED_EXTRA=${NESTED_EXTRA:-}
OUTER_WAYLAND_DISPLAY=
OUTER_SWAYSOCK=

# Under the sanitizers the program's run here is checked for memory errors and undefined
# behaviour but not for leaks: after outputs changed in a nested sway, about a kilobyte of
# libwayland-client's proxies, and a block of a module unloaded at exit, are left at exit,
# with no caller the leak checker can reach past those libraries (the same before these tests
# existed), and its tracer at times crashes scanning the threads. Every other test checks
# for leaks.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"; fi

# The sockets in the runtime folder, one a line: wayland-N, then sway-ipc.*.
wayland_sockets() { (cd "$XDG_RUNTIME_DIR" && ls -d wayland-* 2>/dev/null | grep -v '\.lock$' || true); }
ipc_sockets() { ls -d "$XDG_RUNTIME_DIR"/sway-ipc.* 2>/dev/null || true; }

# swaymsg to the outer sway.
outer_swaymsg() { SWAYSOCK=$OUTER_SWAYSOCK swaymsg_ "$@"; }

# Whether every output of the inner sway shows its background; prints those that do not.
nested_ready() {
  local out bad=
  for out in $(outputs); do
    shot "$out" "$WORK/ready.png" 2>/dev/null || { bad="$bad $out: no screenshot;"; continue; }
    [ "$(bg_pixels "$WORK/ready.png")" -gt 0 ] || bad="$bad $out: no background;"
  done
  [ -z "$bad" ] && return 0
  echo "$bad"
  return 1
}

start_nested_sway() {
  local w=${NESTED_OUTPUT_SIZE%x*} i x=0 conf="$WORK/nested.conf" before_wl before_ipc sock= ipc=
  SWAY_OUTPUTS=1 SWAY_OUTPUT_SIZE=${OUTER_OUTPUT_SIZE:-2400x1200} \
    SWAY_EXTRA='for_window [app_id="wlroots"] floating enable' start_sway
  OUTER_WAYLAND_DISPLAY=$WAYLAND_DISPLAY
  OUTER_SWAYSOCK=$SWAYSOCK
  {
    echo "xwayland disable"
    echo "swaynag_command -"
    echo "default_border none"
    echo "default_floating_border none"
    for i in $(seq "$NESTED_OUTPUTS"); do
      echo "output WL-$i mode $NESTED_OUTPUT_SIZE position $x 0"
      x=$((x + w))
    done
    echo "output * bg $BG_COLOUR solid_color"
    printf '%s\n' "$NESTED_EXTRA"
  } > "$conf"
  chmod 644 "$conf"
  before_wl=$(wayland_sockets)
  before_ipc=$(ipc_sockets)
  start_user "$WORK/nested.log" env -u SWAYSOCK WAYLAND_DISPLAY="$OUTER_WAYLAND_DISPLAY" \
    WLR_BACKENDS=wayland WLR_WL_OUTPUTS="$NESTED_OUTPUTS" WLR_RENDERER=pixman sway -c "$conf"
  local nested=$BG_PID
  for _ in $(seq 200); do
    alive "$nested" || fail "the inner sway did not start: $(tail -5 "$WORK/nested.log")"
    sock=$(comm -13 <(echo "$before_wl") <(wayland_sockets) | head -n1)
    ipc=$(comm -13 <(echo "$before_ipc") <(ipc_sockets) | head -n1)
    [ -n "$sock" ] && [ -n "$ipc" ] && break
    sleep 0.05
  done
  [ -n "$sock" ] && [ -n "$ipc" ] || fail "the inner sway made no sockets: $(tail -5 "$WORK/nested.log")"
  export WAYLAND_DISPLAY=$sock SWAYSOCK=$ipc
  grep -q 'sway/config.c.*Error' "$WORK/nested.log" && fail "inner sway config: $(grep 'sway/config.c.*Error' "$WORK/nested.log")"
  local why
  why=$(eventually 20 nested_ready) || fail "the inner sway's outputs did not show their background:$why"
  [ "$(outputs | wc -l)" = "$NESTED_OUTPUTS" ] || fail "the inner sway has outputs $(outputs | tr '\n' ' ')"
  start_user "$WORK/nested-keyboard.err" wtype -s 3600000
  for _ in $(seq 200); do
    [ "$(( $(swaymsg_ -t get_seats | jq '.[0].capabilities') & 2 ))" = 2 ] && return 0
    sleep 0.05
  done
  fail "the inner sway's seat got no keyboard: $(cat "$WORK/nested-keyboard.err")"
}

# Unplugs an output of the inner sway (closes its window in the outer one) and waits until
# the inner sway has let it go.
unplug() {
  local out=$1
  outer_swaymsg "[title=\"^wlroots - $out\$\"] kill" >/dev/null || fail "the outer sway has no window for $out"
  for _ in $(seq 100); do
    outputs | grep -qx "$out" || return 0
    sleep 0.05
  done
  fail "$out is still there after its window was closed"
}

# Plugs a new output into the inner sway and waits until it shows; prints its name.
plug_in() {
  local before out=
  before=$(outputs | sort)
  swaymsg_ create_output >/dev/null || fail "the inner sway made no output"
  for _ in $(seq 100); do
    out=$(comm -13 <(echo "$before") <(outputs | sort) | head -n1)
    [ -n "$out" ] && break
    sleep 0.05
  done
  [ -n "$out" ] || fail "no new output came"
  echo "$out"
}

# The size of an output, "WIDTHxHEIGHT" in the layout (after its transform).
output_size() { output_rect "$1" | awk '{ print $3 "x" $4 }'; }

# Whether every output is covered (galaxies, none of the desktop) by a picture of its size
# centred on it: stars reach every edge, and the lit pixels lie around its centre, as a
# universe's do in its first seconds. A picture left at an output's old size leaves an edge
# black (sway shows a smaller full-screen picture at the output's centre) or lies around the
# old centre. Prints what is wrong.
centred() {
  local out png lit bg w h c bands bad=
  for out in $(outputs); do
    png="$WORK/$out.png"
    shot "$out" "$png" || { bad="$bad $out: no screenshot;"; continue; }
    read -r lit bg < <(pixel_counts "$png" "$BG_COLOUR")
    read -r w h < <(identify -format '%w %h\n' "$png")
    c=$(lit_centre "$png") || c="none"
    bands=$(lit_bands "$png")
    if [ "$lit" -lt 300 ] || [ "$bg" != 0 ] || [ "$c" = none ] || ! near_centre $c "$w" "$h" 0.08 ||
       echo "$bands" | grep -qw 0; then
      bad="$bad $out (${w}x$h): $lit lit, $bg background pixels, the lit ones around $c, along the edges $bands;"
    fi
  done
  [ -z "$bad" ] && return 0
  echo "$bad"
  return 1
}
