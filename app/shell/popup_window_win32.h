// The notification popup: one small borderless window of class
// "QuorimoPopup" in the bottom-right corner of the work area of the main
// window's monitor, above other windows, that never takes the focus. It
// shows the PopupText it was given and answers a click on a button by
// posting CMD_NOTICE_PRIMARY or CMD_NOTICE_SECONDARY to its owner. Created
// on first use, then moved, shown and hidden for every notice; never
// destroyed. Windows only.
#pragma once
#include <cstdint>

#include "platform/win32_api.h"

#include "state/app_state.h"

// Stores `owner` (it receives the button commands) with the shell's handles
// and a copy of `text` in `app`, creates the window on first use, lays it out for the DPI of the
// owner's monitor and places it in that monitor's work area (the primary
// one at the system DPI when no monitor answers), repaints and shows it
// without activating it. Showing while it is visible moves, resizes and
// repaints it with the new texts. When the window cannot be created nothing
// is shown; the next call tries again.
void show_popup(AppState* app, HWND owner, const PopupText* text);

// Hides the popup; nothing when it was never created.
void hide_popup();

// One frame of the popup for `text` at `dpi` into `dc` (an HDC over a bitmap
// of at least the popup's size, background mode TRANSPARENT): the panel,
// the title on one line, the wrapped body and, when button1 is not empty,
// the two buttons with their captions centred. The window's paint draws
// this off screen and copies it in one blit.
void draw_popup(HDC dc, int32_t dpi, const PopupText* text);
