// Coverage queries for one sample point: ring bands, arcs clockwise from
// 12 o'clock with and without round caps, discs and segment distance. Pure
// single-precision functions; NaN geometry yields coverage 0.
#include <cmath>

#include "raster/pixel_math.h"

float ring_coverage(float dist, float radius, float thickness) {
    return ramp_coverage(thickness / 2.0f - std::fabs(dist - radius));
}

float arc_coverage(float dx, float dy, float dist, float radius, float thickness, float fraction) {
    float ring = ring_coverage(dist, radius, thickness);
    if (fraction >= 1.0f) return ring;
    if (!(fraction > 0.0f) || ring <= 0.0f) return 0.0f;
    float theta = std::atan2(dx, -dy);
    if (theta < 0.0f) theta += RASTER_TWO_PI;
    // Angles become arc lengths at the sample's own radius, never below one
    // pixel, so the ramps stay one pixel wide near the centre too.
    float r = dist > 1.0f ? dist : 1.0f;
    float start = ramp_coverage(r * theta);
    float end = ramp_coverage((fraction * 2.0f * RASTER_PI - theta) * r);
    return start * ring * end;
}

CappedArc make_capped_arc(float radius, float thickness, float fraction) {
    float phi = fraction * 2.0f * RASTER_PI;
    return CappedArc{radius, thickness, fraction, radius * std::sin(phi), radius * std::cos(phi)};
}

namespace {

// The greatest of the arc's coverage `c` and its two caps'.
float with_caps(const CappedArc* arc, float dx, float dy, float c) {
    float radius = arc->radius;
    float h = arc->thickness / 2.0f;
    float d0 = std::sqrt((dy + radius) * (dy + radius) + dx * dx);
    float start_cap = ramp_coverage(h - d0);
    float m = start_cap > c ? start_cap : c;
    float ex = dx - arc->end_x;
    float ey = dy + arc->end_up;
    float end_cap = ramp_coverage(h - std::sqrt(ex * ex + ey * ey));
    return end_cap > m ? end_cap : m;
}

}  // namespace

float arc_capped_coverage_of(const CappedArc* arc, float dx, float dy, float dist) {
    float c = arc_coverage(dx, dy, dist, arc->radius, arc->thickness, arc->fraction);
    if (!(arc->fraction > 0.0f) || arc->fraction >= 1.0f) return c;
    return with_caps(arc, dx, dy, c);
}

float arc_caps_coverage_of(const CappedArc* arc, float dx, float dy) {
    if (!(arc->fraction > 0.0f) || arc->fraction >= 1.0f) return 0.0f;
    return with_caps(arc, dx, dy, 0.0f);
}

float arc_capped_coverage(float dx, float dy, float dist, float radius, float thickness, float fraction) {
    CappedArc arc = make_capped_arc(radius, thickness, fraction);
    return arc_capped_coverage_of(&arc, dx, dy, dist);
}

int32_t disc_alpha(float px, float py, float cx, float cy, float radius) {
    float d = std::sqrt((py - cy) * (py - cy) + (px - cx) * (px - cx));
    return static_cast<int32_t>(ramp_coverage(radius - d) * 255.0f + 0.5f);
}

float segment_distance(float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax;
    float vy = by - ay;
    float len2 = vx * vx + vy * vy;
    float t = 0.0f;
    if (len2 > 0.0f) {
        t = ((py - ay) * vy + (px - ax) * vx) / len2;
        if (t < 0.0f) t = 0.0f;
        if (t > 1.0f) t = 1.0f;
    }
    float ox = px - (ax + vx * t);
    float oy = py - (ay + vy * t);
    return std::sqrt(ox * ox + oy * oy);
}
