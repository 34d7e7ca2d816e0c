// Anti-aliased shape rasterizer: coverage queries, one blend and the fill
// routines that both programs paint their whole interface with.
// A canvas is a caller-owned buffer of 32-bit pixels 0xAARRGGBB (bytes in
// memory blue, green, red, alpha), top row first, rows exactly `width` pixels
// apart, not premultiplied; every fill takes it as (pixels, width, height) and
// touches no word outside it, whatever the other arguments (NaN, infinities,
// huge or negative sizes). Nothing here allocates or keeps state.
//
// Geometry is in float pixels, x to the right, y downwards; pixel (x, y) is
// sampled once, at its centre (x + 0.5, y + 0.5). Every coverage is
// clamp(e + 0.5, 0, 1) with e how far the sample lies inside the edge, so a
// centre on the edge gets 0.5 and alpha 128. A coverage c becomes the alpha
// (int)(c * 255 + 0.5); a pixel whose alpha is 0 is neither read nor written.
// Angles are fractions of a turn, clockwise on screen from 12 o'clock
// (0 up, 0.25 at 3 o'clock, 0.5 down).
#pragma once
#include <cstdint>

// 0xAARRGGBB. The shapes ignore the alpha byte and always paint opaque colour
// weighted by coverage; callers write 0xFF there.
typedef uint32_t Color;

// The (pixels, width, height) triple of the fill routines, for callers that
// pass a canvas through their own functions. A canvas with width or height
// below 1 (or no pixels) is empty and every fill leaves it alone.
struct Canvas {
    uint32_t* pixels;
    int32_t width;
    int32_t height;
};

// Coverage in [0, 1] of one shape at the sample point (px, py); the callback
// clamps its own result (a NaN or out-of-range result still paints nothing
// outside the scan box).
typedef float (*CoverageFn)(const void* context, float px, float py);

// Shape contexts: plain records that the caller fills on its stack for one
// fill call.
struct RoundRectShape {
    float x0, y0, x1, y1;  // left, top, right, bottom
    float radius;          // corner radius, at most half the smaller side
};

struct TriangleShape {
    float x0, y0, x1, y1, x2, y2;  // vertices, either winding
    float radius;                  // how far the triangle is grown
};

struct ArcSpanShape {
    float cx, cy;      // centre
    float radius;      // of the ring's middle line
    float thickness;   // ring width
    float start, end;  // fractions of a turn, start <= end; may pass 1 (0.9 .. 1.1)
};

struct LineShape {
    float x0, y0, x1, y1;  // the segment's ends
    float half_thickness;
};

// Coverage queries --------------------------------------------------------

// Coverage of the band of width `thickness` centred on the circle of `radius`,
// for a sample at distance `dist` from the centre.
float ring_coverage(float dist, float radius, float thickness);

// The ring band limited to the angles 0 .. `fraction` of a turn; (dx, dy) is
// the sample relative to the centre and `dist` its length, already computed.
// Fraction <= 0 covers nothing; fraction >= 1 is exactly ring_coverage.
// The start edge ramps only clockwise of 12 o'clock, the end edge across its
// line, both in pixels of arc length at the sample's radius (at least 1).
float arc_coverage(float dx, float dy, float dist, float radius, float thickness, float fraction);

// As arc_coverage, plus a whole disc of diameter `thickness` on the middle line
// at each end of a partial arc (round caps); no caps when fraction <= 0 or >= 1.
float arc_capped_coverage(float dx, float dy, float dist, float radius, float thickness, float fraction);

// A capped arc with where its end cap sits worked out once, for shapes that
// ask many samples: arc_capped_coverage_of gives exactly arc_capped_coverage.
struct CappedArc {
    float radius, thickness, fraction;
    float end_x, end_up;  // the end cap's centre: end_x right of the circle's centre, end_up above it
};
CappedArc make_capped_arc(float radius, float thickness, float fraction);
float arc_capped_coverage_of(const CappedArc* arc, float dx, float dy, float dist);
// What arc_capped_coverage_of gives where the uncapped arc covers nothing
// (clear past its end): the caps alone, with no angle to work out.
float arc_caps_coverage_of(const CappedArc* arc, float dx, float dy);

// Alpha 0..255 (not a coverage) of the filled disc at the sample point.
int32_t disc_alpha(float px, float py, float cx, float cy, float radius);

// Euclidean distance from (px, py) to the segment (ax, ay)-(bx, by); a segment
// of zero length is its start point.
float segment_distance(float px, float py, float ax, float ay, float bx, float by);

// Pixel operation -----------------------------------------------------------

// `color` with its alpha byte forced to 0xFF mixed into `dst` by `alpha`
// (0..255, clamped), each of the four bytes as (s * a + d * (255 - a) + 127) / 255:
// alpha 255 gives the colour with alpha 0xFF, alpha 0 gives `dst` unchanged.
// Inline: the shapes' anti-aliased edges call it for every pixel.
inline uint32_t blend_pixel(uint32_t dst, Color color, int32_t alpha) {
    uint32_t a = static_cast<uint32_t>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
    uint32_t s = color | 0xFF000000u;
    if (a == 255) return s;  // the general formula gives exactly this; most pixels of a shape are covered
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sb = (s >> shift) & 0xFFu;
        uint32_t db = (dst >> shift) & 0xFFu;
        out |= ((sb * a + db * (255u - a) + 127u) / 255u) << shift;
    }
    return out;
}

// Coverage callbacks (CoverageFn form) --------------------------------------

// `context` is a RoundRectShape: the rectangle with corners of its radius.
float round_rect_coverage(const void* context, float px, float py);
// `context` is a TriangleShape: the triangle grown by its radius (inside for
// samples on an edge line, either winding).
float triangle_coverage(const void* context, float px, float py);
// `context` is an ArcSpanShape: the ring from start to end with round caps,
// angular ends cut sharply and smoothed only by the caps.
float arc_span_coverage(const void* context, float px, float py);
// `context` is a LineShape: the segment thickened by half_thickness, round ends.
float line_coverage(const void* context, float px, float py);

// Fill routines ---------------------------------------------------------------
// Each writes only pixels of its scan box that lie inside the canvas; the
// scan box of (x0, y0, x1, y1) is columns trunc(x0) - 1 .. trunc(x1) + 1 and
// rows trunc(y0) - 1 .. trunc(y1) + 1 (trunc towards zero), clipped to the
// canvas, rows top to bottom, pixels left to right. A box with a NaN edge
// visits nothing.

// Blends `color` into every pixel of the scan box of (x0, y0, x1, y1) by
// fn(context, x + 0.5, y + 0.5). With arc_span_coverage it skips, per row, the
// pixels inside the ring's hole, which it cannot cover.
void fill_coverage(uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1, float y1,
                   CoverageFn fn, const void* context, Color color);

// Rectangle (x0, y0)-(x1, y1) with corner `radius`, clamped to half the smaller
// side (so an over-large radius gives a pill, or a disc for a square). The
// inside has coverage radius + 0.5, so a radius below 0.5 paints it only partly.
void fill_round_rect(uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1, float y1,
                     float radius, Color color);

// Horizontal stadium filling (x0, y0)-(x1, y1): ends are half-discs of radius
// (y1 - y0) / 2 (a square box gives a disc).
void fill_pill(uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1, float y1, Color color);

// Triangle of the six floats x0, y0, x1, y1, x2, y2 (either winding) whose
// edges stay where given and whose corners are rounded with max(0.5, radius),
// scanning the vertices' bounding box. A radius not below the inradius (or a
// triangle of zero area) gives the disc of that radius at the incentre;
// vertices too large to square in float draw nothing.
void fill_round_triangle(uint32_t* pixels, int32_t width, int32_t height, const float* points, float radius,
                         Color color);

// Capsule: the segment (x0, y0)-(x1, y1) thickened by thickness / 2 with round
// caps; equal ends give a disc of diameter `thickness`.
void draw_line(uint32_t* pixels, int32_t width, int32_t height, float x0, float y0, float x1, float y1, float thickness,
               Color color);

// Dial tick: a square-ended bar `length` long (radially) and `thickness` wide,
// centred `distance` from (cx, cy) at `fraction` of a turn and pointing at the
// centre (fraction 0: vertical bar above the centre; 0.25: horizontal, right).
// Scans the square of half-side length / 2 + thickness + 1 about the bar's
// centre, in each row only the columns that the bar can reach.
void fill_tick(uint32_t* pixels, int32_t width, int32_t height, float cx, float cy, float fraction, float distance,
               float length, float thickness, Color color);

// Scan helper for hand-written ring loops -----------------------------------

// Half-open column range [begin, end).
struct ColumnSpan {
    int32_t begin;
    int32_t end;
};

// The columns of row y, within [x_begin, x_end), whose pixel centres lie in
// the hole of the ring of middle-line `radius` and width `thickness` about
// (cx, cy), with a margin for float rounding: no track, arc, capped arc or arc
// span of that ring gives any of them a non-zero alpha, so a ring loop may
// skip the span. Empty (begin == end) when the row misses the hole or an
// argument is not finite.
ColumnSpan ring_hole_columns(float cx, float cy, float radius, float thickness, int32_t y, int32_t x_begin,
                             int32_t x_end);
