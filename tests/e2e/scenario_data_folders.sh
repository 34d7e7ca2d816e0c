#!/usr/bin/env bash
# A --data-dir of missing nested folders (with a trailing backslash) is
# made with its parents and used; a --data-dir that cannot be a folder
# (the path is a file) leaves the app working without any file.
source "$(dirname "$0")/e2e_lib.sh"
begin

NESTED="$E2E_WORK/missing/nested/data"
DATA="$(win_path "$NESTED")\\"
start_app --data-dir "$DATA"
nested_pid=$APP_PID
drive wait-window 20000 expect-field has_data_dir 1 1000
[ "$(cat "$NESTED/rounds.csv")" = "start,end,seconds,project_id" ] || fail "rounds.csv header"
[ "$(cat "$NESTED/projects.csv")" = "id,name,deleted" ] || fail "projects.csv header"

BLOCKED="$E2E_WORK/blocked"
printf 'not a folder\n' >"$BLOCKED"
DATA="$(win_path "$BLOCKED")"
start_app --data-dir "$DATA"
blocked_pid=$APP_PID
drive wait-window 20000 expect-field has_data_dir 0 1000
drive post-command 101 expect-state 1 3000 expect-field-min counted_now_ms 1100 5000
drive post-command 102 expect-state 0 3000 post-command 103
expect_exit "$blocked_pid" 10 0
[ "$(cat "$BLOCKED")" = "not a folder" ] || fail "the file in the way was changed"
[ "$(ls "$E2E_WORK")" = "$(printf 'app.log\nblocked\ndisplay\nmissing\nxvfb.log')" ] || fail "files appeared: $(ls "$E2E_WORK")"

DATA="$(win_path "$NESTED")\\"
drive post-command 103
expect_exit "$nested_pid" 10 0
[ -f "$NESTED/settings.ini" ] || fail "no settings.ini in the nested folder"
finish
