#!/usr/bin/env bash
# Quiet hours (a full-screen program, a presentation), told by
# the shell through the app build with a fake shell: a notice due then
# waits, without popup, and the window says so; once they end the notice
# shows. A refused foreground (Windows refuses a background process)
# flashes the taskbar button instead; a granted one brings the window to the
# front. The quiet time after a new sign-in lets Time's up through.
source "$(dirname "$0")/e2e_lib.sh"
: "${FAKE_SHELL_EXE:?}"
QUORIMO_EXE="$FAKE_SHELL_EXE"
begin

CONTROL="$E2E_WORK/shell"
export QUORIMO_FAKE_SHELL="$(win_path "$CONTROL")"
FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
printf 'quiet 1\n' >"$CONTROL"
start_app --data-dir "$DATA" --round-seconds 2
drive wait-window 20000 post-command 101 expect-field notice_kind 1 8000 expect-field notice_waiting 1 3000
drive expect-popup-hidden 500
shot waiting
log "a notice in quiet hours waits"

printf 'quiet 0\n' >"$CONTROL"
drive expect-popup "Time's up!" 8000 expect-field notice_waiting 0 1000
log "quiet hours over: the notice shows"

refused() { file_has "$CONTROL.log" '^foreground refused$' && file_has "$CONTROL.log" '^flash until-foreground$'; }
printf 'foreground 0\n' >"$CONTROL"
drive post-command 101 expect-state 1 3000 post-session 7 expect-state 2 3000 post-session 8
wait_until 5 refused || fail "a refused foreground did not flash: $(cat "$CONTROL.log")"
log "a refused foreground flashes the taskbar button"

printf 'foreground 1\n' >"$CONTROL"
rm -f "$CONTROL.log"
drive post-command 101 expect-state 1 3000 post-session 7 expect-state 2 3000 post-session 8 expect-foreground 3000
expect_file_has "$CONTROL.log" '^foreground granted$' 3
file_has "$CONTROL.log" 'until-foreground' && fail "a granted foreground flashed: $(cat "$CONTROL.log")"

# The quiet time after a new sign-in holds what the app raises on its own,
# never the "Time's up!" of a Round the user started.
printf 'quiet 2\n' >"$CONTROL"
drive post-command 101 expect-field notice_kind 1 8000 expect-popup "Time's up!" 3000 expect-field notice_waiting 0 500
log "in the quiet time Time's up shows"

drive post-command 103
expect_exit "$APP_PID" 10 0
finish
