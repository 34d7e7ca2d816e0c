#!/usr/bin/env bash
# The global shortcut Ctrl+Alt+P, typed on the X display into the window of
# another program, turns reminders off and on again with a short
# "Reminders off" / "Reminders on" notice and saves the choice; the notice
# goes away by itself.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA"
drive wait-window 20000 expect-field remind 1 1000 expect-field hotkey_failed 0 2000

# Keys follow the pointer onto that window (no window manager).
drive show-other-window 700 150 60000 &
other=$!
drive expect-other-in-front 5000
xdotool mousemove 860 250
xdotool key ctrl+alt+p
drive expect-popup "Reminders off" 3000 expect-field remind 0 1000
shot reminders-off
popup="$(drive print-popup)"
[ "$popup" = "visible 300x82 Reminders off|You won't be reminded to start a Round.||" ] || fail "popup: $popup"
expect_file_has "$FOLDER/settings.ini" '^remind=0$' 5
drive expect-popup-hidden 6000

xdotool key ctrl+alt+p
drive expect-popup "Reminders on" 3000 expect-field remind 1 1000
expect_file_has "$FOLDER/settings.ini" '^remind=1$' 5
kill "$other" 2>/dev/null || true
drive post-command 103
expect_exit "$APP_PID" 10 0
finish
