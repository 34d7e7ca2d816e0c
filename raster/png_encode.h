// A small PNG encoder for the build's icon file and the end-to-end tests'
// screenshots: 8-bit RGB or RGBA, rows unfiltered, and deflate with fixed
// Huffman codes and matches anywhere in the window (raster/deflate.h), which
// finds the repeated pixels and rows of flat colours, transparent margins
// and shapes. No library involved.
#pragma once
#include <cstddef>
#include <cstdint>

// Bytes of an encoded file; the caller frees `data` with free().
struct PngBytes {
    uint8_t* data;
    size_t length;
};

enum PngChannels {
    PNG_RGB = 3,   // pixels 0x??RRGGBB, the top byte ignored
    PNG_RGBA = 4,  // pixels 0xAARRGGBB, straight (not premultiplied) alpha
};

// Encodes `width` x `height` pixels, rows top to bottom exactly `width`
// apart, into a complete PNG file in `out`. False (and `out` empty) when a
// size is below 1 or memory runs out.
[[nodiscard]] bool png_encode(PngBytes* out, const uint32_t* pixels, int32_t width, int32_t height,
                              PngChannels channels);

// Encodes as png_encode does, as RGB, and writes the file to `path` (UTF-8);
// false when it cannot be encoded or written.
bool write_png(const char* path, const uint32_t* pixels, int32_t width, int32_t height);
