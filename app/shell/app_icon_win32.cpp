// The window icons and the notification-area icon from their drawn pixels:
// a top-down 32-bit colour bitmap whose alpha decides transparency, and an
// empty monochrome mask.
#include "platform/win32_api.h"

#include "platform/system_calls_win32.h"
#include "shell/app_icon_win32.h"

#include "platform/offscreen_bitmap_win32.h"
#include "platform/high_contrast_win32.h"
#include "ui/app_icon.h"
#include "ui/thumb_buttons.h"
#include "ui/tray_picture.h"

namespace {

// An icon of `size` pixels whose colour bitmap `draw` fills.
template <typename Draw>
HICON make_drawn_icon(int32_t size, Draw draw) {
    if (size < 1) return nullptr;
    uint32_t* pixels = nullptr;
    HBITMAP color = create_top_down_dib(nullptr, size, size, &pixels);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    HICON icon = nullptr;
    if (color && mask) {
        draw(pixels);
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

// The theme's colours for every pixel while high contrast is on, each
// keeping its alpha.
void map_icon_to_contrast(uint32_t* pixels, int32_t count) {
    const ContrastColors* colors = high_contrast_colors();
    if (colors == nullptr) return;
    for (int32_t i = 0; i < count; i++) {
        pixels[i] = (pixels[i] & 0xFF000000u) | (contrast_color(pixels[i], colors) & 0x00FFFFFFu);
    }
}

}  // namespace

HICON make_app_icon(int32_t size) {
    return make_drawn_icon(size, [size](uint32_t* pixels) { draw_app_icon(pixels, size); });
}

HICON make_tray_icon(int32_t size, const TrayView* view) {
    return make_drawn_icon(size, [size, view](uint32_t* pixels) {
        draw_tray_picture(pixels, size, view);
        map_icon_to_contrast(pixels, size * size);
    });
}

HICON make_thumb_icon(int32_t size, const ThumbButtonView* button) {
    return make_drawn_icon(size, [size, button](uint32_t* pixels) {
        draw_thumb_button(pixels, size, button);
        map_icon_to_contrast(pixels, size * size);
    });
}

void update_window_icon(HWND window, int32_t dpi) {
    HICON small_icon = make_app_icon(system_metric_for_dpi(SM_CXSMICON, dpi));
    HICON big_icon = make_app_icon(system_metric_for_dpi(SM_CXICON, dpi));
    HICON old_small = (HICON)SendMessageW(window, WM_SETICON, ICON_SMALL, (LPARAM)small_icon);
    HICON old_big = (HICON)SendMessageW(window, WM_SETICON, ICON_BIG, (LPARAM)big_icon);
    if (old_small) DestroyIcon(old_small);
    if (old_big) DestroyIcon(old_big);
}
