#!/usr/bin/env bash
# Closing the window while a Round runs asks first: the close button (as
# the system sends it) opens the quit confirmation, Cancel keeps the Round
# running; Alt+F4 asks again and "Quit" logs the Round and exits 0.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA"
drive wait-window 20000 expect-foreground 5000
press space
drive expect-state 1 3000 post-syscommand 0xF060 expect-field confirm_kind 2 3000
shot quit-confirmation
click confirm-cancel
drive expect-field confirm_kind 0 2000 expect-state 1 1000 expect-field-min counted_now_ms 1100 5000

press alt+F4
drive expect-field confirm_kind 2 3000 expect-state 1 1000
[ "$(wc -l <"$FOLDER/rounds.csv")" = 1 ] || fail "a Round was logged before quitting"
click confirm-ok
expect_exit "$APP_PID" 10 0
expect_last_round "$FOLDER" 1-5 0 1
finish
