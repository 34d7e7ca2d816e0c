# Shared by the end-to-end scenarios (sourced). A scenario gets from ctest:
#   QUORIMO_EXE, E2E_DRIVER  the app and the driver (Windows executables)
#   E2E_PREFIX               its Wine prefix, which it has to itself while it runs
#   E2E_WORK                 its own folder, emptied here
#   E2E_SHOTS                where its screenshots go
#   E2E_ROOT                 the source tree (tools/wine-run)
# It starts its own Xvfb (a free display number chosen by Xvfb itself) and a
# fresh wineserver bound to that display, and stops both when it ends.
# Everything waits for a condition with a timeout; nothing sleeps for a
# fixed time.
set -euo pipefail

: "${QUORIMO_EXE:?}" "${E2E_DRIVER:?}" "${E2E_PREFIX:?}" "${E2E_WORK:?}" "${E2E_SHOTS:?}" "${E2E_ROOT:?}"
export LC_ALL=C.UTF-8
WINE_RUN="$E2E_ROOT/tools/wine-run"
SCENARIO="$(basename "$0" .sh)"
SCENARIO="${SCENARIO#scenario_}"
DPI=96
APP_PIDS=()
XVFB_PID=""
STARTED=$SECONDS

rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK" "$E2E_SHOTS"

log() { echo "[$((SECONDS - STARTED))s] $*"; }
fail() {
    echo "FAIL ($SCENARIO): $*" >&2
    [ -s "$E2E_WORK/app.log" ] && { echo "--- app output:" >&2; tail -n 20 "$E2E_WORK/app.log" >&2; }
    exit 1
}

# The Windows spelling of a Linux path (Wine maps Z: to /).
win_path() { printf 'Z:%s' "${1//\//\\}"; }

stop_everything() {
    local pid
    for pid in "${APP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    WINEPREFIX="$E2E_PREFIX" wineserver -k 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && wait "$XVFB_PID" 2>/dev/null
    return 0
}
trap stop_everything EXIT

# Polls `command...` every 50 ms until it succeeds or `seconds` pass.
wait_until() {
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

start_display() {
    local fd_file="$E2E_WORK/display"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x800x24}" -nolisten tcp 3>"$fd_file" >"$E2E_WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_until 10 test -s "$fd_file" || fail "Xvfb did not start"
    export DISPLAY=":$(tr -dc 0-9 <"$fd_file")"
}

# A prefix of this scenario's own name, a wineserver of its own for this
# display, and the system DPI the prefix reports (LogPixels).
start_wine() {
    local dpi="${1:-96}"
    DPI="$dpi"
    "$WINE_RUN" --prefix="$E2E_PREFIX" --init
    WINEPREFIX="$E2E_PREFIX" wineserver -k 2>/dev/null || true
    WINEPREFIX="$E2E_PREFIX" wineserver -w 2>/dev/null || true
    "$WINE_RUN" --prefix="$E2E_PREFIX" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d "$dpi" /f >/dev/null 2>&1 || fail "cannot set the system DPI"
}

begin() {
    local dpi="${1:-96}"
    start_display
    start_wine "$dpi"
    log "display $DISPLAY, $dpi DPI"
}

# Starts the app in the background with `args...`; its pid goes to APP_PID.
start_app() {
    "$WINE_RUN" --prefix="$E2E_PREFIX" "$QUORIMO_EXE" "$@" >>"$E2E_WORK/app.log" 2>&1 &
    APP_PID=$!
    APP_PIDS+=("$APP_PID")
}

# Runs quorimo.exe with `args...` in the foreground, as a script runs a
# command; its output, error text and exit code go to OUT, ERR and CODE
# (line ends without their CR).
run_quorimo() {
    CODE=0
    "$WINE_RUN" --prefix="$E2E_PREFIX" "$QUORIMO_EXE" "$@" >"$E2E_WORK/out" 2>"$E2E_WORK/err" || CODE=$?
    OUT="$(tr -d '\r' <"$E2E_WORK/out")"
    ERR="$(tr -d '\r' <"$E2E_WORK/err")"
}
# run_quorimo, and the exit code must be `code`.
expect_quorimo() {
    local code="$1"
    shift
    run_quorimo "$@"
    [ "$CODE" = "$code" ] || fail "quorimo.exe $* ended with $CODE instead of $code (out: $OUT; err: $ERR)"
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }

# Waits for the app process `pid` to end within `seconds` and checks its
# exit code.
expect_exit() {
    local pid="$1" seconds="$2" expected="$3" code=0
    wait_until "$seconds" process_gone "$pid" || fail "the app ($pid) did not end"
    wait "$pid" || code=$?
    [ "$code" = "$expected" ] || fail "the app ended with $code instead of $expected"
}

# The driver for the instance of data folder `$DATA` (a Windows path).
drive() { "$WINE_RUN" --prefix="$E2E_PREFIX" "$E2E_DRIVER" --dir "$DATA" --dpi "$DPI" "$@" || fail "driver: $* (exit code $?)"; }
drive_dir() {
    local dir="$1"
    shift
    "$WINE_RUN" --prefix="$E2E_PREFIX" "$E2E_DRIVER" --dir "$dir" --dpi "$DPI" "$@" || fail "driver: $* (exit code $?)"
}

# Real input through the X display. The X server takes the requests of one
# xdotool after the other in order, so a move is done before the next click
# or key without waiting for it (--sync would wait for ever when the
# pointer is already there).
click_at() {
    local x="$1" y="$2"
    xdotool mousemove "$x" "$y" click 1
}
# Clicks the middle of a control of the layout at $DPI (driver print-point).
click() {
    local point
    point="$(drive print-point "$@")"
    click_at ${point% *} ${point#* }
}
click_popup_button() {
    local point
    point="$(drive print-popup-point "$1")"
    click_at ${point% *} ${point#* }
}
wheel_down_at_control() {
    local point count="$1"
    shift
    point="$(drive print-point "$@")"
    xdotool mousemove ${point% *} ${point#* }
    xdotool click --repeat "$count" --delay 60 5
}
# Without a window manager the X keyboard focus follows the pointer, so keys
# go to the app once the pointer rests on its client area.
point_into_app() {
    local point
    point="$(drive print-point time)"
    xdotool mousemove ${point% *} ${point#* }
}
press() {
    point_into_app
    xdotool key --delay 40 "$@"
}
type_text() {
    point_into_app
    xdotool type --delay 40 "$1"
}

shot() { drive screenshot "$(win_path "$E2E_SHOTS/$SCENARIO-$1.png")"; }

file_has() { [ -f "$1" ] && grep -qE -- "$2" "$1"; }
expect_file_has() { wait_until "$3" file_has "$1" "$2" || fail "$1 has no line matching $2: $(cat "$1" 2>/dev/null)"; }

# Seconds between two "YYYY-MM-DDTHH:MM:SS" times.
seconds_between() { echo $(($(date -u -d "${2/T/ }" +%s) - $(date -u -d "${1/T/ }" +%s))); }

# The last line of rounds.csv in folder $1: a Round of `range` seconds
# ("min-max") under `project`. Its start and end are whole seconds of the
# wall clock, so their span is the counted seconds, or one more when the
# Round ended early (both ends are truncated; `slack` 1). A Round that ran
# to its length ends exactly that long after its start (`slack` 0).
expect_last_round() {
    local folder="$1" range="$2" project="$3" slack="$4" row start end seconds span
    row="$(tail -n 1 "$folder/rounds.csv")"
    [[ "$row" =~ ^([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}),([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}),([0-9]+),([0-9]+)$ ]] ||
        fail "not a Round row: '$row'"
    start="${BASH_REMATCH[1]}"
    end="${BASH_REMATCH[2]}"
    seconds="${BASH_REMATCH[3]}"
    [ "${BASH_REMATCH[4]}" = "$project" ] || fail "Round logged under project ${BASH_REMATCH[4]}, not $project: $row"
    [ "$seconds" -ge "${range%-*}" ] && [ "$seconds" -le "${range#*-}" ] || fail "Round of $seconds s, not $range: $row"
    span="$(seconds_between "$start" "$end")"
    [ "$span" -ge "$seconds" ] && [ "$span" -le $((seconds + slack)) ] ||
        fail "a span of $span s for $seconds counted seconds: $row"
}

finish() { log "passed"; }
