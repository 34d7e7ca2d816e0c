#!/usr/bin/env bash
# The Stats tab through clicks: the period list scrolled with the wheel to
# "All time", a project expanded, one of its Rounds moved to another
# project through the reassign list; rounds.csv changes in that row only.
# A row saved with a blank for the T counts, a damaged line is told of below
# the total and kept. Ctrl+Tab goes on to History, Options and back to Timer.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
mkdir -p "$FOLDER"
printf 'id,name,deleted\n1,Alpha,0\n2,Beta,0\n' >"$FOLDER/projects.csv"
printf '%s\n' 'start,end,seconds,project_id' \
    '2024-03-01T09:00:00,2024-03-01T09:30:00,1800,1' \
    '2024-03-02T09:00:00,2024-03-02T09:20:00,1200,1' \
    '2024-03-03T10:00:00,2024-03-03T10:10:00,600,2' \
    '2024-03-04 10:00:00,2024-03-04 10:15:00,900,2' \
    '2024-03-05T10:00:00,2024-03-05T10:1' >"$FOLDER/rounds.csv"
cp "$FOLDER/rounds.csv" "$E2E_WORK/rounds-before.csv"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA"
drive wait-window 20000 expect-foreground 5000

click tab 1
drive expect-field tab 1 2000 expect-field stats_row_count 0 1000
click period
drive expect-field list_open 1 2000 expect-field list_kind 1 1000
wheel_down_at_control 2 list-row 1 6 2
drive expect-field list_scroll 2 2000
shot period-list
click list-row 1 6 5
drive expect-field stats_period 7 2000 expect-field list_open 0 1000 expect-field stats_row_count 2 1000
drive expect-field stats_unreadable_lines 1 1000
shot all-time

# Alpha (50 min) is the first line; its Rounds follow it, newest first.
click stats-name 0
drive expect-field stats_round_row_count 2 2000
shot stats-expanded
click stats-name 1
drive expect-field list_open 1 2000 expect-field list_kind 4 1000
shot reassign-list
# "No project", "Alpha", "Beta".
click list-row 4 3 2
drive expect-field list_open 0 2000
expected="$(sed 's/^2024-03-02T09:00:00,2024-03-02T09:20:00,1200,1$/2024-03-02T09:00:00,2024-03-02T09:20:00,1200,2/' \
    "$E2E_WORK/rounds-before.csv")"
wait_until 5 eval '[ "$(cat "$FOLDER/rounds.csv")" = "$expected" ]' ||
    fail "rounds.csv after the move: $(diff "$E2E_WORK/rounds-before.csv" "$FOLDER/rounds.csv")"
shot stats-after-move

# Ctrl+C puts the table on the clipboard as a spreadsheet pastes it, the
# moved Round now under Beta, whose Rounds the move listed.
press ctrl+c
expected_table="$(printf '%s\t%s\t%s\t%s\r\n' \
    'All time' '' '' '' 'Project' 'Start' 'End' 'Time' 'Beta' '' '' '0:45:00' \
    'Beta' '2024-03-04 10:00:00' '2024-03-04 10:15:00' '0:15:00' \
    'Beta' '2024-03-03 10:00:00' '2024-03-03 10:10:00' '0:10:00' \
    'Beta' '2024-03-02 09:00:00' '2024-03-02 09:20:00' '0:20:00' 'Alpha' '' '' '0:30:00' \
    'Alpha' '2024-03-01 09:00:00' '2024-03-01 09:30:00' '0:30:00' 'Total' '' '' '1:15:00' |
    sed 's/^All time\t\t\t\r$/All time\r/')"
wait_until 5 eval '[ "$(drive print-clipboard)" = "$expected_table" ]' ||
    fail "clipboard: $(drive print-clipboard | od -c | head -20)"

press ctrl+Tab
drive expect-field tab 2 2000
press ctrl+Tab
drive expect-field tab 3 2000
shot options
press ctrl+Tab
drive expect-field tab 0 2000
drive post-command 103
expect_exit "$APP_PID" 10 0
finish
