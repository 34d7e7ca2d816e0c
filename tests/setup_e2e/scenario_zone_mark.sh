#!/usr/bin/env bash
# A downloaded setup carries the Zone.Identifier stream ("Mark of the
# Web"); the uninstaller it writes must not, or Windows warns each time it
# starts. Wine keeps a stream NAME:STREAM as a file of that name beside
# NAME, so the setup runs from a marked copy, over an older uninstall.exe
# that carries a mark too: afterwards neither the uninstaller nor its
# temporary copy has one.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

DOWNLOADS="$E2E_WORK/Downloads"
mkdir -p "$DOWNLOADS"
cp "$SETUP_EXE" "$DOWNLOADS/QuorimoSetup.exe"
MARK=$'[ZoneTransfer]\r\nZoneId=3\r\n'
printf '%s' "$MARK" >"$DOWNLOADS/QuorimoSetup.exe:Zone.Identifier"
FOLDER="$E2E_WORK/Quorimo"
DIR="$(win_path "$FOLDER")"
mkdir -p "$FOLDER"
cp "$SETUP_EXE" "$FOLDER/uninstall.exe"
printf '%s' "$MARK" >"$FOLDER/uninstall.exe:Zone.Identifier"
TEMP_FOLDER="$(temp_folder)"
temp_before="$(snapshot "$TEMP_FOLDER")"

expect_code 0 "$DOWNLOADS/QuorimoSetup.exe" /S --dir "$DIR"
same_bytes "$FOLDER/uninstall.exe" "$SETUP_EXE"
expect_equal "$(ls -A "$FOLDER")" "$(printf 'quorimo.exe\nuninstall.exe')" "install folder"

expect_code 0 "$FOLDER/uninstall.exe" /S
folder_gone() { [ ! -e "$FOLDER" ]; }
wait_until 10 folder_gone || fail "the install folder is still there: $(ls -A "$FOLDER")"
temp_back() { [ "$(snapshot "$TEMP_FOLDER")" = "$temp_before" ]; }
wait_until 10 temp_back || fail "the temporary folder holds: $(snapshot "$TEMP_FOLDER")"
finish
