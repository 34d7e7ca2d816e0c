#!/usr/bin/env bash
# The Restart Manager (an installer, an update) ends the session of this app
# alone: WM_QUERYENDSESSION and WM_ENDSESSION with ENDSESSION_CLOSEAPP. The
# running Round is logged once, as quitting logs it, and the app goes. At
# start it registered to come back minimized on the same data folder; Wine
# forgets such registrations, so the app build with the fake shell shows
# what it asked for.
source "$(dirname "$0")/e2e_lib.sh"
: "${FAKE_SHELL_EXE:?}"
QUORIMO_EXE="$FAKE_SHELL_EXE"
begin

QUERY_END_SESSION=0x11
END_SESSION=0x16
CLOSE_APP=0x1
CONTROL="$E2E_WORK/shell"
export QUORIMO_FAKE_SHELL="$(win_path "$CONTROL")"
FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA"
drive wait-window 20000 post-command 101 expect-state 1 3000 expect-field-min counted_now_ms 1100 5000
registered="$(grep '^restart ' "$CONTROL.log" || true)"
[ "$registered" = "restart --minimized --data-dir $DATA" ] || fail "registered for a restart with '$registered'"

drive post-message $QUERY_END_SESSION 0 $CLOSE_APP post-message $END_SESSION 1 $CLOSE_APP
expect_exit "$APP_PID" 10 0
expect_last_round "$FOLDER" 1-10 0 1
[ "$(grep -c '' "$FOLDER/rounds.csv")" = 2 ] || fail "rounds.csv should hold the header and one Round: $(cat "$FOLDER/rounds.csv")"
finish
