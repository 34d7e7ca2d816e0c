#!/usr/bin/env bash
# quorimo.exe's commands on the running app, as a script calls them: the
# exit codes and texts when none runs, --toggle starting the app and a
# Round under a project whose name holds quotes and accented letters,
# pause and resume, a name that names no project, the reminders, --show,
# --finish and --quit with the Rounds they log, --help and an unknown
# option. A command's output reaches the pipe it was given, and a command
# never opens a window of its own.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
NAME='Big "Q" été'
mkdir -p "$FOLDER"
printf 'id,name,deleted\n1,Alpha,0\n2,"Big ""Q"" été",0\n' >"$FOLDER/projects.csv"

expect_status() {
    expect_quorimo 0 --status --data-dir "$DATA"
    [ "$OUT" = "$1" ] || fail "status $OUT instead of $1"
}

log "nothing runs"
expect_quorimo 3 --status --data-dir "$DATA"
[ "$OUT" = '{"state":"not running"}' ] || fail "status without an instance: $OUT"
for option in --finish --toggle-reminders --show --quit; do
    expect_quorimo 3 "$option" --data-dir "$DATA"
    [ -z "$OUT" ] && [ "$ERR" = "Quorimo is not running." ] || fail "$option without an instance: $OUT / $ERR"
done
expect_quorimo 0 --help
[[ "$OUT" == Usage:* ]] && [[ "$OUT" == *--toggle-reminders* ]] && [ -z "$ERR" ] || fail "--help: $OUT / $ERR"
expect_quorimo 2 --toggle --bogus --data-dir "$DATA"
[ -z "$OUT" ] && [[ "$ERR" == "Not understood: --bogus"*Usage:* ]] || fail "unknown option: $OUT / $ERR"
expect_quorimo 4 --toggle --project "$(printf 'x%.0s' {1..300})" --data-dir "$DATA"
expect_quorimo 4 --toggle --project "Big Q" --data-dir "$DATA"
[ "$ERR" = 'There is no project named "Big Q". Nothing was changed.' ] || fail "no such project: $ERR"
expect_quorimo 3 --status --data-dir "$DATA"  # none of them started the app

log "--toggle starts the app and a Round under the named project"
# Through a pipe: the command ends while the app it started runs on, and
# the app holds nothing of the pipe, so the reader is not kept waiting.
CODE=0
timeout 30 bash -c '"$0" --prefix="$1" "$2" --toggle --project "  big \"Q\" été " --data-dir "$3" | cat' \
    "$WINE_RUN" "$E2E_PREFIX" "$QUORIMO_EXE" "$DATA" >"$E2E_WORK/out" 2>&1 || CODE=$?
[ "$CODE" = 0 ] || fail "--toggle through a pipe ended with $CODE: $(cat "$E2E_WORK/out")"
drive wait-window 1000 expect-window-count 1 expect-field round_state 1 1000 expect-field current_project_id 2 1000
expect_quorimo 0 --status --data-dir "$DATA"
[[ "$OUT" =~ ^\{\"state\":\"running\",\"counted_s\":[0-9]+,\"length_s\":1800,\"project\":\"Big\ \\\"Q\\\"\ été\",\"reminders\":true\}$ ]] ||
    fail "status while running: $OUT"

log "pause, a name that names no project, resume"
drive expect-field-min counted_now_ms 2000 5000
pause_began=$SECONDS
expect_quorimo 0 --toggle --data-dir "$DATA"
expect_quorimo 0 --status --data-dir "$DATA"
[[ "$OUT" =~ ^\{\"state\":\"paused\",\"counted_s\":([0-9]+), ]] && [ "${BASH_REMATCH[1]}" -ge 2 ] ||
    fail "status when paused: $OUT"
paused="$OUT"
expect_quorimo 4 --toggle --project "big q" --data-dir "$DATA"
[ "$ERR" = 'There is no project named "big q". Nothing was changed.' ] || fail "no such project: $ERR"
expect_status "$paused"
expect_quorimo 0 --toggle --project Alpha --data-dir "$DATA"  # resumes; the Round keeps its project
# The pause lies between the Round's start and end on the wall clock: a
# loaded machine makes it last longer than its commands' second or two.
paused_for=$((SECONDS - pause_began + 1))
drive expect-field round_state 1 1000 expect-field current_project_id 2 1000

log "reminders, with the shortcut's notice"
expect_quorimo 0 --toggle-reminders --data-dir "$DATA"
drive expect-field remind 0 1000 expect-popup "Reminders off" 3000
expect_file_has "$FOLDER/settings.ini" '^remind=0$' 5
expect_quorimo 0 --status --data-dir "$DATA"
[[ "$OUT" == *'"reminders":false}' ]] || fail "status after the reminders' toggle: $OUT"

log "--show brings the minimized window in front of another one"
drive show-other-window 700 150 60000 &
other=$!
drive expect-other-in-front 5000 post-syscommand 0xF020 expect-iconic 1 3000
expect_quorimo 0 --show --data-dir "$DATA"
drive expect-iconic 0 3000 expect-foreground 3000
kill "$other" 2>/dev/null || true

log "--finish logs the Round, then nothing is in progress"
expect_quorimo 0 --finish --data-dir "$DATA"
expect_last_round "$FOLDER" 2-120 2 $((paused_for + 1))
drive expect-field round_state 0 1000
expect_quorimo 0 --finish --data-dir "$DATA"
[ "$(grep -c . "$FOLDER/rounds.csv")" = 2 ] || fail "a second --finish logged again: $(cat "$FOLDER/rounds.csv")"

log "--quit logs the Round in progress and ends the app"
expect_quorimo 0 --toggle --data-dir "$DATA"
drive expect-field-min counted_now_ms 1500 5000
expect_quorimo 0 --quit --data-dir "$DATA"
[ "$(grep -c . "$FOLDER/rounds.csv")" = 3 ] || fail "--quit did not log the Round: $(cat "$FOLDER/rounds.csv")"
expect_last_round "$FOLDER" 1-120 2 1
expect_quorimo 3 --status --data-dir "$DATA"
[ "$OUT" = '{"state":"not running"}' ] || fail "status after --quit: $OUT"
finish
