// Test bitmaps for GDI: made here, apart from the app's own DIB code, so
// that a fault there cannot hide in the bitmap that a test reads.
#include "support/gdi_bitmap_win32.h"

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

bool make_gdi_bitmap(int32_t width, int32_t height, GdiBitmap* out) {
    *out = GdiBitmap{nullptr, nullptr, nullptr, nullptr, width, height};
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) return false;
    BITMAPINFO info = top_down_bitmap_info(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        DeleteDC(dc);
        return false;
    }
    out->dc = dc;
    out->bitmap = bitmap;
    out->previous = SelectObject(dc, bitmap);
    out->pixels = static_cast<uint32_t*>(bits);
    return true;
}

std::vector<uint32_t> gdi_bitmap_pixels(const GdiBitmap* bitmap) {
    GdiFlush();
    return std::vector<uint32_t>(bitmap->pixels, bitmap->pixels + (size_t)bitmap->width * (size_t)bitmap->height);
}

void free_gdi_bitmap(GdiBitmap* bitmap) {
    if (bitmap->dc == nullptr) return;
    SelectObject(bitmap->dc, bitmap->previous);
    DeleteObject(bitmap->bitmap);
    DeleteDC(bitmap->dc);
    *bitmap = GdiBitmap{nullptr, nullptr, nullptr, nullptr, 0, 0};
}
