#!/usr/bin/env bash
# The notification-area icon under Wine's own tray window: present while
# the app runs, its picture changing when a Round starts; a click brings a
# minimized window back and minimizes it when it is in front; its menu
# starts and finishes a Round (rounds.csv checked) and its Quit asks while
# a Round runs. The icon goes when the app quits, through --quit and at a
# session end. The thumbnail buttons' clicks start and finish a Round.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA"
drive wait-window 20000 expect-field tray_added 1 5000 expect-tray-shown 1 5000
# Away from the tray window, which Wine puts at the top left as well.
drive place-window 400 300 0 0
POINT="$(drive print-tray-icon-point)"
click_tray() { xdotool mousemove ${POINT% *} ${POINT#* } click "$1"; }

drive post-syscommand 0xF020 expect-iconic 1 3000
click_tray 1
drive expect-iconic 0 3000 expect-foreground 3000
click_tray 1
drive expect-iconic 1 3000
click_tray 1
drive expect-iconic 0 3000 expect-foreground 3000

IDLE_KEY="$(drive print-field tray_picture_key)"
# The menu opens under the pointer and takes the keys: S is Start Round.
click_tray 3
xdotool key --delay 40 s
drive expect-state 1 3000
wait_until 5 test "$(drive print-field tray_picture_key)" != "$IDLE_KEY" || fail "the picture did not change"
drive expect-field-min counted_now_ms 1100 5000
click_tray 3
xdotool key --delay 40 f
drive expect-state 0 3000
expect_last_round "$FOLDER" 1-10 0 1

click_tray 3
xdotool key --delay 40 s
drive expect-state 1 3000
click_tray 3
xdotool key --delay 40 q
drive expect-field confirm_kind 2 3000 expect-state 1 1000
click confirm-ok
expect_exit "$APP_PID" 10 0
expect_last_round "$FOLDER" 0-10 0 1
drive expect-tray-shown 0 5000

start_app --data-dir "$DATA"
drive wait-window 20000 expect-tray-shown 1 5000
# The thumbnail buttons' clicks, as the taskbar sends them (Wine shows no
# thumbnails): THBN_CLICKED with the toggle's and the finish's command.
ROUNDS_BEFORE="$(wc -l <"$FOLDER/rounds.csv")"
drive post-message 0x0111 0x18000065 0 expect-state 1 3000 expect-field-min counted_now_ms 1100 5000
drive post-message 0x0111 0x18000066 0 expect-state 0 3000
[ "$(wc -l <"$FOLDER/rounds.csv")" = $((ROUNDS_BEFORE + 1)) ] || fail "the finish button logged no Round"
expect_quorimo 0 --quit --data-dir "$DATA"
expect_exit "$APP_PID" 10 0
drive expect-tray-shown 0 5000

# A log-off: the system ends the process after WM_ENDSESSION, which the
# scenario does itself once the icon is gone.
start_app --data-dir "$DATA"
drive wait-window 20000 expect-tray-shown 1 5000
drive send-message 0x0016 1 0 expect-tray-shown 0 5000 kill-app
finish
