// Top-down 32-bit DIB sections: pixel buffers that the software layer writes
// directly and GDI reads and draws into. Included only by *_win32.cpp files.
#pragma once
#include "platform/win32_api.h"

#include <cstdint>

// A DIB section of `width` x `height` pixels, top row first: pixel (x, y) is
// the 0xAARRGGBB word (*out_pixels)[y * width + x]. `dc` is as
// CreateDIBSection takes it (nullptr is fine for RGB colours). Returns
// nullptr, with *out_pixels nullptr, when it cannot be made; the caller
// deletes it with DeleteObject.
HBITMAP create_top_down_dib(HDC dc, int32_t width, int32_t height, uint32_t** out_pixels);
