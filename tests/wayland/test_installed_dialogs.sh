# The installed copy's dialogs on Wayland: /C shows the Properties dialog, whose
# Edit > Advanced Settings comes up with the focus, stores on Enter and closes on Escape, and
# whose Help > About shows the welcome screen and its credits, both moving, each closing on
# Escape, after which the dialog still answers; /A shows the password dialog until Escape.
SWAY_OUTPUTS=1
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/installed.sh"
start_sway
install_copy
put_settings

start_vortisma props "$INSTALLED" /C
wait_window_seen $PID "Galaxy Properties"
pass "/C shows the Properties dialog with the focus"

# --- Edit > Advanced Settings --------------------------------------------------------------------
stored_delay() { [ "$(setting Advanced Adv_TimeDelay)" = 60 ]; }
menu_item e a
wait_window_seen $PID "Galaxy Advanced Settings"
chord ctrl a; type_text 60; key Return
eventually 10 stored_delay || fail "Enter in Advanced stored delay '$(setting Advanced Adv_TimeDelay)', not 60"
wait_closed $PID "Galaxy Advanced Settings" || fail "Enter did not close Advanced"
menu_item e a
wait_window_seen $PID "Galaxy Advanced Settings"
key Escape
wait_closed $PID "Galaxy Advanced Settings" || fail "Escape did not close Advanced"
pass "Edit > Advanced shows with the focus, stores on Enter and closes on Escape"

# --- Help > About: the welcome screen and its credits -----------------------------------------
menu_item h a
wait_window_seen $PID Vortisma
window_moves $PID Vortisma 200
chord shift Tab; key space   # from OK to the credits button
two_screens() { [ "$(views_named $PID Vortisma)" = 2 ]; }
eventually 10 two_screens || fail "the credits button showed no credits: $(views_of $PID | jq -c .name | tr '\n' ' ')"
wait_window_seen $PID Vortisma
window_moves $PID Vortisma 50
key Escape
one_screen() { [ "$(views_named $PID Vortisma)" = 1 ]; }
eventually 10 one_screen || fail "Escape did not close the credits"
key Escape
wait_closed $PID Vortisma || fail "Escape did not close the welcome screen"
pass "Help > About shows the welcome screen and its credits, moving; each closes on Escape"

# The dialog answers again: Escape ends it and the program.
wait_window_seen $PID "Galaxy Properties"
key Escape
RC=0
wait_exit $PID || RC=$?
[ "$RC" = 0 ] || fail "Escape did not end the Properties dialog (status $RC)"
pass "the Properties dialog answers after them: Escape ends it"

# --- /A ---------------------------------------------------------------------------------------
start_vortisma password "$INSTALLED" /A
wait_window_seen $PID "Change Password"
key Escape
RC=0
wait_exit $PID || RC=$?
[ "$RC" = 0 ] || fail "Escape did not end /A (status $RC)"
pass "/A shows the password dialog with the focus until Escape"
check_no_wayland_warnings props password
