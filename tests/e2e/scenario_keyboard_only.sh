#!/usr/bin/env bash
# The app used by keys alone (the pointer only rests on the window, which
# gives it the X keyboard focus; nothing is clicked): Tab to the start
# button, Enter starts and Space pauses the Round; the Options tab's "Pause
# when idle" is switched off and settings.ini follows; a project is chosen
# from the project list with the arrows and another one made by typing its
# name; the grip's Up key scales the UI; the Round is logged under the
# project chosen last.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
mkdir -p "$FOLDER"
printf 'id,name,deleted\n1,Writing,0\n' >"$FOLDER/projects.csv"
start_app --data-dir "$DATA"
drive wait-window 20000 expect-foreground 5000

# Control ids of the layout: Timer tab 1, Stats 2, History 14, Options tab 3, project 6, start 4,
# option row 160 + row ("Pause when idle" is row 1), list row 100 + row.
press Tab
drive expect-field focus_ring 1 2000 expect-field focus_control 1 1000
press Tab Tab Tab Tab Tab Tab
drive expect-field focus_control 4 2000
press Return
drive expect-state 1 3000
shot started-by-enter
drive expect-field-min counted_now_ms 1500 5000
press space
drive expect-state 2 3000

press Tab Tab Tab Tab Tab Tab
drive expect-field focus_control 3 2000
press Return
drive expect-field tab 3 2000
# The paused Round locks "Round length", which then is no tab stop.
press Tab
drive expect-field focus_control 161 2000
shot options-focus
press space
drive expect-field idle 0 2000
expect_file_has "$FOLDER/settings.ini" '^idle=0$' 5

# Back to the Timer tab by the tab strip's arrows, then down to the project.
press shift+Tab
drive expect-field focus_control 3 2000
press Left Left Left
drive expect-field tab 0 2000 expect-field focus_control 1 1000
press Tab Tab Tab Tab
drive expect-field focus_control 6 2000
press Return
drive expect-field list_open 1 2000 expect-field focus_control 100 1000
press Down
drive expect-field focus_control 101 2000
shot project-list-focus
press Return
drive expect-field list_open 0 2000 expect-field current_project_id 1 1000 expect-field focus_control 6 1000
expect_file_has "$FOLDER/settings.ini" '^project=1$' 5

# A new project by keys: "+ New project" is the list's last entry; the name
# is typed into the inline edit and Enter commits it.
press Return
drive expect-field list_open 1 2000 expect-field focus_control 101 1000
press End Return
drive expect-field edit_kind 1 2000
type_text "Reading"
press Return
drive expect-field edit_kind 0 2000 expect-field current_project_id 2 1000
expect_file_has "$FOLDER/projects.csv" '^2,Reading,0$' 5

# The corner grip, last in the tab order: Up makes the UI larger. The
# first Tab after the edit shows the focus back on the project selector.
press Tab
drive expect-field focus_control 6 2000
press Tab Tab Tab Tab
drive expect-field focus_control 13 2000
press Up
expect_file_has "$FOLDER/settings.ini" '^scale=1\.100$' 5
client_is() { [ "$(drive print-client)" = "$1" ]; }
wait_until 5 client_is "296 309 $DPI" || fail "client area $(drive print-client) after Up on the grip"

# The paused Round is logged under the project chosen last on quit.
drive post-command 103
expect_exit "$APP_PID" 10 0
expect_file_has "$FOLDER/rounds.csv" ",[1-9][0-9]*,2$" 5
finish
