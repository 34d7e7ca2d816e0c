#!/usr/bin/env bash
# The setup window without the mouse: Tab, Space and the access keys change
# the check boxes, Alt+I installs and Alt+U uninstalls; a screen reader in a
# second process
# reads every control where it is drawn, at 96 and at 144 DPI, flips a
# check box and closes the window by default actions alone.
source "$(dirname "$0")/setup_window_lib.sh"
source "$(dirname "$0")/../e2e/screen_reader_lib.sh"

INSTALL="$E2E_WORK/Quorimo app"
DATA="$E2E_WORK/data"
setup_reader() { read_window QuorimoSetup "$@"; }
# Keys only: the pointer rests on the title text, which gives the window
# the X keyboard focus (no window manager), and nothing is clicked.
keys() {
    local point
    point="$(sdrive print-point none)"
    xdotool mousemove ${point% *} ${point#* }
    xdotool key --delay 40 "$@"
}

begin
mkdir -p "$DATA"
start_setup "$SETUP_EXE" --dir "$(win_path "$INSTALL")" --data-dir "$(win_path "$DATA")"
sdrive expect-page 0 2000 expect-options 1 0 1000

dump="$E2E_WORK/tree.txt"
setup_reader wait-window 5000 expect checkbutton "Desktop shortcut" 3000 dump >"$dump"
expect_in_dump "$dump" "^dialog 'Quorimo Setup' "
expect_in_dump "$dump" "^  editabletext 'Install folder' = 'Z:.*Quorimo app' \[readonly,focusable\]"
expect_in_dump "$dump" "^  checkbutton 'Desktop shortcut' = '' \[checked,focusable\] key=Alt\+D "
expect_in_dump "$dump" "^  checkbutton 'Start with Windows' = '' \[focusable\] key=Alt\+W "
expect_in_dump "$dump" "^  pushbutton 'Install' = '' \[focused,focusable,default\] key=Alt\+I "
expect_placed "$dump" checkbutton "Start with Windows" "$(sdrive print-point option1)"
expect_placed "$dump" pushbutton Install "$(sdrive print-point primary)"
expect_placed "$dump" pushbutton Cancel "$(sdrive print-point secondary)"
setup_reader expect-at checkbutton "Desktop shortcut" expect-at pushbutton Cancel check-navigation

# The page opens with its main button focused, as a dialog does. Tab to the
# folder, then the first check box; Space clears it, Alt+W sets the second;
# a reader's default action sets the first again and Space clears it once
# more.
setup_reader expect-focus pushbutton Install 3000
keys Tab
setup_reader expect-focus editabletext "Install folder" 3000
keys Tab space
sdrive expect-options 0 0 2000
setup_reader expect-focus checkbutton "Desktop shortcut" 2000
keys alt+w
sdrive expect-options 0 1 2000
setup_reader expect-focus checkbutton "Start with Windows" 2000
setup_reader do checkbutton "Desktop shortcut"
sdrive expect-options 1 1 2000
setup_reader expect-state checkbutton "Desktop shortcut" checked 2000
sshot keys-cues
keys shift+Tab space
sdrive expect-options 0 1 2000

# Alt+I installs; the result page reads as drawn.
keys alt+i
sdrive expect-page 2 20000 expect-desktop-link 0 expect-startup-value 1
setup_reader expect statictext Installed 3000 dump >"$dump"
expect_in_dump "$dump" "^dialog 'Quorimo Setup' = '' \[.*\] desc='Installed / "
expect_in_dump "$dump" "^  pushbutton 'Open Quorimo' = '' \[focused,focusable,default\] key=Alt\+O "
setup_reader do pushbutton Close
setup_ended
log "installed by keys"

# The installed uninstaller by keys too: Alt+D asks to delete the data,
# Alt+U uninstalls, Enter closes.
printf 'start,end,seconds,project_id\n' >"$DATA/rounds.csv"
start_setup "$INSTALL/uninstall.exe" --data-dir "$(win_path "$DATA")"
sdrive expect-page 4 2000 expect-options 0 0 1000
keys alt+d
sdrive expect-options 1 0 2000
keys alt+u
sdrive expect-page 5 20000 expect-texts "Uninstalled" "Your data was deleted."
[ ! -e "$DATA/rounds.csv" ] || fail "the data is still there"
keys Return
setup_ended
wait_until 20 test ! -e "$INSTALL" || fail "the install folder is still there: $(ls "$INSTALL")"

# At 144 DPI the nodes follow the larger layout; Cancel by its default action.
start_wine 144
start_setup "$SETUP_EXE" --dir "$(win_path "$E2E_WORK/cancelled")"
setup_reader wait-window 5000 expect pushbutton Cancel 3000 dump >"$dump"
expect_placed "$dump" checkbutton "Start with Windows" "$(sdrive print-point option1)"
expect_placed "$dump" pushbutton Install "$(sdrive print-point primary)"
setup_reader expect-at pushbutton Install do pushbutton Cancel
setup_ended
[ ! -e "$E2E_WORK/cancelled" ] || fail "Cancel installed something"
finish
