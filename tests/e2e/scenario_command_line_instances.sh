#!/usr/bin/env bash
# Commands reach the instance of their own data folder only: two apps on
# different folders are toggled, read and quit separately. An instance
# that cannot answer (its process stopped) makes a command give up with
# exit code 5.
source "$(dirname "$0")/e2e_lib.sh"
begin

FIRST="$E2E_WORK/first"
SECOND="$E2E_WORK/second"
state_of() {
    expect_quorimo 0 --status --data-dir "$(win_path "$1")"
    [[ "$OUT" =~ ^\{\"state\":\"([a-z]+)\" ]] || fail "status: $OUT"
    echo "${BASH_REMATCH[1]}"
}

start_app --data-dir "$(win_path "$FIRST")" --round-seconds 90
first=$APP_PID
start_app --data-dir "$(win_path "$SECOND")"
second=$APP_PID
drive_dir "$(win_path "$FIRST")" wait-window 20000
drive_dir "$(win_path "$SECOND")" wait-window 20000
expect_quorimo 0 --toggle --data-dir "$(win_path "$SECOND")"
drive_dir "$(win_path "$SECOND")" expect-field round_state 1 1000
[ "$(state_of "$FIRST")" = idle ] || fail "the second folder's toggle reached the first"
expect_quorimo 0 --toggle --data-dir "$(win_path "$FIRST")"
expect_quorimo 0 --toggle --data-dir "$(win_path "$SECOND")"
[ "$(state_of "$FIRST")" = running ] && [ "$(state_of "$SECOND")" = paused ] || fail "states got mixed"
expect_quorimo 0 --status --data-dir "$(win_path "$FIRST")"
[[ "$OUT" == *'"length_s":90,'* ]] || fail "the first app's length: $OUT"

log "a stopped instance does not answer"
kill -STOP "$second"
started=$SECONDS
expect_quorimo 5 --status --data-dir "$(win_path "$SECOND")"
kill -CONT "$second"
[ -z "$OUT" ] && [ "$ERR" = "Quorimo did not answer within 5 seconds." ] || fail "no answer: $OUT / $ERR"
[ $((SECONDS - started)) -lt 30 ] || fail "the command waited $((SECONDS - started)) s"

expect_quorimo 0 --quit --data-dir "$(win_path "$SECOND")"
expect_exit "$second" 10 0
[ "$(state_of "$FIRST")" = running ] || fail "quitting the second ended the first"
drive_dir "$(win_path "$FIRST")" expect-window-count 1
expect_quorimo 0 --quit --data-dir "$(win_path "$FIRST")"
expect_exit "$first" 10 0
finish
