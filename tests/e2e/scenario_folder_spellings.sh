#!/usr/bin/env bash
# One app per data folder, however the folder is written: with an app
# running for a folder, a second start and every command reach it through
# each spelling of the folder (a trailing backslash, forward slashes, "."
# and ".." segments, other letter case, its short 8.3 name, a link to it)
# and no second window opens. The default folder is the same instance as
# that folder written out, and two starts for a folder not made yet, each
# spelling it its own way, give one app.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/Long Data Folder"
mkdir -p "$FOLDER"
ln -s "$FOLDER" "$E2E_WORK/link"
WORK="$(win_path "$E2E_WORK")"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA"
first=$APP_PID
drive wait-window 20000
SHORT="$(drive print-short-path "$DATA")"
[ -n "$SHORT" ] && [ "$SHORT" != "$DATA" ] || fail "no short name for $DATA"
log "short name: $SHORT"

spellings=(
    "$DATA\\"
    "${DATA//\\//}/"
    "$WORK\\.\\Long Data Folder\\.\\"
    "$WORK\\missing\\..\\\\Long Data Folder"
    "${DATA^^}"
    "$SHORT"
    "$WORK\\link"
)
state=paused
for spelling in "${spellings[@]}"; do
    log "spelled $spelling"
    start_app --data-dir "$spelling"
    expect_exit "$APP_PID" 15 0
    expect_quorimo 0 --toggle --data-dir "$spelling"
    [ "$state" = running ] && state=paused || state=running
    expect_quorimo 0 --status --data-dir "$spelling"
    [[ "$OUT" == "{\"state\":\"$state\","* ]] || fail "status through $spelling: $OUT"
    drive expect-field round_state "$([ "$state" = running ] && echo 1 || echo 2)" 1000 expect-all-window-count 1
done

expect_quorimo 0 --toggle-reminders --data-dir "$SHORT\\"
drive expect-field remind 0 1000
expect_quorimo 0 --show --data-dir "${DATA,,}"
drive expect-field-min counted_now_ms 1100 5000
expect_quorimo 0 --finish --data-dir "$WORK/link/."
drive expect-field round_state 0 1000
[ "$(grep -c . "$FOLDER/rounds.csv")" = 2 ] || fail "--finish did not log the Round: $(cat "$FOLDER/rounds.csv")"
expect_quorimo 0 --quit --data-dir "$WORK\\LINK\\..\\Long Data Folder\\"
expect_exit "$first" 10 0
expect_quorimo 3 --status --data-dir "$SHORT"
[ "$OUT" = '{"state":"not running"}' ] || fail "status after --quit: $OUT"

log "the default folder is the folder written out"
APPDATA_DIR="$("$WINE_RUN" --prefix="$E2E_PREFIX" cmd /c echo %APPDATA% | tr -d '\r')"
[[ "$APPDATA_DIR" == C:\\* ]] || fail "APPDATA: $APPDATA_DIR"
DEFAULT="$APPDATA_DIR\\Quorimo"
DEFAULT_UNIX="$E2E_PREFIX/drive_c/$(tr '\\' / <<<"${APPDATA_DIR#C:\\}")/Quorimo"
rm -rf "$DEFAULT_UNIX"
trap 'rm -rf "$DEFAULT_UNIX"; stop_everything' EXIT
start_app
default_pid=$APP_PID
drive_dir "$DEFAULT" wait-window 20000
start_app --data-dir "${DEFAULT^^}\\"
expect_exit "$APP_PID" 15 0
expect_quorimo 0 --toggle --data-dir "$DEFAULT"
expect_quorimo 0 --status
[[ "$OUT" == '{"state":"running",'* ]] || fail "status of the default folder: $OUT"
drive_dir "$DEFAULT" expect-all-window-count 1 expect-field-min counted_now_ms 1100 5000
expect_quorimo 0 --quit --data-dir "${DEFAULT//\\//}"
expect_exit "$default_pid" 10 0
[ "$(grep -c . "$DEFAULT_UNIX/rounds.csv")" = 2 ] || fail "the default folder's Round: $(cat "$DEFAULT_UNIX/rounds.csv")"

log "a folder not made yet, started twice at once"
FRESH="$DATA\\Fresh Folder"
start_app --data-dir "$SHORT\\Fresh Folder"
one=$APP_PID
start_app --data-dir "${FRESH//\\//}/"
two=$APP_PID
drive_dir "$FRESH" wait-window 20000
one_gone() { process_gone "$one" || process_gone "$two"; }
wait_until 15 one_gone || fail "both starts kept running"
if process_gone "$one"; then expect_exit "$one" 1 0; kept=$two; else expect_exit "$two" 1 0; kept=$one; fi
drive_dir "$FRESH" expect-all-window-count 1
[ -f "$FOLDER/Fresh Folder/rounds.csv" ] || fail "the new folder was not made"
expect_quorimo 0 --quit --data-dir "$SHORT\\Fresh Folder\\"
expect_exit "$kept" 10 0
finish
