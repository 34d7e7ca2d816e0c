// Top-down 32-bit DIB sections: pixel buffers that the software layer writes
// directly and GDI reads and draws into, alone (the window icons) or
// selected into a memory DC for drawing a whole frame off screen (the main
// window, the setup window, the tests that read back what GDI drew).
// Included only by *_win32.cpp files.
#pragma once
#include "platform/win32_api.h"

#include <cstdint>

// The header of a top-down 32-bit BI_RGB bitmap of `width` x `height`, as
// CreateDIBSection and GetDIBits take it.
BITMAPINFO top_down_bitmap_info(int32_t width, int32_t height);

// A DIB section of `width` x `height` pixels, top row first: pixel (x, y) is
// the 0xAARRGGBB word (*out_pixels)[y * width + x]. `dc` is as
// CreateDIBSection takes it (nullptr is fine for RGB colours). Returns
// nullptr, with *out_pixels nullptr, when it cannot be made; the caller
// deletes it with DeleteObject.
HBITMAP create_top_down_dib(HDC dc, int32_t width, int32_t height, uint32_t** out_pixels);

// A memory DC with a top-down DIB section selected into it: `pixels` is the
// section's buffer as create_top_down_dib gives it, and what GDI draws into
// `dc` lands there.
struct OffscreenBitmap {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;  // what `dc` held before `bitmap`
    uint32_t* pixels;
    int32_t width, height;
};

// Makes the DC compatible with `target` (nullptr: the screen) and the
// section, and selects it. False, holding nothing, when a size is not
// positive or either cannot be made: the caller skips the frame.
[[nodiscard]] bool make_offscreen_bitmap(HDC target, int32_t width, int32_t height, OffscreenBitmap* out);

// Under a high-contrast theme, maps the finished pixels of `bitmap` in
// [left, right) x [top, bottom) (clipped to it) onto the theme's colours,
// after GDI's drawing is flushed; nothing otherwise. Each pixel must be
// mapped once after it was drawn: a mapped pixel mapped again would change.
void show_in_high_contrast(OffscreenBitmap* bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Deselects and deletes the section, then deletes the DC; nothing for one
// that make_offscreen_bitmap could not make.
void free_offscreen_bitmap(OffscreenBitmap* bitmap);
