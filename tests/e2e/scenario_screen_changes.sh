#!/usr/bin/env bash
# Screens that change under the app: after a display change the window that
# fell off the screen is back in the work area; after a work-area change a
# shown popup is placed again; the window never grows past the work area;
# a change of the clock sets the title again.
source "$(dirname "$0")/e2e_lib.sh"
begin

SETTING_CHANGE=0x1A
WORK_AREA=0x2F
DISPLAY_CHANGE=0x7E
TIME_CHANGE=0x1E
FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA" --round-seconds 2
drive wait-window 20000 expect-on-screen 3000

drive place-window -3000 -2000 300 320 post-message $DISPLAY_CHANGE 24 0 expect-on-screen 3000
log "display change: the window is back"

drive place-window 0 0 5000 5000 expect-on-screen 3000
log "the window stays within the work area"

drive set-title stale post-message $TIME_CHANGE 0 0 expect-title-contains Quorimo 3000
log "time change: the title is set again"

drive post-command 101 expect-popup "Time's up!" 8000
drive place-popup -2000 -2000 200 100 send-message $SETTING_CHANGE $WORK_AREA 0 expect-popup-on-screen 3000
log "work-area change: the popup is placed again"

drive post-command 103
expect_exit "$APP_PID" 10 0
finish
