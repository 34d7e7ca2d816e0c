#!/usr/bin/env bash
# Projects made through "+ New project" by typing into the inline edit, one
# of them then selected from the project list, and a Round (Space, then R)
# logged under it. Esc closes an open list without minimizing.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA"
drive wait-window 20000 expect-foreground 5000

# The list holds "No project" and "+ New project".
click project
drive expect-field list_open 1 2000 expect-field list_kind 0 1000
shot project-list
click list-row 0 2 1
drive expect-field edit_kind 1 2000
type_text "Writing"
shot new-project-edit
press Return
drive expect-field edit_kind 0 2000 expect-field current_project_id 1 1000 expect-field list_open 0 1000
expect_file_has "$FOLDER/projects.csv" '^1,Writing,0$' 5

# "No project", "Writing", "+ New project".
click project
click list-row 0 3 2
drive expect-field edit_kind 1 2000
type_text "Reading"
press Return
drive expect-field current_project_id 2 2000
expect_file_has "$FOLDER/projects.csv" '^2,Reading,0$' 5

click project
drive expect-field list_open 1 2000
press Escape
drive expect-field list_open 0 2000 expect-iconic 0 500

# Writing is the second of "No project", "Writing", "Reading", "+ New project".
click project
click list-row 0 4 1
drive expect-field current_project_id 1 2000 expect-field list_open 0 1000
expect_file_has "$FOLDER/settings.ini" '^project=1$' 5

press space
drive expect-state 1 3000 expect-title-contains "Writing" 2000 expect-field-min counted_now_ms 1100 5000
press r
drive expect-state 0 3000
expect_last_round "$FOLDER" 1-5 1 1
drive post-command 103
expect_exit "$APP_PID" 10 0
finish
