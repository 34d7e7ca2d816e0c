#!/usr/bin/env bash
# rounds.csv held open the way a spreadsheet holds it (read and write
# access, others may only read) while a Round ends: the Round is pending,
# the title and a notice say so, the Stats tab counts it (reading through
# the lock), rounds.csv keeps its bytes and the pending file holds the row.
# Once the lock is released the retry writes the row, exactly once, and
# says so; quitting adds nothing. Retries come every 3 s here, every 30 s
# for the user.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
mkdir -p "$FOLDER"
printf '%s\n' 'start,end,seconds,project_id' '2024-03-01T09:00:00,2024-03-01T09:30:00,1800,0' >"$FOLDER/rounds.csv"
cp "$FOLDER/rounds.csv" "$E2E_WORK/rounds-before.csv"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA" --round-seconds 3 --retry-seconds 3
drive wait-window 20000 expect-field round_length_ms 3000 1000

"$WINE_RUN" --prefix="$E2E_PREFIX" "$E2E_DRIVER" --dir "$DATA" hold-file "$(win_path "$FOLDER/rounds.csv")" \
    "$(win_path "$E2E_WORK/held")" "$(win_path "$E2E_WORK/release")" 90000 >>"$E2E_WORK/holder.log" 2>&1 &
HOLDER_PID=$!
wait_until 20 test -e "$E2E_WORK/held" || fail "the holder did not open rounds.csv"

drive post-command 101 expect-state 1 3000 expect-state 3 8000
drive expect-field pending_count 1 3000 expect-field pending_reason 1 1000
drive expect-title-contains "1 Round not saved" 2000 expect-popup "Round not saved" 3000
shot pending
cmp -s "$FOLDER/rounds.csv" "$E2E_WORK/rounds-before.csv" || fail "rounds.csv changed under the lock: $(cat "$FOLDER/rounds.csv")"
grep -qE '^[0-9T:-]+,[0-9T:-]+,3,0$' "$FOLDER/pending-rounds.csv" || fail "pending file: $(cat "$FOLDER/pending-rounds.csv")"

# "All time" in the Stats tab: the 30 min on file and the pending 3 s.
click tab 1
drive expect-field tab 1 2000
click period
drive expect-field list_open 1 2000
wheel_down_at_control 2 list-row 1 6 2
drive expect-field list_scroll 2 2000
click list-row 1 6 5
drive expect-field stats_period 7 2000 expect-field stats_total_seconds 1803 2000
shot stats-under-lock

touch "$E2E_WORK/release"
wait_until 10 process_gone "$HOLDER_PID" || fail "the holder did not let go"
# The next retry comes at most a period after the last try.
drive expect-field pending_count 0 5000 expect-popup "Rounds saved" 3000
[ "$(grep -c ',3,0$' "$FOLDER/rounds.csv")" = 1 ] || fail "rounds.csv after the release: $(cat "$FOLDER/rounds.csv")"
[ ! -e "$FOLDER/pending-rounds.csv" ] || fail "the pending file is still there"
drive expect-field stats_total_seconds 1803 2000
title="$(drive print-title)"
[[ "$title" != *"not saved"* ]] || fail "title after saving: $title"

drive post-command 103
expect_exit "$APP_PID" 10 0
[ "$(wc -l <"$FOLDER/rounds.csv")" = 3 ] || fail "rounds.csv after quitting: $(cat "$FOLDER/rounds.csv")"
expect_last_round "$FOLDER" 3-3 0 0
finish
