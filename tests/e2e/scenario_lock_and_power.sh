#!/usr/bin/env bash
# Session and power notifications, posted as the system sends them: a lock
# pauses a running Round (also while minimized with Esc), and the unlock
# brings the window forward with the Round still paused; suspend pauses
# too and resume does not resume.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA"
drive wait-window 20000 expect-foreground 5000
press space
drive expect-state 1 3000 expect-field-min counted_now_ms 1100 5000
press Escape
drive expect-iconic 1 3000 expect-field window_visible 0 2000
drive post-session 7 expect-state 2 3000 expect-field session_locked 1 1000
drive post-session 8 expect-iconic 0 3000 expect-foreground 3000 expect-field session_locked 0 1000
drive expect-state 2 500 expect-field system_paused 0 1000 expect-field window_visible 1 1000
shot paused-after-unlock

press space
drive expect-state 1 3000 post-power 4 expect-state 2 3000 expect-field system_paused 1 1000
drive post-power 18 expect-field system_paused 0 3000 expect-state 2 500
drive post-command 103
expect_exit "$APP_PID" 10 0
expect_last_round "$FOLDER" 1-10 0 30
finish
