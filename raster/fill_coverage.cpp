// fill_coverage: the generic callback fill over a clipped scan box, and the
// per-row hole span that lets ring fills skip the pixels inside a ring.
#include <cmath>

#include "raster/pixel_math.h"

ColumnSpan ring_hole_columns(float cx, float cy, float radius, float thickness, int32_t y, int32_t x_begin,
                             int32_t x_end) {
    ColumnSpan none = {x_begin, x_begin};
    if (!(x_begin < x_end)) return none;
    double c_x = cx, c_y = cy, r = radius, t = thickness;
    if (!std::isfinite(c_x) || !std::isfinite(c_y) || !std::isfinite(r) || !std::isfinite(t)) {
        return none;
    }
    // Band and caps end thickness / 2 + 0.5 inside the middle line. The margin
    // covers the float rounding of the per-pixel maths, which grows with the
    // magnitudes involved; a sample that close to the edge gets alpha 0 anyway.
    double margin = 1e-3 + 1e-5 * (std::fabs(c_x) + std::fabs(c_y) + std::fabs(r) + std::fabs(t));
    double hole = r - t * 0.5 - 0.5 - margin;
    if (!(hole > 0.0)) return none;
    double dy = y + 0.5 - c_y;
    double half2 = hole * hole - dy * dy;
    if (!(half2 > 0.0)) return none;
    double half = std::sqrt(half2);
    // Columns x with |x + 0.5 - cx| < half.
    double first = std::floor(c_x - half - 0.5) + 1.0;
    double last = std::ceil(c_x + half - 0.5);  // exclusive
    if (first < x_begin) first = x_begin;
    if (last > x_end) last = x_end;
    if (!(first < last)) return none;
    ColumnSpan span = {static_cast<int32_t>(first), static_cast<int32_t>(last)};
    return span;
}

static void fill_columns(uint32_t* row, int32_t y, int32_t x_begin, int32_t x_end, CoverageFn fn, const void* context,
                         Color color) {
    float py = static_cast<float>(y) + 0.5f;
    for (int32_t x = x_begin; x < x_end; x++) {
        paint_coverage(row + x, fn(context, static_cast<float>(x) + 0.5f, py), color);
    }
}

void fill_coverage(uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1, float y1,
                   CoverageFn fn, const void* context, Color color) {
    ScanRange range;
    if (!fn || !scan_box(pixels, width, height, x0, y0, x1, y1, &range)) return;
    // An arc span covers nothing inside its ring's hole; a dial-sized ring
    // would otherwise spend most of its box there.
    const ArcSpanShape* arc = fn == arc_span_coverage ? static_cast<const ArcSpanShape*>(context) : nullptr;
    for (int32_t y = range.y_begin; y < range.y_end; y++) {
        uint32_t* row = canvas_row(pixels, width, y);
        ColumnSpan hole = {range.x_end, range.x_end};
        if (arc) {
            hole = ring_hole_columns(arc->cx, arc->cy, arc->radius, arc->thickness, y, range.x_begin, range.x_end);
            if (hole.begin == hole.end) hole.begin = hole.end = range.x_end;
        }
        fill_columns(row, y, range.x_begin, hole.begin, fn, context, color);
        fill_columns(row, y, hole.end, range.x_end, fn, context, color);
    }
}
