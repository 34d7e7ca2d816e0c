// Top-down 32-bit DIB sections: a negative height puts the top row first, so
// the buffer has the same layout as a Canvas.
#include "platform/offscreen_bitmap_win32.h"

#include "platform/high_contrast_win32.h"

BITMAPINFO top_down_bitmap_info(int32_t width, int32_t height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The caller owns the returned bitmap. The pixels belong to it and are gone once it is deleted.
HBITMAP create_top_down_dib(HDC dc, int32_t width, int32_t height, uint32_t** out_pixels) {
    *out_pixels = nullptr;
    BITMAPINFO info = top_down_bitmap_info(width, height);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr || bits == nullptr) {
        if (section != nullptr) DeleteObject(section);
        return nullptr;
    }
    *out_pixels = static_cast<uint32_t*>(bits);
    return section;
}

// `out` is emptied first, so after a failure it can still be handed to free_offscreen_bitmap,
// which then does nothing.
bool make_offscreen_bitmap(HDC target, int32_t width, int32_t height, OffscreenBitmap* out) {
    *out = OffscreenBitmap{nullptr, nullptr, nullptr, nullptr, 0, 0};
    if (width <= 0 || height <= 0) return false;
    HDC dc = CreateCompatibleDC(target);
    if (dc == nullptr) return false;
    uint32_t* pixels = nullptr;
    HBITMAP bitmap = create_top_down_dib(target, width, height, &pixels);
    if (bitmap == nullptr) {
        DeleteDC(dc);
        return false;
    }
    *out = OffscreenBitmap{dc, bitmap, SelectObject(dc, bitmap), pixels, width, height};
    return true;
}

void free_offscreen_bitmap(OffscreenBitmap* bitmap) {
    if (bitmap->dc == nullptr) return;
    // GDI does not delete a bitmap while it is selected into a DC, so the previous one goes back
    // in first.
    SelectObject(bitmap->dc, bitmap->previous);
    DeleteObject(bitmap->bitmap);
    DeleteDC(bitmap->dc);
    *bitmap = OffscreenBitmap{nullptr, nullptr, nullptr, nullptr, 0, 0};
}

void show_in_high_contrast(OffscreenBitmap* bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const ContrastColors* colors = high_contrast_colors();
    if (colors == nullptr || bitmap->pixels == nullptr) return;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > bitmap->width) right = bitmap->width;
    if (bottom > bitmap->height) bottom = bitmap->height;
    // Only the columns need this check, as an empty row range simply never enters the loop.
    if (left >= right) return;
    // GDI may still hold batched drawing for this bitmap; it has to land before the pixels are
    // read and rewritten directly.
    GdiFlush();
    for (int32_t y = top; y < bottom; y++) {
        // Mapping is in place and a mapped colour may map again to another, so each painted area
        // should pass through once. For width 100, row 2 and left 10, the run starts at pixel 210.
        map_to_contrast(bitmap->pixels + static_cast<int64_t>(y) * bitmap->width + left, right - left, colors);
    }
}
