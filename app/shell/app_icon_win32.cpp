// The window icons from the mark's pixels: a top-down 32-bit colour bitmap
// whose alpha decides transparency, and an empty monochrome mask.
#include "platform/win32_api.h"

#include "platform/system_calls_win32.h"
#include "shell/app_icon_win32.h"

#include "platform/offscreen_bitmap_win32.h"
#include "ui/app_icon.h"

HICON make_app_icon(int32_t size) {
    if (size < 1) return nullptr;
    uint32_t* pixels = nullptr;
    HBITMAP color = create_top_down_dib(nullptr, size, size, &pixels);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    HICON icon = nullptr;
    if (color && mask) {
        draw_app_icon(pixels, size);
        GdiFlush();
        ICONINFO icon_info = {};
        icon_info.fIcon = TRUE;
        icon_info.hbmMask = mask;
        icon_info.hbmColor = color;
        icon = CreateIconIndirect(&icon_info);
    }
    // The icon holds its own copies of both bitmaps.
    if (color) DeleteObject(color);
    if (mask) DeleteObject(mask);
    return icon;
}

void update_window_icon(HWND window, int32_t dpi) {
    HICON small_icon = make_app_icon(system_metric_for_dpi(SM_CXSMICON, dpi));
    HICON big_icon = make_app_icon(system_metric_for_dpi(SM_CXICON, dpi));
    HICON old_small = (HICON)SendMessageW(window, WM_SETICON, ICON_SMALL, (LPARAM)small_icon);
    HICON old_big = (HICON)SendMessageW(window, WM_SETICON, ICON_BIG, (LPARAM)big_icon);
    if (old_small) DestroyIcon(old_small);
    if (old_big) DestroyIcon(old_big);
}
