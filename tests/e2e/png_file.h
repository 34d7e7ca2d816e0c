// A small PNG writer for the end-to-end screenshots: 8-bit RGB, the Sub
// filter on every row, and deflate with fixed Huffman codes whose only
// matches are runs (distance 1 or 3), which is what flat UI colours need.
#pragma once
#include <cstdint>

// Writes `width` x `height` pixels, 0x00RRGGBB, rows top to bottom exactly
// `width` apart, to `path` (UTF-8). False when the file cannot be written
// or memory runs out.
bool write_png(const char* path, const uint32_t* pixels, int32_t width, int32_t height);
