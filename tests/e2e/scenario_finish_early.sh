#!/usr/bin/env bash
# A Round started with Space and finished early with the finish button logs
# one row with its counted seconds, No project, and the true start and end.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA"
drive wait-window 20000 expect-foreground 5000 expect-state 0 1000
shot timer-idle

press space
drive expect-state 1 3000 expect-title-contains "No project" 2000 expect-field-min counted_now_ms 2200 5000
shot timer-running
click finish
drive expect-state 0 3000 expect-title-contains Quorimo 2000
expect_file_has "$FOLDER/rounds.csv" ',0$' 5
[ "$(wc -l <"$FOLDER/rounds.csv")" = 2 ] || fail "rounds.csv: $(cat "$FOLDER/rounds.csv")"
expect_last_round "$FOLDER" 2-4 0 1
head -n 1 "$FOLDER/rounds.csv" | grep -qx 'start,end,seconds,project_id' || fail "rounds.csv header"

drive post-close
expect_exit "$APP_PID" 10 0
finish
