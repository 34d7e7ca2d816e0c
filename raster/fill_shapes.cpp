// The shape fills built on the coverage ramp: rounded rectangles, pills,
// rounded triangles, capsule lines and dial ticks. Each visits only its scan
// box clipped to the canvas; all but the triangle split every row into
// certain spans and edge pixels (row_spans.h).
#include <cmath>

#include "raster/pixel_math.h"
#include "raster/row_spans.h"

// Row spans of the points within `radius` of the horizontal segment
// [left, right] seen from a row `oy` above or below it, with the nearest
// point chosen as the pill and the rounded rectangle choose it: `left` for
// centres before it, otherwise min(right, centre); the coverage is
// radius - distance + 0.5. `right` may lie a rounding step before `left`
// (a square box), and then centres from `left` on are measured from `right`.
static RowSpans rounded_row(float oy, float left, float right, float radius, double margin, int32_t x_begin,
                            int32_t x_end) {
    double o = std::fabs(static_cast<double>(oy));
    double reach = static_cast<double>(radius) + 0.5 + margin;
    if (!(reach > o)) return empty_row(x_begin);
    double w = std::sqrt(reach * reach - o * o);
    double reach_hi = right + w > left ? right + w : left;
    double full = static_cast<double>(radius) - 0.5 - margin;
    double full_lo = 1.0, full_hi = 0.0;
    if (full > o) {
        double wf = std::sqrt(full * full - o * o);
        full_lo = left - wf;
        // Past `left` the distance jumps to that from `right`; stop short of
        // `left` when that is already too far.
        full_hi = right + wf >= left ? right + wf : left - margin;
    }
    return row_spans(left - w, reach_hi, full_lo, full_hi, x_begin, x_end);
}

static double magnitude_of_box(float x0, float y0, float x1, float y1, const ScanRange& range) {
    return std::fabs(static_cast<double>(x0)) + std::fabs(static_cast<double>(y0)) +
           std::fabs(static_cast<double>(x1)) + std::fabs(static_cast<double>(y1)) + range.x_end + range.y_end;
}

static void round_rect_pixels(uint32_t* row, float py, int32_t x_begin, int32_t x_end, const RoundRectShape* shape,
                              Color color) {
    for (int32_t x = x_begin; x < x_end; x++) {
        paint_coverage(row + x, round_rect_coverage(shape, static_cast<float>(x) + 0.5f, py), color);
    }
}

void fill_round_rect(uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1, float y1,
                     float radius, Color color) {
    float half_side = (x1 - x0 < y1 - y0 ? x1 - x0 : y1 - y0) * 0.5f;
    float r = half_side < radius ? half_side : radius;
    RoundRectShape shape = {x0, y0, x1, y1, r};
    ScanRange range;
    if (!scan_box(pixels, width, height, x0, y0, x1, y1, &range)) return;
    // The nearest point of the inner rectangle, as round_rect_coverage takes it.
    float left = x0 + r, right = x1 - r, top = y0 + r, bottom = y1 - r;
    double magnitude = magnitude_of_box(x0, y0, x1, y1, range) + std::fabs(static_cast<double>(r));
    bool certain = certain_magnitude(magnitude);
    double margin = certain_margin(magnitude);
    for (int32_t y = range.y_begin; y < range.y_end; y++) {
        uint32_t* row = canvas_row(pixels, width, y);
        float py = static_cast<float>(y) + 0.5f;
        float ny = top > py ? top : (bottom < py ? bottom : py);
        RowSpans spans = certain ? rounded_row(py - ny, left, right, r, margin, range.x_begin, range.x_end)
                                 : exact_row(range.x_begin, range.x_end);
        round_rect_pixels(row, py, spans.begin, spans.full_begin, &shape, color);
        fill_run(row, spans.full_begin, spans.full_end, color);
        round_rect_pixels(row, py, spans.full_end, spans.end, &shape, color);
    }
}

static void pill_pixels(uint32_t* row, float oy, float left, float right, float r, int32_t x_begin, int32_t x_end,
                        Color color) {
    for (int32_t x = x_begin; x < x_end; x++) {
        float px = static_cast<float>(x) + 0.5f;
        float nx = left > px ? left : (right < px ? right : px);
        float e = r - std::sqrt(oy * oy + (px - nx) * (px - nx)) + 0.5f;
        if (!(e >= 0.0f)) continue;
        int32_t alpha = static_cast<int32_t>((e < 1.0f ? e : 1.0f) * 255.0f + 0.5f);
        if (alpha != 0) row[x] = blend_pixel(row[x], color, alpha);
    }
}

void fill_pill(uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1, float y1, Color color) {
    ScanRange range;
    if (!scan_box(pixels, width, height, x0, y0, x1, y1, &range)) return;
    float r = (y1 - y0) / 2.0f;
    float cy = (y0 + y1) / 2.0f;
    float left = x0 + r, right = x1 - r;
    double magnitude = magnitude_of_box(x0, y0, x1, y1, range);
    bool certain = certain_magnitude(magnitude);
    double margin = certain_margin(magnitude);
    for (int32_t y = range.y_begin; y < range.y_end; y++) {
        uint32_t* row = canvas_row(pixels, width, y);
        // The vertical distance is always from the middle line, so the ends
        // are half-discs of radius r.
        float oy = static_cast<float>(y) + 0.5f - cy;
        RowSpans spans = certain ? rounded_row(oy, left, right, r, margin, range.x_begin, range.x_end)
                                 : exact_row(range.x_begin, range.x_end);
        pill_pixels(row, oy, left, right, r, spans.begin, spans.full_begin, color);
        fill_run(row, spans.full_begin, spans.full_end, color);
        pill_pixels(row, oy, left, right, r, spans.full_end, spans.end, color);
    }
}

// The triangle's own edges as segments, without the inside test: the coverage
// of a triangle that has collapsed to a point (or of rounding noise).
static float triangle_outline_coverage(const void* context, float px, float py) {
    const TriangleShape* s = static_cast<const TriangleShape*>(context);
    float d = segment_distance(px, py, s->x0, s->y0, s->x1, s->y1);
    float e = segment_distance(px, py, s->x1, s->y1, s->x2, s->y2);
    float f = segment_distance(px, py, s->x2, s->y2, s->x0, s->y0);
    if (e < d) d = e;
    if (f < d) d = f;
    return ramp_coverage(s->radius - d);
}

// True when every edge of the triangle has its opposite vertex strictly on one
// side, computed as triangle_coverage does; a triangle failing this would
// count samples far outside it as inside.
static bool has_proper_sides(const TriangleShape* s) {
    const float xs[3] = {s->x0, s->x1, s->x2};
    const float ys[3] = {s->y0, s->y1, s->y2};
    float first = 0.0f;
    for (int i = 0; i < 3; i++) {
        int j = (i + 1) % 3;
        int k = (i + 2) % 3;
        float sk = (ys[k] - ys[i]) * (xs[j] - xs[i]) - (xs[k] - xs[i]) * (ys[j] - ys[i]);
        if (!std::isfinite(sk) || sk == 0.0f) return false;
        if (i == 0) first = sk;
        if ((sk > 0.0f) != (first > 0.0f)) return false;
    }
    return true;
}

void fill_round_triangle(uint32_t* pixels, int32_t width, int32_t height, const float* points, float radius,
                         Color color) {
    if (!points) return;
    float ax = points[0], ay = points[1], bx = points[2], by = points[3], cx = points[4], cy = points[5];
    float rr = radius > 0.5f ? radius : 0.5f;
    float a = std::sqrt((bx - cx) * (bx - cx) + (by - cy) * (by - cy));
    float b = std::sqrt((ax - cx) * (ax - cx) + (ay - cy) * (ay - cy));
    float c = std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
    float p = a + b + c;
    if (!std::isfinite(p)) return;
    float ix = ax, iy = ay, rho = 0.0f;
    if (p > 0.0f) {
        ix = (a * ax + b * bx + c * cx) / p;
        iy = (a * ay + b * by + c * cy) / p;
        rho = (std::fabs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) * 0.5f) / (p * 0.5f);
    }
    if (!std::isfinite(ix) || !std::isfinite(iy) || !std::isfinite(rho)) return;
    // Scaling about the incentre moves every edge inwards by rr; growing the
    // inner triangle by rr gives back the edges with corners of radius rr.
    float t = rho > rr ? (rho - rr) / rho : 0.0f;
    TriangleShape shape = {ix + (ax - ix) * t,
                           iy + (ay - iy) * t,
                           ix + (bx - ix) * t,
                           iy + (by - iy) * t,
                           ix + (cx - ix) * t,
                           iy + (cy - iy) * t,
                           rr};
    float x_lo = ax < bx ? (ax < cx ? ax : cx) : (bx < cx ? bx : cx);
    float x_hi = ax > bx ? (ax > cx ? ax : cx) : (bx > cx ? bx : cx);
    float y_lo = ay < by ? (ay < cy ? ay : cy) : (by < cy ? by : cy);
    float y_hi = ay > by ? (ay > cy ? ay : cy) : (by > cy ? by : cy);
    CoverageFn fn = has_proper_sides(&shape) ? triangle_coverage : triangle_outline_coverage;
    fill_coverage(pixels, width, height, x_lo, y_lo, x_hi, y_hi, fn, &shape, color);
}

// The centres px of row `py` within `radius` of the segment from (ax, ay) to
// (ax + vx, ay + vy), as [*from, *to]: the union of its two end discs and of
// the band beside it, which is one interval because the capsule is convex.
// False when there are none.
static bool capsule_range(double py, double ax, double ay, double vx, double vy, double radius, double* from,
                          double* to) {
    if (!(radius >= 0.0)) return false;
    bool any = false;
    double lo = INFINITY, hi = -INFINITY;
    for (int32_t end = 0; end < 2; end++) {
        double cx = ax + vx * end, o = py - (ay + vy * end);
        if (radius * radius < o * o) continue;
        double w = std::sqrt(radius * radius - o * o);
        lo = cx - w < lo ? cx - w : lo;
        hi = cx + w > hi ? cx + w : hi;
        any = true;
    }
    // The band: 0 <= (p - a) . v <= |v|^2 and |(p - a) x v| <= radius |v|.
    double len2 = vx * vx + vy * vy, oy = py - ay;
    double side = radius * std::sqrt(len2);
    double l1, h1, l2, h2;
    if (len2 > 0.0 && linear_range(vx, oy * vy - ax * vx, 0.0, len2, &l1, &h1) &&
        linear_range(vy, -ax * vy - oy * vx, -side, side, &l2, &h2)) {
        double l = l1 > l2 ? l1 : l2, h = h1 < h2 ? h1 : h2;
        if (l <= h) {
            lo = l < lo ? l : lo;
            hi = h > hi ? h : hi;
            any = true;
        }
    }
    *from = lo;
    *to = hi;
    return any;
}

static void line_pixels(uint32_t* row, float py, int32_t x_begin, int32_t x_end, const LineShape* shape, Color color) {
    for (int32_t x = x_begin; x < x_end; x++) {
        paint_coverage(row + x, line_coverage(shape, static_cast<float>(x) + 0.5f, py), color);
    }
}

void draw_line(uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1, float y1, float thickness,
               Color color) {
    float h = thickness / 2.0f;
    LineShape shape = {x0, y0, x1, y1, h};
    ScanRange range;
    if (!scan_box(pixels, width, height, (x0 < x1 ? x0 : x1) - h, (y0 < y1 ? y0 : y1) - h, (x0 > x1 ? x0 : x1) + h,
                  (y0 > y1 ? y0 : y1) + h, &range)) {
        return;
    }
    // The segment as segment_distance walks it: from (x0, y0) by these steps.
    float vx = x1 - x0, vy = y1 - y0;
    double magnitude = magnitude_of_box(x0, y0, x1, y1, range) + std::fabs(static_cast<double>(h));
    bool certain = certain_magnitude(magnitude);
    double margin = certain_margin(magnitude);
    for (int32_t y = range.y_begin; y < range.y_end; y++) {
        uint32_t* row = canvas_row(pixels, width, y);
        float py = static_cast<float>(y) + 0.5f;
        RowSpans spans = exact_row(range.x_begin, range.x_end);
        if (certain) {
            // Coverage h - distance + 0.5: 0 from h + 0.5 on, 1 within h - 0.5.
            double reach_lo, reach_hi, full_lo = 1.0, full_hi = 0.0;
            if (!capsule_range(py, x0, y0, vx, vy, h + 0.5 + margin, &reach_lo, &reach_hi)) continue;
            if (!capsule_range(py, x0, y0, vx, vy, h - 0.5 - margin, &full_lo, &full_hi)) {
                full_lo = 1.0;
                full_hi = 0.0;
            }
            spans = row_spans(reach_lo, reach_hi, full_lo, full_hi, range.x_begin, range.x_end);
        }
        line_pixels(row, py, spans.begin, spans.full_begin, &shape, color);
        fill_run(row, spans.full_begin, spans.full_end, color);
        line_pixels(row, py, spans.full_end, spans.end, &shape, color);
    }
}

// The bar of a tick seen from a row `dy` below its centre: the centres px
// with |(px - bx) * s - dy * k| <= along and |(px - bx) * k + dy * s| <= across,
// as [*from, *to]; false when there are none.
static bool bar_range(double dy, double bx, double s, double k, double along, double across, double* from, double* to) {
    double l1, h1, l2, h2;
    if (!(along >= 0.0) || !(across >= 0.0) || !linear_range(s, -bx * s - dy * k, -along, along, &l1, &h1) ||
        !linear_range(k, -bx * k + dy * s, -across, across, &l2, &h2)) {
        return false;
    }
    *from = l1 > l2 ? l1 : l2;
    *to = h1 < h2 ? h1 : h2;
    return *from <= *to;
}

static void tick_pixels(uint32_t* row, float dy, float bx, float s, float k, float hl, float ht, int32_t x_begin,
                        int32_t x_end, Color color) {
    for (int32_t x = x_begin; x < x_end; x++) {
        float dx = static_cast<float>(x) + 0.5f - bx;
        float along = dx * s - dy * k;
        float across = dx * k + dy * s;
        float ca = ramp_coverage(hl - std::fabs(along));
        float cb = ramp_coverage(ht - std::fabs(across));
        // Square ends, corners softened by the product of the two ramps.
        paint_coverage(row + x, cb * ca, color);
    }
}

void fill_tick(uint32_t* pixels, int32_t width, int32_t height, float cx, float cy, float fraction, float distance,
               float length, float thickness, Color color) {
    if (!pixels || width < 1 || height < 1) return;
    float phi = fraction * 2.0f * RASTER_PI;
    float s = std::sin(phi);
    float k = std::cos(phi);
    float bx = cx + s * distance;
    float by = cy - k * distance;
    float hl = length / 2.0f;     // along the radial direction
    float ht = thickness / 2.0f;  // across it
    float ext = hl + thickness + 1.0f;
    float left = bx - ext, right = bx + ext, top = by - ext, bottom = by + ext;
    if (left != left || right != right || top != top || bottom != bottom) return;
    ScanRange range;
    if (!clip_scan(width, height, trunc_held(left), trunc_held(right) + 1, trunc_held(top), trunc_held(bottom) + 1,
                   &range)) {
        return;
    }
    // The square box is much larger than a thin slanted bar; each row visits
    // only the columns the bar can reach.
    double magnitude = std::fabs(static_cast<double>(bx)) + std::fabs(static_cast<double>(by)) +
                       std::fabs(static_cast<double>(hl)) + std::fabs(static_cast<double>(ht)) + range.x_end +
                       range.y_end;
    bool certain = certain_magnitude(magnitude);
    double margin = certain_margin(magnitude);
    for (int32_t y = range.y_begin; y < range.y_end; y++) {
        uint32_t* row = canvas_row(pixels, width, y);
        float dy = static_cast<float>(y) + 0.5f - by;
        RowSpans spans = exact_row(range.x_begin, range.x_end);
        if (certain) {
            // Each ramp is 0 from its half-size + 0.5 on and 1 within half-size - 0.5.
            double reach_lo, reach_hi, full_lo = 1.0, full_hi = 0.0;
            if (!bar_range(dy, bx, s, k, hl + 0.5 + margin, ht + 0.5 + margin, &reach_lo, &reach_hi)) {
                continue;
            }
            if (!bar_range(dy, bx, s, k, hl - 0.5 - margin, ht - 0.5 - margin, &full_lo, &full_hi)) {
                full_lo = 1.0;
                full_hi = 0.0;
            }
            spans = row_spans(reach_lo, reach_hi, full_lo, full_hi, range.x_begin, range.x_end);
        }
        tick_pixels(row, dy, bx, s, k, hl, ht, spans.begin, spans.full_begin, color);
        fill_run(row, spans.full_begin, spans.full_end, color);
        tick_pixels(row, dy, bx, s, k, hl, ht, spans.full_end, spans.end, color);
    }
}
