#!/usr/bin/env bash
# The setup window driven like a user: every page reached through real
# clicks at the positions of the window's own layout, the "page" property
# after each action, checkboxes whose outcome the install shows, a press
# released over another control doing nothing, Enter and Escape on pages
# with and without a second button, an install into and an uninstall from a
# folder of the work tree, and a screenshot of each page. Last, the same
# window at 144 DPI.
source "$(dirname "$0")/setup_window_lib.sh"

INSTALL="$E2E_WORK/Quorimo app"
DATA="$E2E_WORK/data"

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
