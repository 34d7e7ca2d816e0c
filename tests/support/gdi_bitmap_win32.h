// A bitmap of the test's own for GDI to draw into: a memory DC with a
// top-down 32-bit DIB section selected into it, so that a test can read back
// exactly what was drawn. Pixel (x, y) is pixels[y * width + x], a
// 0x00RRGGBB word (GDI's text and blits leave the top byte unspecified).
// Windows only.
#pragma once
#include "platform/win32_api.h"

#include <cstdint>
#include <vector>

struct GdiBitmap {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;  // what `dc` held before `bitmap`
    uint32_t* pixels;
    int32_t width, height;
};

// The header of a top-down 32-bit BI_RGB bitmap of `width` x `height`, as
// CreateDIBSection and GetDIBits take it.
BITMAPINFO top_down_bitmap_info(int32_t width, int32_t height);

// Makes the DC (compatible with the screen) and the bitmap and selects the
// bitmap. Returns false, holding nothing, when either cannot be made.
[[nodiscard]] bool make_gdi_bitmap(int32_t width, int32_t height, GdiBitmap* out);

// Flushes GDI's pending drawing and returns a copy of every pixel, top row first.
std::vector<uint32_t> gdi_bitmap_pixels(const GdiBitmap* bitmap);

// Deselects and deletes the bitmap, then deletes the DC; nothing for one
// that make_gdi_bitmap could not make.
void free_gdi_bitmap(GdiBitmap* bitmap);
