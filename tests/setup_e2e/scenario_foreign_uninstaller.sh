#!/usr/bin/env bash
# A folder whose uninstall.exe is another program's (a program without
# Quorimo's version information, or no program at all): an install there
# ends with 4 before it writes anything, and the uninstall of a copy whose
# uninstall.exe was replaced so removes the app but leaves that file.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

FOLDER="$E2E_WORK/Tools"
DIR="$(win_path "$FOLDER")"
mkdir -p "$FOLDER"
printf 'keep me\n' >"$FOLDER/notes.txt"
for foreign in "$SETUP_PROBE" /dev/null; do
    cp "$foreign" "$FOLDER/uninstall.exe"
    before="$(snapshot "$FOLDER")"
    run_setup 4 /S --dir "$DIR"
    expect_equal "$(snapshot "$FOLDER")" "$before" "the folder after a refused install"
    same_bytes "$FOLDER/uninstall.exe" "$foreign"
    expect_equal "$(probe uninstall-entry)" absent "uninstall entry of a refused install"
    expect_equal "$(probe link programs)" absent "shortcut of a refused install"
done
log "an install next to another program's uninstall.exe was refused"

OWN="$E2E_WORK/Quorimo"
run_setup 0 /S --dir "$(win_path "$OWN")"
cp "$SETUP_PROBE" "$OWN/uninstall.exe"
run_setup 0 /S --uninstall --dir "$(win_path "$OWN")"
expect_equal "$(ls -A "$OWN")" uninstall.exe "the folder after the uninstall"
same_bytes "$OWN/uninstall.exe" "$SETUP_PROBE"
finish
