// Arithmetic shared by the rasterizer's files: the one-pixel ramp, the
// coverage-to-alpha rounding, the turn constants and the clipped scan ranges.
// Every float-to-int conversion here is range-checked first, so no input (NaN,
// infinities, huge values) reaches an undefined conversion.
#pragma once
#include <cstddef>
#include <cstdint>

#include "raster/raster.h"

constexpr float RASTER_PI = 3.1415927f;      // bits 0x40490FDB
constexpr float RASTER_TWO_PI = 6.2831855f;  // bits 0x40C90FDB, the wrap of a full turn

// clamp(e + 0.5, 0, 1): coverage of a sample lying e pixels inside an edge.
// A NaN becomes 0, so a shape with NaN geometry paints nothing.
inline float ramp_coverage(float e) {
    float c = e + 0.5f;
    if (!(c > 0.0f)) return 0.0f;
    return c < 1.0f ? c : 1.0f;
}

// Truncation of c * 255 + 0.5. Coverages in [0, 1] give exactly that; a
// callback's NaN or out-of-range value is held to 0..255.
inline int32_t alpha_from_coverage(float c) {
    float a = c * 255.0f + 0.5f;
    if (!(a >= 1.0f)) return 0;
    if (a >= 255.0f) return 255;
    return static_cast<int32_t>(a);
}

// Conversion towards zero, held to +-2^30 so that the scan arithmetic around
// it cannot overflow. NaN must be rejected by the caller.
inline int32_t trunc_held(float v) {
    if (v >= 1073741824.0f) return 1073741824;
    if (v <= -1073741824.0f) return -1073741824;
    return static_cast<int32_t>(v);
}

// Half-open pixel range [x_begin, x_end) x [y_begin, y_end) inside the canvas.
struct ScanRange {
    int32_t x_begin, x_end;
    int32_t y_begin, y_end;
};

// Clips the columns lo .. hi - 1 and rows top .. bottom - 1 (already offset
// from the box) to the canvas; false when nothing is left to visit.
inline bool clip_scan(int32_t width, int32_t height, int32_t lo, int32_t hi, int32_t top, int32_t bottom,
                      ScanRange* range) {
    range->x_begin = lo > 0 ? lo : 0;
    range->x_end = hi < width ? hi : width;
    range->y_begin = top > 0 ? top : 0;
    range->y_end = bottom < height ? bottom : height;
    return range->x_begin < range->x_end && range->y_begin < range->y_end;
}

// The scan box of fill_coverage and fill_pill: columns from trunc(x0) - 1 up to
// but excluding trunc(x1) + 2, rows likewise, clipped to the canvas. False
// for an empty canvas, a box with a NaN edge or a box wholly outside.
inline bool scan_box(const uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1, float y1,
                     ScanRange* range) {
    if (!pixels || width < 1 || height < 1) return false;
    if (x0 != x0 || y0 != y0 || x1 != x1 || y1 != y1) return false;
    return clip_scan(width, height, trunc_held(x0) - 1, trunc_held(x1) + 2, trunc_held(y0) - 1, trunc_held(y1) + 2,
                     range);
}

inline uint32_t* canvas_row(uint32_t* pixels, int32_t width, int32_t y) {
    return pixels + static_cast<ptrdiff_t>(y) * width;
}

// The coverage-to-pixel step: a pixel whose alpha rounds to 0 is not touched.
inline void paint_coverage(uint32_t* pixel, float coverage, Color color) {
    int32_t alpha = alpha_from_coverage(coverage);
    if (alpha != 0) *pixel = blend_pixel(*pixel, color, alpha);
}
