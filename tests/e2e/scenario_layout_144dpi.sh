#!/usr/bin/env bash
# At a system DPI of 144 the client area is 404 x 422 and real clicks at the
# positions of the layout at 144 DPI land on their controls; the popup is
# 450 x 207. The window answers the size it takes at another DPI, and keeps
# an open inline edit through a change of DPI.
source "$(dirname "$0")/e2e_lib.sh"
begin 144

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA" --round-seconds 3
drive wait-window 20000 expect-foreground 5000
client="$(drive print-client)"
[ "${client% *}" = "404 422" ] || fail "client area ${client% *} at DPI ${client##* }"

click tab 3
drive expect-field tab 3 2000
shot options
click option-plus 2
expect_file_has "$FOLDER/settings.ini" '^idle_minutes=6$' 5
click tab 2
drive expect-field tab 2 2000
shot history
click tab 1
drive expect-field tab 1 2000
click tab 0
drive expect-field tab 0 2000
click start
drive expect-state 1 3000 expect-state 3 8000 expect-popup "Time's up!" 2000
shot times-up
popup="$(drive print-popup)"
[[ "$popup" == "visible 450x207 "* ]] || fail "popup: $popup"
expect_last_round "$FOLDER" 3-3 0 0
click_popup_button 1
drive expect-state 1 3000 expect-popup-hidden 2000
click finish
drive expect-state 0 3000
# Before a move to a monitor of another DPI the system asks the window's size
# there; a DPI change keeps an inline edit open with what was typed.
drive expect-dpi-scaled-size 96 expect-dpi-scaled-size 192 expect-dpi-scaled-size 0
log "the size at another DPI is the one the window takes there"
click project
drive expect-field list_open 1 2000
click list-row 0 2 1
drive expect-field edit_kind 1 2000
type_text "Half"
# Wine draws every frame at the system DPI, so the change is to the DPI the
# window has: the window is laid out and sized anew all the same.
drive send-dpi-changed 144 expect-field layout_dpi 144 1000 expect-field edit_kind 1 1000
[ "$(drive print-edit-text)" = "Half" ] || fail "the edit holds \"$(drive print-edit-text)\" after the DPI change"
shot edit-after-dpi-change
log "a DPI change keeps the inline edit and its text"

drive post-command 103
expect_exit "$APP_PID" 10 0
finish
