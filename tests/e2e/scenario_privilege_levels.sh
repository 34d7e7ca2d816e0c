#!/usr/bin/env bash
# Commands between privilege levels, told by the app build with a fake
# shell (Wine has one level and passes every message): the app lets the
# messages other programs send it (commands, the setup's close request,
# Explorer's taskbar button and new notification area) and a command's
# reply window the status come from a lower level; --toggle from a prompt that runs as administrator
# does not start an app that would run so too (exit 6); and a command whose
# request, or whose reply, the system drops between two levels says that
# the app runs at another level (exit 6) instead of waiting 5 s.
source "$(dirname "$0")/e2e_lib.sh"
: "${FAKE_SHELL_EXE:?}"
QUORIMO_EXE="$FAKE_SHELL_EXE"
begin

CONTROL="$E2E_WORK/shell"
CLIENT_CONTROL="$E2E_WORK/client-shell"
FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
export QUORIMO_FAKE_SHELL="$(win_path "$CONTROL")"
OTHER_LEVEL="Quorimo runs at another privilege level than this command (one of the two as administrator), and Windows keeps their messages apart. Run the command at the level Quorimo runs at."

printf 'elevated 1\n' >"$CONTROL"
expect_quorimo 7 --toggle --data-dir "$DATA"
[ -z "$OUT" ] && [[ "$ERR" == "Quorimo was not started: from a prompt that runs as administrator"* ]] ||
    fail "elevated --toggle: $OUT / $ERR"
expect_quorimo 3 --status --data-dir "$DATA"
log "an elevated --toggle starts no app"

printf 'elevated 0\n' >"$CONTROL"
expect_quorimo 0 --toggle --data-dir "$DATA"
drive wait-window 20000 expect-field round_state 1 3000
for message in 74 273 TaskbarButtonCreated TaskbarCreated; do
    expect_file_has "$CONTROL.log" "^allow QuorimoWnd $message\$" 3
done
expect_quorimo 0 --status --data-dir "$DATA"
expect_file_has "$CONTROL.log" '^allow QuorimoReply 74$' 3
log "the app and the reply window let their messages come from below"

# Each side in turn loses what it sends: the command its request, the app
# its reply.
QUORIMO_FAKE_SHELL="$(win_path "$CLIENT_CONTROL")"
printf 'blocked 1\n' >"$CLIENT_CONTROL"
started=$SECONDS
expect_quorimo 7 --toggle --data-dir "$DATA"
[ -z "$OUT" ] && [ "$ERR" = "$OTHER_LEVEL" ] || fail "a dropped request: $OUT / $ERR"
printf 'blocked 0\n' >"$CLIENT_CONTROL"
printf 'blocked 1\n' >"$CONTROL"
expect_quorimo 7 --status --data-dir "$DATA"
[ -z "$OUT" ] && [ "$ERR" = "$OTHER_LEVEL" ] || fail "a dropped reply: $OUT / $ERR"
[ $((SECONDS - started)) -lt 5 ] || fail "the commands waited $((SECONDS - started)) s"
printf 'blocked 0\n' >"$CONTROL"
expect_quorimo 0 --status --data-dir "$DATA"
[[ "$OUT" == '{"state":"running",'* ]] || fail "the dropped --toggle changed the state: $OUT"
log "a message dropped between levels is told as such"

expect_quorimo 0 --quit --data-dir "$DATA"
finish
