#!/usr/bin/env bash
# An install without --dir goes to the default folder; the installed
# uninstall.exe, started with /S alone, uninstalls the folder it lies in,
# and a moment after it ended its own file, the folder and the copy it left
# in the temporary folder are gone too.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

TEMP_FOLDER="$(temp_folder)"
temp_before="$(snapshot "$TEMP_FOLDER")"
run_setup 0 /S
folders=("$E2E_PREFIX"/drive_c/users/*/AppData/Local/Programs/Quorimo)
FOLDER="${folders[0]}"
[ ${#folders[@]} = 1 ] && [ -f "$FOLDER/quorimo.exe" ] || fail "no install in the default folder: ${folders[*]}"
same_bytes "$FOLDER/uninstall.exe" "$SETUP_EXE"
[[ "$(probe link programs)" == *'\AppData\Local\Programs\Quorimo\quorimo.exe|'* ]] || fail "Start-menu shortcut"

expect_code 0 "$FOLDER/uninstall.exe" /S
expect_equal "$(probe link programs)" absent "Start-menu shortcut"
expect_equal "$(probe uninstall-entry)" absent "uninstall entry"
folder_gone() { [ ! -e "$FOLDER" ]; }
wait_until 10 folder_gone || fail "the install folder is still there: $(ls -A "$FOLDER")"
temp_back() { [ "$(snapshot "$TEMP_FOLDER")" = "$temp_before" ]; }
wait_until 10 temp_back || fail "the temporary folder holds: $(snapshot "$TEMP_FOLDER")"
finish
