#!/usr/bin/env bash
# The app killed (no message, no clean-up) with a Round running for over a
# checkpoint period (5 s here, a minute for the user): the checkpoint it
# left holds at least the first period, and the next start logs that Round
# up to the checkpoint, removes the checkpoint and says so.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA" --round-seconds 600 --checkpoint-seconds 5
drive wait-window 20000 post-command 101 expect-state 1 3000
grep -q ',0,0,600$' "$FOLDER/round-checkpoint.csv" || fail "no checkpoint at the start: $(cat "$FOLDER/round-checkpoint.csv")"
# The period's checkpoint comes with the first wake-up after 5 s counted.
drive expect-field-min counted_now_ms 7000 20000
checkpoint_after_a_period() { grep -qE ',([5-9]|[1-9][0-9]),0,600$' "$FOLDER/round-checkpoint.csv"; }
wait_until 5 checkpoint_after_a_period || fail "checkpoint after a period: $(cat "$FOLDER/round-checkpoint.csv")"
drive kill-app
wait_until 10 process_gone "$APP_PID" || fail "the killed app's process is still there"
[ "$(wc -l <"$FOLDER/rounds.csv")" = 1 ] || fail "rounds.csv before the restart: $(cat "$FOLDER/rounds.csv")"
checkpoint="$(tail -n 1 "$FOLDER/round-checkpoint.csv")"

start_app --data-dir "$DATA"
drive wait-window 20000 expect-popup "Round recovered" 5000
popup="$(drive print-popup)"
IFS=, read -r _ _ checkpoint_seconds _ <<<"$checkpoint"
[[ "$popup" == *"|Recovered a $checkpoint_seconds-second Round from the last session.|"* ]] || fail "popup: $popup"
[ ! -e "$FOLDER/round-checkpoint.csv" ] || fail "the checkpoint is still there"
[ "$(wc -l <"$FOLDER/rounds.csv")" = 2 ] || fail "rounds.csv after the restart: $(cat "$FOLDER/rounds.csv")"
# The row: the checkpoint's start, its time and its counted seconds.
IFS=, read -r start taken seconds project _ <<<"$checkpoint"
[ "$(tail -n 1 "$FOLDER/rounds.csv")" = "$start,$taken,$seconds,$project" ] ||
    fail "recovered row $(tail -n 1 "$FOLDER/rounds.csv") for checkpoint $checkpoint"
shot recovered

drive post-command 103
expect_exit "$APP_PID" 10 0
[ "$(wc -l <"$FOLDER/rounds.csv")" = 2 ] || fail "rounds.csv after quitting: $(cat "$FOLDER/rounds.csv")"
finish
