# Monitors that come and go while the full-screen animation runs, as RandR 1.5 monitors of an
# X server (a dock or a KVM switch does the same to a real one): a monitor unplugged and one
# plugged in again. Each monitor is covered again, none of the desktop showing on it.
source "$(dirname "$0")/lib.sh"
start_x 1920x1080x24
command -v xrandr >/dev/null || skip "xrandr is not installed"
command -v xsetroot >/dev/null || skip "xsetroot is not installed"

# Two monitors side by side: L claims the X server's one output (so that the output's own
# monitor, the whole screen, goes), R none.
xrandr --setmonitor L 960/254x1080/286+0+0 screen >/dev/null
plug_right() { xrandr --setmonitor R 960/254x1080/286+960+0 none >/dev/null; }
plug_right
BG='#ff00ff'
xsetroot -solid "$BG"

# The monitors, one a line: "NAME WIDTH HEIGHT X Y".
monitors() {
  xrandr --listmonitors | sed -n 's|^ *[0-9]*: [+*]*\([^ ]*\) \([0-9]*\)/[0-9]*x\([0-9]*\)/[0-9]*+\([0-9]*\)+\([0-9]*\).*|\1 \2 \3 \4 \5|p'
}

# Whether every monitor shows galaxies (at least 300 lit pixels) and none of the desktop;
# prints what is wrong.
covered() {
  local name w h x y lit bg bad=
  timeout 10 import -window root "$WORK/root.png" 2>/dev/null || { echo "no screenshot"; return 1; }
  while read -r name w h x y; do
    read -r lit bg < <(convert "$WORK/root.png" -crop "${w}x$h+$x+$y" +repage -alpha off \
      \( -clone 0 -fill white +opaque black \) \( -clone 0 -fill black +opaque "$BG" -fill white -opaque "$BG" \) \
      -delete 0 -precision 15 -format '%[fx:round(mean*w*h)] ' info:)
    [ "$lit" -ge 300 ] && [ "$bg" = 0 ] || bad="$bad $name (${w}x$h+$x+$y): $lit lit, $bg desktop pixels;"
  done < <(monitors)
  [ -z "$bad" ] && return 0
  echo "$bad"
  return 1
}
check() { WHY=$(covered); }

mkdir -p "$(dirname "$CONF")"
printf '[%%General]\nAnimationType=0\n' > "$CONF"
"$VORTISMA" >"$WORK/out.log" 2>&1 &
PID=$!
WIN=$(wait_window $PID 15) || fail "no window: $(cat "$WORK/out.log")"
eventually 10 check || fail "at the start:$WHY"
pass "both monitors covered"

xrandr --delmonitor R
eventually 10 check || fail "after R was unplugged:$WHY"
plug_right
eventually 10 check || fail "after R was plugged in again:$WHY"
pass "R unplugged and plugged in again: both covered"
alive $PID || fail "the run ended: $(cat "$WORK/out.log")"
press "$WIN" Escape
wait_exit $PID 3 || fail "Escape did not end the run"
