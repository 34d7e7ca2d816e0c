// The one window-system question of the layout: how big the main window's
// frame must be around a client area at a DPI.
#pragma once
#include <cstdint>

#include "layout/layout.h"

// The outer window size for a client area of `width` x `height` at the
// layout's DPI, for the main window's style (caption, system menu, minimize
// box; no menu).
void window_size_for_client(const Layout* layout, int32_t width, int32_t height, int32_t* out_width,
                            int32_t* out_height);

// The outer size the main window takes at `dpi` with the UI at `scale`: the
// layout's client size there inside the frame of that DPI. The answer to
// WM_GETDPISCALEDSIZE and the size WM_DPICHANGED sets, so that the system
// places the window at the size it will take.
void window_size_at_dpi(int32_t dpi, float scale, int32_t* out_width, int32_t* out_height);
