# The installed copy's Properties dialog (/C) under a window manager, through every menu: each
# window it opens (Advanced, the template chooser, the reset question, help, the about and
# credits screens) is shown on top with its title and the focus, answers keys and closes on
# Escape or the window manager's close, and the Properties dialog answers again after it.
# The windows the program keeps above all others there (Properties, Advanced, the about and
# credits screens) are kept so by the window manager; the others lie above their owner.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
start_x 1024x768x24
start_openbox
install_copy
not_first_run
TEMPLATES="$WORK/templates"
mkdir -p "$TEMPLATES"
cd "$TEMPLATES"   # where the template chooser starts

"$INSTALLED" /C 2>"$WORK/props.err" &
PID=$!
PROPS=$(wait_dialog $PID "Galaxy Properties") || exit 1
pass "/C shows the Properties dialog on top"

# --- Edit > Advanced Settings: shown over the dialog, answering, closing ----------------------
advanced() {
  keys_to "$PROPS" alt+e a
  wait_dialog $PID "Galaxy Advanced Settings"
}
ADV=$(advanced) || exit 1
stored_delay() { [ "$(setting Advanced Adv_TimeDelay)" = "$1" ]; }
keys_to "$ADV" ctrl+a
type_to "$ADV" 60
keys_to "$ADV" Return
eventually 5 stored_delay 60 || fail "OK in Advanced stored delay '$(setting Advanced Adv_TimeDelay)', not 60"
wait_hidden $PID "Galaxy Advanced Settings" 5 || fail "OK did not close Advanced"
ADV=$(advanced) || exit 1
keys_to "$ADV" Escape
wait_hidden $PID "Galaxy Advanced Settings" 5 || fail "Escape did not close Advanced"
ADV=$(advanced) || exit 1
wm_close "$ADV"
wait_hidden $PID "Galaxy Advanced Settings" 5 || fail "the window manager's close did not close Advanced"
[ "$(setting Advanced Adv_TimeDelay)" = 60 ] || fail "Advanced closed by Escape or its close stored a delay"
pass "Edit > Advanced shows on top, stores on OK, closes on Escape and on its close"

# --- Edit > Reset Properties asks first ----------------------------------------------------
keys_to "$PROPS" alt+e r
ASK=$(wait_dialog $PID Vortisma 0) || exit 1   # the question, with the program's title
keys_to "$ASK" Escape
wait_hidden $PID Vortisma 5 || fail "Escape did not answer the reset question"
pass "Edit > Reset Properties asks, and Escape answers no"

# --- File > Save Template As, Save Template, Open Template ---------------------------------
chooser() {
  keys_to "$PROPS" alt+f "$1"
  wait_dialog $PID "$2" 0
}
# Types a name into the chooser's file name field (a click into it) and presses Enter.
choose_name() {
  xdotool mousemove --window "$1" 200 213 click 1
  keys_to "$1" ctrl+a
  type_to "$1" "$2"
  keys_to "$1" Return
}
CHOOSE=$(chooser a "Enter or Select Galaxy Template") || exit 1
# The full name: the chooser adds ".vtm" only to a path without a dot, and $WORK has one.
choose_name "$CHOOSE" mine.vtm
saved() { [ -s "$TEMPLATES/mine.vtm" ]; }
eventually 5 saved || fail "Save Template As wrote no $TEMPLATES/mine.vtm"
wait_hidden $PID "Enter or Select Galaxy Template" 5 || fail "the chooser did not close"
rm "$TEMPLATES/mine.vtm"
keys_to "$PROPS" alt+f s
eventually 5 saved || fail "Save Template did not write the template again"
CHOOSE=$(chooser o "Select Galaxy Template") || exit 1
wm_close "$CHOOSE"
wait_hidden $PID "Select Galaxy Template" 5 || fail "the window manager's close did not close the chooser"
CHOOSE=$(chooser o "Select Galaxy Template") || exit 1
choose_name "$CHOOSE" mine.vtm
wait_hidden $PID "Select Galaxy Template" 5 || fail "opening mine.vtm did not close the chooser"
pass "File > Save Template As, Save Template and Open Template work over the dialog"

# --- Help > Contents and Search ----------------------------------------------------------------
keys_to "$PROPS" alt+h c
HELP=$(wait_dialog $PID "Vortisma Help" 0) || exit 1
keys_to "$HELP" Escape
wait_hidden $PID "Vortisma Help" 5 || fail "Escape did not close the help"
keys_to "$PROPS" alt+h s
HELP=$(wait_dialog $PID "Vortisma Help" 0) || exit 1
wm_close "$HELP"
wait_hidden $PID "Vortisma Help" 5 || fail "the window manager's close did not close the help"
pass "Help > Contents and Search show the help on top; it closes"

# --- Help > About: the welcome screen, its credits ------------------------------------------
keys_to "$PROPS" alt+h a
WELCOME=$(wait_dialog $PID "Vortisma") || exit 1
wait_stars "$WELCOME" 200 10 0 || fail "the welcome screen shows no moving galaxy: $STARS"
keys_to "$WELCOME" shift+Tab space   # from OK to the credits button
credits_up() { [ "$(shown_window $PID Vortisma)" != "$WELCOME" ]; }
eventually 10 credits_up || fail "the credits button showed no credits"
CREDITS=$(wait_dialog $PID "Vortisma") || exit 1
wait_stars "$CREDITS" 50 10 0 || fail "the credits show no moving stars: $STARS"
keys_to "$CREDITS" Escape
welcome_back() { [ "$(shown_window $PID Vortisma)" = "$WELCOME" ]; }
eventually 5 welcome_back || fail "Escape did not close the credits"
keys_to "$WELCOME" Escape
wait_hidden $PID "Vortisma" 5 || fail "Escape did not close the welcome screen"
pass "Help > About shows the welcome screen and its credits, moving, on top; each closes"

# --- File > Exit ------------------------------------------------------------------------------
keys_to "$PROPS" alt+f x
wait_exit $PID 5 || fail "File > Exit did not end the program (status $?)"
"$INSTALLED" /C 2>>"$WORK/props.err" &
PID=$!
PROPS=$(wait_dialog $PID "Galaxy Properties") || exit 1
wm_close "$PROPS"
wait_exit $PID 5 || fail "the window manager's close did not end the Properties dialog (status $?)"
pass "File > Exit and the dialog's close end the program"
