#!/usr/bin/env bash
# --no-shell installs and uninstalls only the two files: no shortcut, no
# startup or uninstall entry is written (even with --startup), and an
# uninstall with it leaves those of a full install in place.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

FOLDER="$E2E_WORK/Quorimo"
DIR="$(win_path "$FOLDER")"
run_setup 0 /S --no-shell --startup --dir "$DIR"
expect_equal "$(ls "$FOLDER")" "$(printf 'quorimo.exe\nuninstall.exe')" "install folder"
same_bytes "$FOLDER/quorimo.exe" "$QUORIMO_EXE"
for where in programs desktop; do expect_equal "$(probe link $where)" absent "$where shortcut"; done
expect_equal "$(probe uninstall-entry)" absent "uninstall entry"
expect_equal "$(probe run-value)" absent "Run value"

run_setup 0 /S --startup --dir "$DIR"
entry="$(uninstall_entry)"
run_setup 0 /S --uninstall --no-shell --dir "$DIR"
[ ! -e "$FOLDER" ] || fail "the install folder is still there: $(ls "$FOLDER")"
expect_equal "$(probe link programs)" "$(expected_link "$DIR")" "Start-menu shortcut kept"
expect_equal "$(uninstall_entry)" "$entry" "uninstall entry kept"
expect_equal "$(probe run-value)" "\"$DIR\\quorimo.exe\" --minimized" "Run value kept"
finish
