// The main window's WM_PAINT: one frame rendered into a top-down 32-bit DIB
// section (software layer, then GDI text) and copied to the window in one
// blit. Included only by *_win32.cpp files.
#pragma once
#include "platform/win32_api.h"

#include "state/app_state.h"

// Renders the whole client area for `sample` and copies it to `target` at
// (0, 0). Skips the frame (draws nothing) when the memory DC or the DIB
// section cannot be made.
void paint_frame(HDC target, const AppState* app, ClockSample sample);

// The WM_PAINT handler body: BeginPaint, paint_frame with a fresh clock
// sample, EndPaint. Returns 0, the message's result.
LRESULT on_paint(HWND window, const AppState* app);
