// Coverage callbacks of the callback fills: rounded rectangle, grown triangle,
// capped arc span and capsule line, each reading its shape record.
#include <cmath>

#include "raster/pixel_math.h"

float round_rect_coverage(const void* context, float px, float py) {
    const RoundRectShape* s = static_cast<const RoundRectShape*>(context);
    float r = s->radius;
    // Nearest point of the rectangle shrunk by r; its distance is 0 inside.
    float nx = s->x0 + r > px ? s->x0 + r : (s->x1 - r < px ? s->x1 - r : px);
    float ny = s->y0 + r > py ? s->y0 + r : (s->y1 - r < py ? s->y1 - r : py);
    float d = std::sqrt((px - nx) * (px - nx) + (py - ny) * (py - ny));
    return ramp_coverage(r - d);
}

float triangle_coverage(const void* context, float px, float py) {
    const TriangleShape* s = static_cast<const TriangleShape*>(context);
    const float xs[3] = {s->x0, s->x1, s->x2};
    const float ys[3] = {s->y0, s->y1, s->y2};
    // Inside unless the sample and the opposite vertex lie strictly on
    // different sides of some edge; this holds for either winding.
    bool inside = true;
    for (int i = 0; i < 3; i++) {
        int j = (i + 1) % 3;
        int k = (i + 2) % 3;
        float ex = xs[j] - xs[i];
        float ey = ys[j] - ys[i];
        float sk = (ys[k] - ys[i]) * ex - (xs[k] - xs[i]) * ey;
        float sp = (py - ys[i]) * ex - (px - xs[i]) * ey;
        if (sk * sp < 0.0f) inside = false;
    }
    float d = 0.0f;
    if (!inside) {
        d = 1e9f;
        for (int i = 0; i < 3; i++) {
            int j = (i + 1) % 3;
            float e = segment_distance(px, py, xs[i], ys[i], xs[j], ys[j]);
            if (e < d) d = e;
        }
    }
    return ramp_coverage(s->radius - d);
}

// Angle of (dx, dy) clockwise from 12 o'clock, relative to `start` turns and
// wrapped into [0, 2 pi). Huge offsets are reduced first so the wrapping loops
// stay short; NaN stays NaN (and then matches no sweep).
static float angle_after_start(float dx, float dy, float start) {
    float theta = std::atan2(dx, -dy);
    if (theta < 0.0f) theta += RASTER_TWO_PI;
    theta -= start * 2.0f * RASTER_PI;
    if (!(std::fabs(theta) < 16.0f * RASTER_TWO_PI)) theta = std::fmod(theta, RASTER_TWO_PI);
    while (theta < 0.0f) theta += RASTER_TWO_PI;
    while (theta >= RASTER_TWO_PI) theta -= RASTER_TWO_PI;
    return theta;
}

float arc_span_coverage(const void* context, float px, float py) {
    const ArcSpanShape* s = static_cast<const ArcSpanShape*>(context);
    float dx = px - s->cx;
    float dy = py - s->cy;
    float dist = std::sqrt(dx * dx + dy * dy);
    float h = s->thickness / 2.0f;
    float theta = angle_after_start(dx, dy, s->start);
    float sweep = (s->end - s->start) * 2.0f * RASTER_PI;
    float c = theta <= sweep ? ramp_coverage(h - std::fabs(dist - s->radius)) : 0.0f;
    const float ends[2] = {s->start, s->end};
    for (float f : ends) {
        float phi = f * 2.0f * RASTER_PI;
        float ox = px - (s->cx + s->radius * std::sin(phi));
        float oy = py - (s->cy - s->radius * std::cos(phi));
        float cap = ramp_coverage(h - std::sqrt(ox * ox + oy * oy));
        if (cap > c) c = cap;
    }
    return c;
}

float line_coverage(const void* context, float px, float py) {
    const LineShape* s = static_cast<const LineShape*>(context);
    return ramp_coverage(s->half_thickness - segment_distance(px, py, s->x0, s->y0, s->x1, s->y1));
}
