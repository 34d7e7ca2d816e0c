#!/usr/bin/env bash
# The notice popup as a screen reader reads it (an alert with its texts and
# its buttons, which name their keys) and presses it, and the popup's first
# button reached from the main window's keyboard with Ctrl+1.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/screen_reader_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA" --round-seconds 2
drive wait-window 20000 expect-foreground 5000
reader wait-window 5000 do pushbutton Start
drive expect-state 1 3000 expect-state 3 6000 expect-popup "Time's up!" 2000

dump="$E2E_WORK/popup.txt"
popup_reader wait-window 5000 expect alert "Time's up!" 3000 dump >"$dump"
expect_in_dump "$dump" "^  statictext '2 sec on No project\. "
expect_in_dump "$dump" "^  pushbutton 'Continue' = '' \[\] key=Ctrl\+1 "
expect_in_dump "$dump" "^  pushbutton 'Stop' = '' \[\] key=Ctrl\+2 "
expect_in_dump "$dump" "^  statictext 'Or in the Quorimo window: Ctrl\+1, Ctrl\+2' "
popup_reader expect-at pushbutton Stop check-navigation
shot popup-keys

# "Continue" by the main window's keys (the popup never had the focus):
# the next Round starts.
drive expect-foreground 2000
press ctrl+1
drive expect-state 1 3000 expect-popup-hidden 3000

# At its end, "Stop" by its default action: the next-Round reminder follows.
drive expect-state 3 6000 expect-popup "Time's up!" 2000
popup_reader do pushbutton Stop
drive expect-popup-hidden 3000 expect-field notice_kind 3 2000
drive post-command 103
expect_exit "$APP_PID" 10 0
finish
