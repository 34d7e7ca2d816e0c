// The main window's answers to changes of the screen around it: a new work
// area (a taskbar moved or resized, a monitor gone or added), a new display
// mode, and the largest size the window may take. Windows only.
#pragma once
#include <cstdint>

#include "platform/win32_api.h"
#include "state/app_state.h"

// The largest client area that keeps the main window inside the work area
// of its monitor at the layout's DPI; 0 x 0 when the monitor cannot be told.
void largest_client_on_monitor(const AppState* app, int32_t* out_width, int32_t* out_height);

// WM_GETMINMAXINFO: the window may not grow past the work area of its monitor.
// Nothing without `limits`.
void limit_to_work_area(HWND window, MINMAXINFO* limits);

// WM_DISPLAYCHANGE and WM_SETTINGCHANGE for the work area: moves the main
// window back into the work area of its nearest monitor when part of it
// fell outside, and places a shown popup again in the new work area.
void keep_windows_on_screen(AppState* app);
