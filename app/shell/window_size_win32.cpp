// The one window-system question of the layout: how big the main window's
// frame must be around a client area at a DPI.
#include "platform/win32_api.h"

#include "shell/window_size_win32.h"

#include "platform/system_calls_win32.h"

void window_size_for_client(const Layout* layout, int32_t width, int32_t height, int32_t* out_width,
                            int32_t* out_height) {
    RECT rect = {0, 0, width, height};
    window_rect_for_client_at_dpi(&rect, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, layout->dpi);
    *out_width = rect.right - rect.left;
    *out_height = rect.bottom - rect.top;
}

void window_size_at_dpi(int32_t dpi, float scale, int32_t* out_width, int32_t* out_height) {
    Layout layout;
    compute_layout(&layout, dpi, scale);
    window_size_for_client(&layout, layout.client_width, layout.client_height, out_width, out_height);
}
