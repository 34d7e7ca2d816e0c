#!/usr/bin/env bash
# The setup window driven like a user: every page reached through real
# clicks at the positions of the window's own layout, the "page" property
# after each action, checkboxes whose outcome the install shows, a press
# released over another control doing nothing, Enter and Escape on pages
# with and without a second button, an install into and an uninstall from a
# folder of the work tree, and a screenshot of each page. Last, the same
# window at 144 DPI.
#
# The prefix has a home folder of its own, to which Wine links the user's
# desktop, so the shortcuts an install makes stay out of the real home.
export HOME="$E2E_PREFIX.home"
mkdir -p "$HOME"
source "$(dirname "$0")/../e2e/e2e_lib.sh"
: "${SETUP_EXE:?}"

INSTALL="$E2E_WORK/Quorimo app"
DATA="$E2E_WORK/data"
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

begin
mkdir -p "$DATA"
printf 'start,end,seconds,project\n' >"$DATA/rounds.csv"
printf 'not the app'"'"'s\n' >"$DATA/notes.txt"
: >"$E2E_WORK/blocker"

# Install page: a fresh install offers the desktop shortcut, not the startup entry.
start_setup "$SETUP_EXE" --dir "$(win_path "$INSTALL")" --data-dir "$(win_path "$DATA")"
sdrive expect-page 0 2000 expect-options 1 0 1000 expect-title "Quorimo Setup"
[ "$(sdrive print-client)" = "400 276" ] || fail "client area $(sdrive print-client) at 96 DPI"
sshot install
# Pressed on Install and released over Cancel: nothing. The checkbox click
# after it shows that the window has handled the release.
from="$(sdrive print-point primary)"
to="$(sdrive print-point secondary)"
xdotool mousemove ${from% *} ${from#* } mousedown 1 mousemove ${to% *} ${to#* } mouseup 1
sclick option1
sdrive expect-options 1 1 2000 expect-page 0 500
sclick option0
sdrive expect-options 0 1 2000
sshot install-options
sclick primary
sdrive expect-page 2 20000 expect-texts "Installed" "Quorimo is in the Start menu."
sshot installed
cmp -s "$INSTALL/quorimo.exe" "$QUORIMO_EXE" || fail "the installed quorimo.exe is not the built one"
[ -f "$INSTALL/uninstall.exe" ] || fail "no uninstall.exe"
sdrive expect-desktop-link 0 expect-startup-value 1
# Enter on the installed page opens the app and closes the window.
skey Return
setup_ended
sdrive expect-app-window 1 20000
log "installed and opened"

# Over the running app: the app-running page; Escape cancels.
start_setup "$SETUP_EXE" --dir "$(win_path "$INSTALL")" --data-dir "$(win_path "$DATA")"
sdrive expect-page 0 2000 expect-options 0 1 1000
sclick primary
sdrive expect-page 1 10000 expect-texts "Quorimo is running" "Close it and continue? A Round in progress is saved first."
sshot app-running
skey Escape
setup_ended
sdrive expect-app-window 1 500

# Again, now with the desktop shortcut: "Close Quorimo" closes the app and
# installs; "Close" ends the program without opening the app.
start_setup "$SETUP_EXE" --dir "$(win_path "$INSTALL")" --data-dir "$(win_path "$DATA")"
sclick option0
sdrive expect-options 1 1 2000
sclick primary
sdrive expect-page 1 10000
sclick primary
sdrive expect-page 2 20000 expect-app-window 0 1000 expect-desktop-link 1
sclick secondary
setup_ended
log "reinstalled over the running app"

# The installed uninstaller, with the data deleted.
start_setup "$INSTALL/uninstall.exe" --data-dir "$(win_path "$DATA")"
sdrive expect-page 4 2000 expect-options 0 0 1000 expect-title "Uninstall Quorimo" \
    expect-texts "Uninstall Quorimo?" "Removes the app, its shortcuts and its startup entry."
sshot uninstall
sclick option0
sdrive expect-options 1 0 2000
sclick primary
sdrive expect-page 5 20000 expect-texts "Uninstalled" "Your data was deleted."
sshot uninstalled
[ ! -e "$INSTALL/quorimo.exe" ] || fail "quorimo.exe is still there"
[ ! -e "$DATA/rounds.csv" ] && [ -f "$DATA/notes.txt" ] || fail "the data folder holds: $(ls "$DATA")"
sdrive expect-startup-value 0 expect-desktop-link 0
# Enter on a page without a second button closes the window; the
# uninstaller then removes itself and the folder.
skey Return
setup_ended
wait_until 20 test ! -e "$INSTALL" || fail "the install folder is still there: $(ls "$INSTALL")"
log "uninstalled"

# A folder that cannot be made: the failed page, closed by Escape.
start_setup "$SETUP_EXE" --dir "$(win_path "$E2E_WORK/blocker/inst")"
sclick primary
sdrive expect-page 3 20000 expect-texts "Couldn't install" "The install folder can't be created."
sshot failed
skey Escape
setup_ended

# At 144 DPI the client is 600 x 414 and clicks at the layout's positions
# at that DPI land on their controls.
start_wine 144
start_setup "$SETUP_EXE" --dir "$(win_path "$E2E_WORK/cancelled")"
[ "$(sdrive print-client)" = "600 414" ] || fail "client area $(sdrive print-client) at 144 DPI"
sclick option1
sdrive expect-options 1 1 2000
sshot install-144dpi
sclick secondary
setup_ended
[ ! -e "$E2E_WORK/cancelled" ] || fail "Cancel installed something"
finish
