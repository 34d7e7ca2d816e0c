#!/usr/bin/env bash
# An install folder given in device form ("\\?\Z:\...", "\\.\Z:\...") is
# used in its ordinary form: the uninstall entry, the shortcut and the Run
# value hold no prefix, and an install over the running app finds it (the
# system reports its image without the prefix), closes it with its Round
# logged and replaces it. A device path that names no folder installs
# nothing.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

FOLDER="$E2E_WORK/qs/dev"
DIR="$(win_path "$FOLDER")"
run_setup 0 /S --dir "\\\\?\\$DIR" --startup
same_bytes "$FOLDER/quorimo.exe" "$QUORIMO_EXE"
expect_equal "$(uninstall_entry)" "$(expected_uninstall_entry "$DIR")" "uninstall entry"
expect_equal "$(probe link programs)" "$(expected_link "$DIR")" "Start-menu shortcut"
expect_equal "$(probe run-value)" "\"$DIR\\quorimo.exe\" --minimized" "Run value"

DATA_FOLDER="$E2E_WORK/data"
start_round_in_installed_app "$FOLDER" "$DATA_FOLDER"
run_setup 0 /S --dir "\\\\?\\$DIR"
expect_exit "$APP_PID" 10 0
expect_last_round "$DATA_FOLDER" 1-10 0 1
log "upgrade over the running app checked"

run_setup 0 /S --uninstall --dir "\\\\.\\$DIR"
[ ! -e "$FOLDER" ] || fail "the install folder is still there: $(ls "$FOLDER")"
expect_equal "$(probe uninstall-entry)" absent "uninstall entry"
expect_equal "$(probe run-value)" absent "Run value"

before="$(snapshot "$E2E_WORK")"
run_setup 1 /S --dir '\\.\PhysicalDrive0'
run_setup 1 /S --dir "\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\qs"
expect_equal "$(snapshot "$E2E_WORK")" "$before" "work folder after the refused device paths"
expect_equal "$(probe uninstall-entry)" absent "uninstall entry"
finish
