// WM_DPICHANGED as both programs' windows read it, and WM_GETDPISCALEDSIZE
// as the app's main window reads it. Any program can send a window these
// messages, with any wParam and a null lParam, so neither is taken on
// trust: a null rectangle would be dereferenced, and a DPI of 0 or
// of tens of thousands would lay the window out at no size or at a size
// no bitmap can hold.
#pragma once
#include <cstdint>

#include "platform/win32_api.h"

// The lowest and highest DPI a screen can have under the system's scaling
// (50% to 1000% of 96), with room on both sides.
constexpr int32_t LOWEST_SCREEN_DPI = 48;
constexpr int32_t HIGHEST_SCREEN_DPI = 960;

// The new DPI and the suggested window rectangle of a WM_DPICHANGED. False,
// with the outputs untouched, when the rectangle is missing or empty, the two
// axes' DPIs differ (the system always gives one value for both) or the DPI
// is outside LOWEST_SCREEN_DPI..HIGHEST_SCREEN_DPI: the window then keeps
// its size and DPI.
bool read_dpi_change(WPARAM wparam, LPARAM lparam, int32_t* dpi, RECT* suggested);

// The new DPI and the size record of a WM_GETDPISCALEDSIZE, which the
// window fills with its size at that DPI. False, with the outputs
// untouched, when the record is missing or the DPI is outside
// LOWEST_SCREEN_DPI..HIGHEST_SCREEN_DPI: the system then scales the window
// as it would without an answer.
bool read_dpi_scaled_size(WPARAM wparam, LPARAM lparam, int32_t* dpi, SIZE** size);
