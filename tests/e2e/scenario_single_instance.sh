#!/usr/bin/env bash
# One app per data folder: a second start for the same folder brings the
# first (minimized) window forward and exits 0; a start for another folder
# runs beside it (the folder's spellings: scenario_folder_spellings).
source "$(dirname "$0")/e2e_lib.sh"
begin

DATA="$(win_path "$E2E_WORK/first")"
OTHER="$(win_path "$E2E_WORK/second")"
start_app --data-dir "$DATA"
first=$APP_PID
drive wait-window 20000 post-syscommand 0xF020 expect-iconic 1 3000

start_app --data-dir "$DATA"
expect_exit "$APP_PID" 15 0
drive expect-iconic 0 3000 expect-foreground 3000

start_app --data-dir "$OTHER"
second=$APP_PID
drive_dir "$OTHER" wait-window 20000 expect-state 0 1000
drive expect-state 0 1000  # the first one is still there
[ -d "$E2E_WORK/second" ] || fail "the second data folder was not made"

drive post-command 103
drive_dir "$OTHER" post-command 103
expect_exit "$first" 10 0
expect_exit "$second" 10 0
finish
