#!/usr/bin/env bash
# Run again without --dir, the setup upgrades the copy that the uninstall
# entry names, where it is: it closes that copy's running app (which logs
# its Round first), replaces it, and leaves the default folder alone. An
# entry whose folder holds no uninstall.exe is not followed, and "--uninstall"
# without --dir removes the registered copy too.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

default_folder() {
    local folders=("$E2E_PREFIX"/drive_c/users/*/AppData/Local/Programs/Quorimo)
    printf '%s' "${folders[0]}"
}
rm -rf "$(default_folder)"

FOLDER="$E2E_WORK/first copy"
DIR="$(win_path "$FOLDER")"
run_setup 0 /S --dir "$DIR" --no-desktop
entry="$(uninstall_entry)"

DATA_FOLDER="$E2E_WORK/data"
start_round_in_installed_app "$FOLDER" "$DATA_FOLDER"

run_setup 0 /S
expect_exit "$APP_PID" 10 0
expect_last_round "$DATA_FOLDER" 1-10 0 1
same_bytes "$FOLDER/quorimo.exe" "$QUORIMO_EXE"
[ ! -e "$(default_folder)" ] || fail "a second copy went to the default folder: $(ls "$(default_folder)")"
expect_equal "$(uninstall_entry)" "$entry" "uninstall entry"
expect_equal "$(probe link programs)" "$(expected_link "$DIR")" "Start-menu shortcut"
expect_equal "$(probe link desktop)" absent "desktop shortcut stays off"
log "upgraded in place"

run_setup 0 /S --uninstall
[ ! -e "$FOLDER" ] || fail "the registered copy is still there: $(ls "$FOLDER")"
expect_equal "$(probe uninstall-entry)" absent "uninstall entry"

# An entry that names a folder without this app's uninstaller.
run_setup 0 /S --dir "$DIR"
rm "$FOLDER/uninstall.exe"
run_setup 0 /S
[ -f "$(default_folder)/quorimo.exe" ] || fail "no install in the default folder"
[[ "$(probe uninstall-entry)" == *$'\n'"InstallLocation|REG_SZ|"*'\AppData\Local\Programs\Quorimo|nul'* ]] ||
    fail "the uninstall entry does not name the default folder: $(probe uninstall-entry)"
rm -rf "$(default_folder)"
finish
