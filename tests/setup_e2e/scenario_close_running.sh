#!/usr/bin/env bash
# A silent install over a running installed app with a Round in progress
# asks it to quit (it logs the Round first) and then replaces it, also when
# the install names the folder through a link; a copy of the app elsewhere
# is not counted and keeps running. A silent uninstall closes a running app
# the same way before it removes it.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

FOLDER="$E2E_WORK/Quorimo"
DIR="$(win_path "$FOLDER")"
run_setup 0 /S --dir "$DIR"

start_installed_app() {
    "$WINE_RUN" --prefix="$E2E_PREFIX" "$FOLDER/quorimo.exe" "$@" >>"$E2E_WORK/app.log" 2>&1 &
    APP_PID=$!
    APP_PIDS+=("$APP_PID")
}

DATA_FOLDER="$E2E_WORK/data"
DATA="$(win_path "$DATA_FOLDER")"
start_installed_app --data-dir "$DATA"
installed_pid=$APP_PID
drive wait-window 20000 post-command 101 expect-state 1 3000 expect-field-min counted_now_ms 1200 5000

OTHER_FOLDER="$E2E_WORK/other"
OTHER="$(win_path "$OTHER_FOLDER")"
start_app --data-dir "$OTHER"
other_pid=$APP_PID
drive_dir "$OTHER" wait-window 20000

run_setup 0 /S --dir "$DIR"
expect_exit "$installed_pid" 10 0
expect_last_round "$DATA_FOLDER" 1-10 0 1
same_bytes "$FOLDER/quorimo.exe" "$QUORIMO_EXE"
kill -0 "$other_pid" 2>/dev/null || fail "the copy of the app elsewhere was closed"
drive_dir "$OTHER" expect-state 0 1000
log "install closed the running app"

# Through a link to the install folder, the app started from the folder
# itself is the installed one all the same.
ln -s "$FOLDER" "$E2E_WORK/link"
start_installed_app --data-dir "$DATA"
installed_pid=$APP_PID
drive wait-window 20000 post-command 101 expect-state 1 3000 expect-field-min counted_now_ms 1200 5000
run_setup 0 /S --dir "$(win_path "$E2E_WORK/link")"
expect_exit "$installed_pid" 10 0
expect_last_round "$DATA_FOLDER" 1-10 0 1
log "install through a link closed the running app"

start_installed_app --data-dir "$DATA"
installed_pid=$APP_PID
drive wait-window 20000
run_setup 0 /S --uninstall --dir "$DIR"
expect_exit "$installed_pid" 10 0
[ ! -e "$FOLDER" ] || fail "the install folder is still there: $(ls "$FOLDER")"

drive_dir "$OTHER" post-command 103
expect_exit "$other_pid" 10 0
finish
