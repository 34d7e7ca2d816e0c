#!/usr/bin/env bash
# Two copies installed, the second with the startup entry (so the uninstall
# entry and the Run value now point to it): uninstalling the first leaves
# both to the second, and with them the startup manager's mark; uninstalling
# the second removes the entry, the Run value and the mark together. A
# reinstall shows "Start with Windows" as the app would: turned off in the
# system's startup list counts as off, and the install then removes both;
# an install into another folder without it leaves them.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

A_FOLDER="$E2E_WORK/qs/A"
B_FOLDER="$E2E_WORK/qs/B"
A="$(win_path "$A_FOLDER")"
B="$(win_path "$B_FOLDER")"
run_setup 0 /S --dir "$A" --startup
run_setup 0 /S --dir "$B" --startup
B_ENTRY="$(expected_uninstall_entry "$B")"
B_RUN="\"$B\\quorimo.exe\" --minimized"
expect_equal "$(uninstall_entry)" "$B_ENTRY" "uninstall entry after the second install"
probe write-startup-mark 2
MARK="$(probe startup-mark)"

run_setup 0 /S --uninstall --dir "$A"
[ ! -e "$A_FOLDER" ] || fail "the first copy is still there: $(ls "$A_FOLDER")"
expect_equal "$(uninstall_entry)" "$B_ENTRY" "the second copy's uninstall entry"
expect_equal "$(probe run-value)" "$B_RUN" "the second copy's Run value"
expect_equal "$(probe startup-mark)" "$MARK" "the second copy's startup mark"
expect_equal "$(probe link programs)" "$(expected_link "$B")" "the second copy's shortcut"
log "the first uninstall left the second copy's entries"

# Turned off in the system's startup list, so an install elsewhere starts
# with the option off: the second copy's Run value and mark stay.
probe write-startup-mark 3
OFF_MARK="$(probe startup-mark)"
run_setup 0 /S --dir "$A"
expect_equal "$(probe run-value)" "$B_RUN" "the second copy's Run value after an install elsewhere without it"
expect_equal "$(probe startup-mark)" "$OFF_MARK" "the second copy's startup mark after an install elsewhere"

# Turned off in the system's startup list: a reinstall starts with the
# option off, as the app shows it, and removes the value with its mark.
run_setup 0 /S --dir "$B"
expect_equal "$(probe run-value)" absent "Run value of an entry turned off"
expect_equal "$(probe startup-mark)" absent "startup mark of an entry turned off"

run_setup 0 /S --dir "$B" --startup
probe write-startup-mark 2
run_setup 0 /S --uninstall --dir "$B"
expect_equal "$(probe uninstall-entry)" absent "uninstall entry"
expect_equal "$(probe run-value)" absent "Run value"
expect_equal "$(probe startup-mark)" absent "startup mark"
finish
