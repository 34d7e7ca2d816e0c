# Shared by the setup window's scenarios (sourced): the e2e library, the
# driver with its retry, starting the setup program, clicks and keys at the
# window's own layout, screenshots.
#
# The prefix has a home folder of its own, to which Wine links the user's
# desktop, so the shortcuts an install makes stay out of the real home.
export HOME="$E2E_PREFIX.home"
mkdir -p "$HOME"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e_lib.sh"
: "${SETUP_EXE:?}"

SETUP_PID=""

# Runs the driver with `steps...`. Now and then Wine cannot start a
# process at all: it fails to map the shared user data page, says so only
# as an "err:" line (which WINEDEBUG=-all hides) and exits 1 before the
# program's own code runs. A driver that ran reports every failed step on
# stderr as "setup_window_driver: STEP: why", so an exit without that
# report ran no step, or none that failed; the steps only read and wait,
# so the run is started again. Its output is passed on only once it
# succeeded, and a failed step ends the test with the driver's report.
sdrive() {
    local attempt code out="$E2E_WORK/driver.out" err="$E2E_WORK/driver.err"
    for attempt in 1 2 3; do
        code=0
        "$WINE_RUN" --prefix="$E2E_PREFIX" "$E2E_DRIVER" --dpi "$DPI" "$@" >"$out" 2>"$err" || code=$?
        cat "$err" >&2
        if [ "$code" -eq 0 ]; then
            cat "$out"
            return 0
        fi
        grep -q '^setup_window_driver: ' "$err" && break
        log "the driver ended with $code without a report (not started by Wine?): $*" >&2
    done
    fail "driver (exit $code): $*"
}

# Starts `exe` with `args...` in the background; its pid goes to SETUP_PID.
start_setup() {
    local exe="$1"
    shift
    "$WINE_RUN" --prefix="$E2E_PREFIX" "$exe" "$@" >>"$E2E_WORK/app.log" 2>&1 &
    SETUP_PID=$!
    APP_PIDS+=("$SETUP_PID")
    sdrive wait-window 20000
}

sclick() {
    local point
    point="$(sdrive print-point "$1")"
    click_at ${point% *} ${point#* }
}
# Keys go to the window under the pointer (no window manager).
skey() {
    local point
    point="$(sdrive print-point none)"
    xdotool mousemove ${point% *} ${point#* }
    xdotool key --delay 40 "$1"
}
sshot() { sdrive screenshot "$(win_path "$E2E_SHOTS/$SCENARIO-$1.png")"; }

setup_ended() { expect_exit "$SETUP_PID" 15 0; }

