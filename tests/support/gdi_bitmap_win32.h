// Reading back what GDI drew into an off-screen bitmap
// (platform/offscreen_bitmap_win32.h), which a test makes with
// make_offscreen_bitmap(nullptr, ...). Pixel (x, y) is pixels[y * width +
// x], a 0x00RRGGBB word (GDI's text and blits leave the top byte
// unspecified). Windows only.
#pragma once
#include "platform/offscreen_bitmap_win32.h"

#include <cstdint>
#include <vector>

// Flushes GDI's pending drawing and returns a copy of every pixel, top row first.
std::vector<uint32_t> gdi_bitmap_pixels(const OffscreenBitmap* bitmap);
