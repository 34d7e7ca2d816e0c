#!/usr/bin/env bash
# Install and data folders whose names hold blanks, &, %TEMP% and a
# %VARIABLE% that is defined, ^, !, parentheses and non-ASCII letters (in
# the install folder only ones of Wine's ANSI code page, in which its shell
# links keep their target; the data folder has CJK letters too): the
# install writes there and nowhere else, and the uninstall run from the
# installed uninstall.exe with --delete-data removes exactly what the
# install wrote and the app's data files, nothing that an expanded or
# split path would name. Snapshots of the whole folder before and after
# show it.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

ROOT="$E2E_WORK/root"
VICTIM="$ROOT/victim"
# Defined for the Windows programs: an interpreter would turn %QTRAP% into it.
export QTRAP="$(win_path "$VICTIM")"
FOLDER="$ROOT/Quorimo & 100%TEMP% (x) ^!QTRAP! %QTRAP% Grüße"
DATA_FOLDER="$ROOT/data %QTRAP% & ^(ü日本)!"
mkdir -p "$VICTIM/Quorimo" "$DATA_FOLDER" "$ROOT/Quorimo " "$ROOT/data"
for file in "$VICTIM/uninstall.exe" "$VICTIM/notes.txt" "$VICTIM/Quorimo/rounds.csv" "$ROOT/Quorimo /uninstall.exe" \
    "$ROOT/data/rounds.csv" "$DATA_FOLDER/notes (mine).txt"; do
    printf 'keep me\n' >"$file"
done
for name in rounds.csv projects.csv settings.ini settings.ini.tmp; do
    printf 'app data\n' >"$DATA_FOLDER/$name"
done
TEMP_FOLDER="$(temp_folder)"
temp_before="$(snapshot "$TEMP_FOLDER")"
before="$(snapshot "$ROOT")"

DIR="$(win_path "$FOLDER")"
run_setup 0 /S --dir "$DIR" --startup
same_bytes "$FOLDER/quorimo.exe" "$QUORIMO_EXE"
same_bytes "$FOLDER/uninstall.exe" "$SETUP_EXE"
expect_equal "$(probe link programs)" "$(expected_link "$DIR")" "Start-menu shortcut"
expect_equal "$(probe run-value)" "\"$DIR\\quorimo.exe\" --minimized" "Run value"
expect_equal "$(uninstall_entry)" "$(expected_uninstall_entry "$DIR")" "uninstall entry"
installed="$(snapshot "$ROOT")"
expect_equal "$(comm -13 <(printf '%s\n' "$before") <(printf '%s\n' "$installed"))" \
    "$(printf '%s\n' "$(basename "$FOLDER")|d" "$(basename "$FOLDER")/quorimo.exe|f|$(stat -c %s "$QUORIMO_EXE")" \
        "$(basename "$FOLDER")/uninstall.exe|f|$(stat -c %s "$SETUP_EXE")" | LC_ALL=C sort)" "what the install added"
log "install checked"

expect_code 0 "$FOLDER/uninstall.exe" /S --delete-data --data-dir "$(win_path "$DATA_FOLDER")"
folder_gone() { [ ! -e "$FOLDER" ]; }
wait_until 10 folder_gone || fail "the install folder is still there: $(ls -A "$FOLDER")"
temp_back() { [ "$(snapshot "$TEMP_FOLDER")" = "$temp_before" ]; }
wait_until 10 temp_back || fail "the temporary folder holds: $(snapshot "$TEMP_FOLDER")"
expected_after="$(printf '%s\n' "$before" | grep -vE '^data %QTRAP% & \^\(ü日本\)!/(rounds\.csv|projects\.csv|settings\.ini)')"
expect_equal "$(snapshot "$ROOT")" "$expected_after" "the folder after the uninstall"
expect_equal "$(probe link programs)" absent "Start-menu shortcut"
expect_equal "$(probe run-value)" absent "Run value"
expect_equal "$(probe uninstall-entry)" absent "uninstall entry"
finish
