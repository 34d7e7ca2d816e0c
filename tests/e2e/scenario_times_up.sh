#!/usr/bin/env bash
# A Round that reaches its length (--round-seconds) is logged at its full
# length with the true end, sets state 3 and shows "Time's up!"; the
# popup's "Stop" (a real click) turns it into the next-Round reminder.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA" --round-seconds 2
drive wait-window 20000 expect-field round_length_ms 2000 1000
click start
drive expect-state 1 3000 expect-state 3 6000 expect-popup "Time's up!" 2000
shot times-up
popup="$(drive print-popup)"
[[ "$popup" == "visible 300x138 Time's up!|2 sec on No project. "*"|Continue|Stop" ]] || fail "popup: $popup"
[ "$(wc -l <"$FOLDER/rounds.csv")" = 2 ] || fail "rounds.csv: $(cat "$FOLDER/rounds.csv")"
expect_last_round "$FOLDER" 2-2 0 0

click_popup_button 2
drive expect-popup-hidden 3000 expect-field notice_kind 3 2000 expect-state 3 1000
drive post-command 103
expect_exit "$APP_PID" 10 0
finish
