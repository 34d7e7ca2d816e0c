#!/usr/bin/env bash
# A silent install into a missing folder writes the app byte for byte, the
# uninstaller, both shortcuts, the uninstall entry's ten values and no
# startup entry. Installs over it start from what is installed: without
# options they keep the shortcut and startup choices; --startup and
# --no-desktop change them, and a desktop shortcut to another program stays.
# A relative --dir is taken from the current folder.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

FOLDER="$E2E_WORK/Apps/Quorimo"
DIR="$(win_path "$FOLDER")"
run_setup 0 /S --dir "$DIR"
same_bytes "$FOLDER/quorimo.exe" "$QUORIMO_EXE"
same_bytes "$FOLDER/uninstall.exe" "$SETUP_EXE"
expect_equal "$(ls "$FOLDER")" "$(printf 'quorimo.exe\nuninstall.exe')" "install folder"
expect_equal "$(probe link programs)" "$(expected_link "$DIR")" "Start-menu shortcut"
expect_equal "$(probe link desktop)" "$(expected_link "$DIR")" "desktop shortcut"
expect_equal "$(uninstall_entry)" "$(expected_uninstall_entry "$DIR")" "uninstall entry"
expect_equal "$(probe run-value)" absent "Run value"
log "fresh install checked"

run_setup 0 /S --dir "$DIR"
expect_equal "$(probe link desktop)" "$(expected_link "$DIR")" "desktop shortcut kept"
expect_equal "$(probe run-value)" absent "Run value after a reinstall"

STARTUP="\"$DIR\\quorimo.exe\" --minimized"
run_setup 0 /S --dir "$DIR" --startup --no-desktop
expect_equal "$(probe run-value)" "$STARTUP" "Run value with --startup"
expect_equal "$(probe link desktop)" absent "desktop shortcut with --no-desktop"
run_setup 0 /S --dir "$DIR"
expect_equal "$(probe run-value)" "$STARTUP" "Run value kept"
expect_equal "$(probe link desktop)" absent "desktop shortcut stays off"
expect_equal "$(probe link programs)" "$(expected_link "$DIR")" "Start-menu shortcut rewritten"
log "reinstalls keep the options"

probe write-link desktop 'C:\windows\notepad.exe'
run_setup 0 /S --dir "$DIR" --no-desktop
[[ "$(probe link desktop)" == 'C:\windows\notepad.exe|'* ]] || fail "the other program's desktop shortcut was changed"

mkdir -p "$E2E_WORK/current"
(cd "$E2E_WORK/current" && run_setup 0 /S --dir 'relative\Quorimo')
same_bytes "$E2E_WORK/current/relative/Quorimo/quorimo.exe" "$QUORIMO_EXE"
expect_equal "$(probe link programs)" "$(expected_link "$(win_path "$E2E_WORK/current/relative/Quorimo")")" \
    "shortcut of the relative folder"
finish
