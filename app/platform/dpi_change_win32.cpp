// WM_DPICHANGED read without trusting its sender; see dpi_change_win32.h.
#include "platform/dpi_change_win32.h"

bool read_dpi_change(WPARAM wparam, LPARAM lparam, int32_t* dpi, RECT* suggested) {
    const RECT* rect = reinterpret_cast<const RECT*>(lparam);
    // The low word is the x axis and the high word the y axis: a wparam of 0x00900090 reads as 144
    // for both and passes the range check.
    int32_t x_dpi = LOWORD(wparam);
    int32_t y_dpi = HIWORD(wparam);
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) return false;
    if (x_dpi != y_dpi || y_dpi < LOWEST_SCREEN_DPI || y_dpi > HIGHEST_SCREEN_DPI) return false;
    *dpi = y_dpi;
    *suggested = *rect;
    return true;
}
