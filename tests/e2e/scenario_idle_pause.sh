#!/usr/bin/env bash
# With --idle-seconds, a running Round without mouse or keyboard input
# pauses by itself and asks "Still there?"; "Continue" in the popup
# resumes it and the idle time is not counted.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA" --idle-seconds 2
drive wait-window 20000 post-command 101 expect-state 1 3000
drive expect-state 2 8000 expect-popup "Still there?" 2000 expect-field system_paused 0 1000
shot still-there
popup="$(drive print-popup)"
[[ "$popup" == *"|Continue|Keep paused" ]] || fail "popup: $popup"
paused_ms="$(drive print-field counted_now_ms)"
[ "$paused_ms" -lt 2500 ] || fail "$paused_ms ms counted: the idle time was counted"

click_popup_button 1
drive expect-state 1 3000 expect-popup-hidden 2000
drive post-command 103
expect_exit "$APP_PID" 10 0
finish
