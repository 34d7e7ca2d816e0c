// A client-sized canvas for the tabs' software layers, and a probe that tells
// how strongly one colour was painted into a pixel, so that anti-aliased
// strokes can be checked without storing images.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "layout/layout.h"
#include "raster/raster.h"

struct ProbeCanvas {
    std::vector<uint32_t> pixels;
    Canvas canvas;

    explicit ProbeCanvas(const Layout& layout)
        : pixels((size_t)layout.client_width * (size_t)layout.client_height, COLOR_BG),
          canvas{pixels.data(), layout.client_width, layout.client_height} {}

    uint32_t at(int32_t x, int32_t y) const { return pixels[(size_t)y * (size_t)canvas.width + (size_t)x]; }
};

// How much of `color` lies over `under` in `pixel`, 0..1, read from each of
// red, green and blue; -1 when the pixel is not such a mix (another colour
// was painted, or the channels disagree by more than rounding).
inline float ink_of(uint32_t pixel, Color color, Color under = COLOR_BG) {
    float sum = 0.0f;
    float first = -1.0f;
    for (int32_t shift = 0; shift <= 16; shift += 8) {
        int32_t p = (int32_t)((pixel >> shift) & 0xFF);
        int32_t c = (int32_t)((color >> shift) & 0xFF);
        int32_t u = (int32_t)((under >> shift) & 0xFF);
        float a = (float)(p - u) / (float)(c - u);
        if (a < -0.02f || a > 1.02f) return -1.0f;
        if (first >= 0.0f && std::abs(a - first) > 0.05f) return -1.0f;
        if (first < 0.0f) first = a;
        sum += a;
    }
    return sum / 3.0f;
}

// The pixel that holds the point (x, y).
inline int32_t pixel_of(float v) { return (int32_t)v; }
