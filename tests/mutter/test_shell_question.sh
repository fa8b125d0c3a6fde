# The screen saver under GNOME Shell, which asks the user the first time whether a program may
# hold its shortcuts back, in a modal dialog of its own that takes the keyboard from the saver
# until it is answered, and keeps the answer in the permission store. The question does not
# end the saver; once allowed, Super goes to the saver (and ends it, as a key does); denied,
# Super opens the overview, which takes the keyboard and ends it; a window that takes the
# keyboard ends it once the shortcuts are held back.
source "$(dirname "$0")/lib.sh" "$@"
# Under the sanitizers these savers are checked for memory errors and undefined behaviour but
# not for leaks: once the shell's question or another client has taken the keyboard from one,
# Qt's Wayland client leaves 14 proxies it made at its start (1120 bytes, allocated in
# QWaylandDisplay::initialize) at exit, with no caller of ours.
SAVER_ASAN=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
command -v wev >/dev/null || skip "wev, the other program's window, is not installed"
command -v xdg-permission-store >/dev/null || [ -x /usr/libexec/xdg-permission-store ] ||
  skip "xdg-permission-store (xdg-desktop-portal), where the shell keeps the answer, is not installed"

# The shell knows the program by its installed desktop entry (whose command must be on the
# path), and asks the permission store under that entry's name.
install_copy
put_settings
export PATH="$PREFIX/bin:$PATH" XDG_DATA_DIRS="$PREFIX/share:/usr/share"
start_shell
start_input
# The shell starts in its overview; Escape goes to the desktop.
overview() {
  gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell -m org.freedesktop.DBus.Properties.Get \
    org.gnome.Shell OverviewActive | grep -q "<$1>"
}
eventually 15 overview true || fail "the shell did not start in its overview"
sleep 0.5
input key 1
eventually 10 overview false || fail "Escape did not leave the shell's overview"

STORE=(gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore
       --object-path /org/freedesktop/impl/portal/PermissionStore
       --method org.freedesktop.impl.portal.PermissionStore)
answer() {
  "${STORE[@]}.Lookup" gnome shortcuts-inhibitor 2>/dev/null | grep -o "'vortisma.desktop': \[[^]]*\]" ||
    { echo "no answer kept"; return 1; }
}
# The saver's Wayland events, one word each: enter, leave, active, inactive, key.
events() {
  grep -oE 'wl_keyboard@[0-9]+\.(enter|leave|key)\(|zwp_keyboard_shortcuts_inhibitor_v1@[0-9]+\.(active|inactive)\(' \
    "$WORK/$1.err" | sed 's/.*\.//; s/($//' | tr '\n' ' ' || true
}
# Waits until the saver's events, as one line, match the pattern $2.
saw() { local e; e=$(events "$1"); [[ "$e" =~ $2 ]] || { echo "$e"; return 1; }; }
# The shell's question opens when the saver's window gets the focus, before or just after
# the keyboard comes to the saver: then the saver has it for a moment and loses it.
start_saver() {
  ASAN_OPTIONS=$SAVER_ASAN WAYLAND_DEBUG=1 start_bg "$1" "$PREFIX/bin/vortisma" --saver
  SAVER=$BG_PID
  eventually 15 grep -q 'xdg_toplevel@[0-9]*\.configure' "$WORK/$1.err" ||
    fail "the saver's window was never shown: $(grep -v '^\[' "$WORK/$1.err" | tail -3)"
}
asked() {
  sleep 2
  alive "$SAVER" || fail "the shell's question ended the saver: $(events "$1")"
  [[ "$(events "$1")" =~ ^(enter leave )?$ ]] || fail "the saver was not asked about: $(events "$1")"
}

# Asked, allowed with Enter: the saver stays through the question and holds the shortcuts.
start_saver asked
asked asked
pass "the shell's question about shortcuts takes the keyboard and the saver stays ($(events asked))"
input key 28
WHY=$(eventually 10 saw asked 'enter.*active') ||
  fail "the saver did not get the keyboard and the shortcuts once allowed: $WHY"
alive "$SAVER" || fail "the saver ended when the question was answered: $(events asked)"
WHY=$(eventually 5 answer) || fail "the shell kept no answer: $WHY"
[[ "$WHY" == *GRANTED* ]] || fail "the shell kept $WHY"
input keysym ffeb
RC=0; wait_exit "$SAVER" 10 || RC=$?
[ "$RC" = 0 ] || fail "Super did not end the allowed saver (status $RC): $(events asked)"
[[ "$(events asked)" == *"active key"* ]] || fail "Super did not go to the saver: $(events asked)"
pass "allowed: the shell keeps the answer, and Super goes to the saver, which ends"

# Allowed before: no question, the shortcuts held back at once; another window ends it.
start_saver again
WHY=$(eventually 15 saw again '^enter active') || fail "the allowed saver did not hold the shortcuts at once: $WHY"
sleep 0.5
alive "$SAVER" || fail "the allowed saver ended by itself: $(events again)"
start_bg wev wev
RC=0; wait_exit "$SAVER" 10 || RC=$?
[ "$RC" = 0 ] || fail "the saver did not end when another window took the keyboard (status $RC)"
pass "allowed before: no question, and another window that takes the keyboard ends the saver"
kill "$BG_PID"; wait "$BG_PID" 2>/dev/null || true

# Asked again and denied with Escape: the saver stays and gets the keyboard back; Super
# opens the overview, which takes the keyboard, and that ends the saver.
"${STORE[@]}.DeletePermission" gnome shortcuts-inhibitor vortisma.desktop >/dev/null
start_saver denied
asked denied
input key 1
WHY=$(eventually 10 saw denied 'enter $') || fail "the denied saver did not get the keyboard back: $WHY"
sleep 1
alive "$SAVER" || fail "the saver ended when the question was denied: $(events denied)"
[[ "$(events denied)" != *active* ]] || fail "the shortcuts were held back though denied"
input keysym ffeb
RC=0; wait_exit "$SAVER" 10 || RC=$?
[ "$RC" = 0 ] || fail "the overview over the denied saver did not end it (status $RC): $(events denied)"
pass "denied: the saver stays, and the overview that Super opens ends it"
end_test
