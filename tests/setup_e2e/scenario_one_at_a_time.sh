#!/usr/bin/env bash
# One setup action per user at a time: while another setup holds the lock
# of its action for a moment, an install waits and then runs; while it
# holds it for longer than the install waits, the install ends with 3 and
# writes nothing; an uninstall meanwhile removes nothing.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

A_FOLDER="$E2E_WORK/qs/A"
B_FOLDER="$E2E_WORK/qs/B"
A="$(win_path "$A_FOLDER")"
B="$(win_path "$B_FOLDER")"
hold_lock() {
    rm -f "$E2E_WORK/ready" "$E2E_WORK/stop"
    "$WINE_RUN" --prefix="$E2E_PREFIX" "$SETUP_PROBE" hold-setup-lock "$(win_path "$E2E_WORK/ready")" \
        "$(win_path "$E2E_WORK/stop")" "$1" >>"$SETUP_LOG" 2>&1 &
    APP_PIDS+=($!)
    wait_until 20 test -f "$E2E_WORK/ready" || fail "the lock was not taken"
}

hold_lock 1500
run_setup 0 /S --dir "$A"
same_bytes "$A_FOLDER/quorimo.exe" "$QUORIMO_EXE"
log "an install waited for a short action of another setup"

hold_lock 60000
run_setup 3 /S --dir "$B"
[ ! -e "$B_FOLDER" ] || fail "the install wrote: $(ls -A "$B_FOLDER")"
before="$(snapshot "$A_FOLDER")"
run_setup 3 /S --uninstall --dir "$A"
expect_equal "$(snapshot "$A_FOLDER")" "$before" "the install folder after an uninstall that waited in vain"
touch "$E2E_WORK/stop"
log "an action that waited in vain changed nothing"
finish
