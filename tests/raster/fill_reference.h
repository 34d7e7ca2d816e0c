// The fill rules of the pill, rounded rectangle, dial tick and capsule line
// written out plainly, as the tests' independent account of every pixel:
// each pixel of the shape's scan box gets its coverage from the formulas, in
// their order of operations, then its alpha and the blend. No pixel is
// skipped and no run is filled, so a fill that does either can be compared
// with these bit for bit. Safe for any float (NaN, infinities, huge values).
#pragma once
#include <cmath>
#include <cstdint>

#include "raster/raster.h"

// [begin, end) of the pixels from trunc(lo) - before up to but excluding
// trunc(hi) + after, within [0, limit); empty for a NaN bound.
inline void reference_range(float lo, float hi, int32_t before, int32_t after, int32_t limit, int32_t* begin,
                            int32_t* end) {
    *begin = *end = 0;
    if (lo != lo || hi != hi) return;
    double l = std::trunc(std::fmax(-1e10, std::fmin(1e10, (double)lo))) - before;
    double h = std::trunc(std::fmax(-1e10, std::fmin(1e10, (double)hi))) + after;
    if (l < 0.0) l = 0.0;
    if (h > limit) h = limit;
    if (l < h) {
        *begin = (int32_t)l;
        *end = (int32_t)h;
    }
}

inline float reference_clamp(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Truncation of c * 255 + 0.5 for a coverage in [0, 1]; 0 for NaN.
inline int32_t reference_alpha(float c) {
    float a = c * 255.0f + 0.5f;
    return a >= 1.0f ? (int32_t)(a < 255.0f ? a : 255.0f) : 0;
}

// Each byte (s * a + d * (255 - a) + 127) / 255, s the colour with alpha 0xFF.
inline uint32_t reference_blend(uint32_t dst, Color color, int32_t alpha) {
    uint32_t s = color | 0xFF000000u, a = (uint32_t)alpha, out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sb = (s >> shift) & 0xFFu, db = (dst >> shift) & 0xFFu;
        out |= ((sb * a + db * (255u - a) + 127u) / 255u) << shift;
    }
    return out;
}

inline void reference_paint(uint32_t* pixel, float coverage, Color color) {
    int32_t alpha = reference_alpha(coverage);
    if (alpha != 0) *pixel = reference_blend(*pixel, color, alpha);
}

inline void reference_fill_pill(uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1, float y1,
                                Color color) {
    if (!pixels || width < 1 || height < 1) return;
    int32_t xb, xe, yb, ye;
    reference_range(x0, x1, 1, 2, width, &xb, &xe);
    reference_range(y0, y1, 1, 2, height, &yb, &ye);
    float r = (y1 - y0) / 2.0f;
    float cy = (y0 + y1) / 2.0f;
    for (int32_t y = yb; y < ye; y++) {
        for (int32_t x = xb; x < xe; x++) {
            float px = x + 0.5f, py = y + 0.5f;
            float nx = x0 + r > px ? x0 + r : (x1 - r < px ? x1 - r : px);
            float e = r - std::sqrt((py - cy) * (py - cy) + (px - nx) * (px - nx)) + 0.5f;
            if (!(e >= 0.0f)) continue;
            int32_t alpha = (int32_t)((e < 1.0f ? e : 1.0f) * 255.0f + 0.5f);
            uint32_t* p = pixels + (size_t)y * width + x;
            if (alpha != 0) *p = reference_blend(*p, color, alpha);
        }
    }
}

inline void reference_fill_round_rect(uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1,
                                      float y1, float radius, Color color) {
    if (!pixels || width < 1 || height < 1) return;
    int32_t xb, xe, yb, ye;
    reference_range(x0, x1, 1, 2, width, &xb, &xe);
    reference_range(y0, y1, 1, 2, height, &yb, &ye);
    float half_side = (x1 - x0 < y1 - y0 ? x1 - x0 : y1 - y0) * 0.5f;
    float r = half_side < radius ? half_side : radius;
    for (int32_t y = yb; y < ye; y++) {
        for (int32_t x = xb; x < xe; x++) {
            float px = x + 0.5f, py = y + 0.5f;
            float nx = x0 + r > px ? x0 + r : (x1 - r < px ? x1 - r : px);
            float ny = y0 + r > py ? y0 + r : (y1 - r < py ? y1 - r : py);
            float d = std::sqrt((px - nx) * (px - nx) + (py - ny) * (py - ny));
            reference_paint(pixels + (size_t)y * width + x, reference_clamp(r - d + 0.5f), color);
        }
    }
}

inline void reference_fill_tick(uint32_t* pixels, int32_t width, int32_t height, float cx, float cy, float fraction,
                                float distance, float length, float thickness, Color color) {
    if (!pixels || width < 1 || height < 1) return;
    float phi = fraction * 2.0f * 3.1415927f;
    float s = std::sin(phi), k = std::cos(phi);
    float bx = cx + s * distance, by = cy - k * distance;
    float hl = length / 2.0f, ht = thickness / 2.0f;
    float ext = hl + thickness + 1.0f;
    int32_t xb, xe, yb, ye;
    reference_range(bx - ext, bx + ext, 0, 1, width, &xb, &xe);
    reference_range(by - ext, by + ext, 0, 1, height, &yb, &ye);
    for (int32_t y = yb; y < ye; y++) {
        for (int32_t x = xb; x < xe; x++) {
            float dx = x + 0.5f - bx, dy = y + 0.5f - by;
            float along = dx * s - dy * k;
            float across = dx * k + dy * s;
            float ca = reference_clamp(hl - std::fabs(along) + 0.5f);
            float cb = reference_clamp(ht - std::fabs(across) + 0.5f);
            reference_paint(pixels + (size_t)y * width + x, cb * ca, color);
        }
    }
}

inline float reference_segment_distance(float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay;
    float len2 = vx * vx + vy * vy;
    float t = 0.0f;
    if (len2 > 0.0f) {
        t = ((py - ay) * vy + (px - ax) * vx) / len2;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    }
    float ox = px - (ax + vx * t), oy = py - (ay + vy * t);
    return std::sqrt(ox * ox + oy * oy);
}

inline void reference_draw_line(uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1, float y1,
                                float thickness, Color color) {
    if (!pixels || width < 1 || height < 1) return;
    float h = thickness / 2.0f;
    int32_t xb, xe, yb, ye;
    reference_range((x0 < x1 ? x0 : x1) - h, (x0 > x1 ? x0 : x1) + h, 1, 2, width, &xb, &xe);
    reference_range((y0 < y1 ? y0 : y1) - h, (y0 > y1 ? y0 : y1) + h, 1, 2, height, &yb, &ye);
    for (int32_t y = yb; y < ye; y++) {
        for (int32_t x = xb; x < xe; x++) {
            float d = reference_segment_distance(x + 0.5f, y + 0.5f, x0, y0, x1, y1);
            reference_paint(pixels + (size_t)y * width + x, reference_clamp(h - d + 0.5f), color);
        }
    }
}
