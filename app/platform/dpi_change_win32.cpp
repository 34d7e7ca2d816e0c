// WM_DPICHANGED and WM_GETDPISCALEDSIZE read without trusting their sender;
// see dpi_change_win32.h.
#include "platform/dpi_change_win32.h"

namespace {

bool is_screen_dpi(WPARAM dpi) { return dpi >= LOWEST_SCREEN_DPI && dpi <= HIGHEST_SCREEN_DPI; }

}  // namespace

bool read_dpi_change(WPARAM wparam, LPARAM lparam, int32_t* dpi, RECT* suggested) {
    const RECT* rect = reinterpret_cast<const RECT*>(lparam);
    // The two axes share one wParam, x in the low word and y in the high: 0x00900090 is 144 on
    // both.
    int32_t x_dpi = LOWORD(wparam);
    int32_t y_dpi = HIWORD(wparam);
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) return false;
    if (x_dpi != y_dpi || !is_screen_dpi(y_dpi)) return false;
    *dpi = y_dpi;
    *suggested = *rect;
    return true;
}

bool read_dpi_scaled_size(WPARAM wparam, LPARAM lparam, int32_t* dpi, SIZE** size) {
    // Here the whole wParam is the DPI, so it is tested at full width, before the cast to 32 bits
    // could cut a huge value down to a plausible one.
    if (lparam == 0 || !is_screen_dpi(wparam)) return false;
    *dpi = static_cast<int32_t>(wparam);
    *size = reinterpret_cast<SIZE*>(lparam);
    return true;
}
