#!/usr/bin/env bash
# The installer's quit command (103) while a Round runs logs the counted
# seconds, writes settings.ini with the window's position and exits 0
# without asking.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA"
drive wait-window 20000 post-command 101 expect-state 1 3000 expect-field-min counted_now_ms 1200 5000
[ ! -e "$FOLDER/settings.ini" ] || fail "settings.ini written before quitting"
code="$(drive post-command 103 wait-exit 10000)"
[ "$code" = 0 ] || fail "exit code $code"
expect_exit "$APP_PID" 10 0
expect_last_round "$FOLDER" 1-3 0 1
for line in minutes=30 remind=1 remind_key=848 project=0 x=0 y=0; do
    grep -qx "$line" "$FOLDER/settings.ini" || fail "settings.ini has no $line: $(cat "$FOLDER/settings.ini")"
done
finish
