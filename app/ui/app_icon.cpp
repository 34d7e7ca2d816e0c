// The mark in units of size / 64 about the icon's centre: a base disc of
// radius 30 whose coverage is the pixel's alpha, and a ring (radius 18,
// 7 wide, round caps, 0.655 of a turn from 12 o'clock) with a dot of radius
// 3.5 at 9 o'clock in the ring's gap. Ring and dot end at 21.5 units, well
// inside the disc, so every visible pixel is accent mixed with white.
#include "ui/app_icon.h"

#include <cmath>

#include "layout/layout.h"
#include "raster/raster.h"

namespace {

constexpr float ICON_DISC_RADIUS = 30.0f;
constexpr float ICON_RING_RADIUS = 18.0f;
constexpr float ICON_RING_THICKNESS = 7.0f;
constexpr float ICON_RING_FRACTION = 0.655f;
constexpr float ICON_DOT_RADIUS = 3.5f;

// One channel of the accent, turned white in proportion to `mark` (0..255).
uint32_t whitened(uint32_t accent_byte, int32_t mark) {
    return (accent_byte * (uint32_t)(255 - mark) + 255u * (uint32_t)mark + 127u) / 255u;
}

// The mark over the accent at one pixel; `context` is the size's unit.
uint32_t mark_color(const void* context, float dx, float dy, float dist) {
    float a = *static_cast<const float*>(context);
    int32_t mark =
        (int32_t)(arc_capped_coverage(dx, dy, dist, ICON_RING_RADIUS * a, ICON_RING_THICKNESS * a, ICON_RING_FRACTION) *
                      255.0f +
                  0.5f);
    int32_t dot = disc_alpha(dx, dy, -ICON_RING_RADIUS * a, 0.0f, ICON_DOT_RADIUS * a);
    if (dot > mark) mark = dot;
    uint32_t blue = whitened(COLOR_ACCENT & 0xFFu, mark);
    uint32_t green = whitened((COLOR_ACCENT >> 8) & 0xFFu, mark);
    uint32_t red = whitened((COLOR_ACCENT >> 16) & 0xFFu, mark);
    return (red << 16) | (green << 8) | blue;
}

}  // namespace

void fill_icon_disc(uint32_t* pixels, int32_t size, float disc_radius, IconColorFn color, const void* context) {
    if (size < 1) return;
    float c = (float)size / 2.0f;
    for (int32_t y = 0; y < size; y++) {
        for (int32_t x = 0; x < size; x++) {
            float px = (float)x + 0.5f;
            float py = (float)y + 0.5f;
            uint32_t* pixel = &pixels[(size_t)y * (size_t)size + (size_t)x];
            int32_t g = disc_alpha(px, py, c, c, disc_radius);
            if (g == 0) {
                *pixel = 0;
                continue;
            }
            float dx = px - c;
            float dy = py - c;
            float dist = std::sqrt(dx * dx + dy * dy);
            *pixel = ((uint32_t)g << 24) | (color(context, dx, dy, dist) & 0x00FFFFFFu);
        }
    }
}

void draw_app_icon(uint32_t* pixels, int32_t size) {
    float a = (float)size / 64.0f;
    fill_icon_disc(pixels, size, ICON_DISC_RADIUS * a, mark_color, &a);
}
