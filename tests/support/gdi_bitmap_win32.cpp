/*
 * Reads the bitmap's memory directly, so GDI's batched drawing must be flushed first.
 */
#include "support/gdi_bitmap_win32.h"

std::vector<uint32_t> gdi_bitmap_pixels(const OffscreenBitmap* bitmap) {
    GdiFlush();
    return std::vector<uint32_t>(bitmap->pixels, bitmap->pixels + (size_t)bitmap->width * (size_t)bitmap->height);
}
