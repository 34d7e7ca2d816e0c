#!/usr/bin/env bash
# A Round that starts in the same second as a Round logged before it (the
# clock was set back, or the hour repeated when daylight saving ended) is
# another Round: finished, it is written beside the earlier one.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA"
drive wait-window 20000 expect-foreground 5000 expect-state 0 1000

press space
drive expect-state 1 3000 expect-field-min counted_now_ms 1200 5000
expect_file_has "$FOLDER/round-checkpoint.csv" '^[0-9]{4}-' 5
start="$(sed -n 2p "$FOLDER/round-checkpoint.csv" | cut -d, -f1)"
# The earlier Round of that start second, ended long before this one will.
earlier="$start,${start:0:11}23:59:59,300,0"
printf '%s\n' "$earlier" >>"$FOLDER/rounds.csv"

click finish
drive expect-state 0 3000
expect_file_has "$FOLDER/rounds.csv" "^$start,.*,0\$" 5
wait_until 5 bash -c "[ \"\$(wc -l <'$FOLDER/rounds.csv')\" = 3 ]" || fail "rounds.csv: $(cat "$FOLDER/rounds.csv")"
[ "$(sed -n 2p "$FOLDER/rounds.csv")" = "$earlier" ] || fail "the earlier Round changed: $(cat "$FOLDER/rounds.csv")"
expect_last_round "$FOLDER" 1-4 0 1
[ "$(tail -n 1 "$FOLDER/rounds.csv" | cut -d, -f1)" = "$start" ] || fail "not the same start: $(cat "$FOLDER/rounds.csv")"

drive post-close
expect_exit "$APP_PID" 10 0
finish
