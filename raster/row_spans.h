// Per-row shortcuts of the shape fills. A fill splits each row of its scan
// box into columns whose alpha is certainly 0 (skipped), columns whose alpha
// is certainly 255 (the colour written directly, as blend_pixel would at
// 255) and the edge columns between, which get their exact coverage.
//
// Invariant: a shape computes its certain ranges in double from the very
// float values its per-pixel maths uses, with the edge distance moved by
// `certain_margin` away from both ends of the one-pixel ramp (a centre counts
// as outside only if it lies at least margin beyond where the coverage
// reaches 0, and as full only if it lies at least margin inside where it
// reaches 1). The margin is far larger than the float rounding of the
// per-pixel maths (a few steps of the magnitudes involved) and of the double
// maths here, so no pixel in a certain span would get another alpha from
// its exact coverage. Geometry too large for that, or not finite, takes the
// exact path in every column.
#pragma once
#include <cmath>
#include <cstdint>

#include "raster/pixel_math.h"

// Columns of one row: those outside [begin, end) get alpha 0; within it,
// [full_begin, full_end) get alpha 255 and the columns on either side of
// that their exact coverage. begin <= full_begin <= full_end <= end.
struct RowSpans {
    int32_t begin, full_begin, full_end, end;
};

// Beyond this sum of the absolute values of a shape's coordinates, sizes and
// pixel centres, every column takes the exact path.
constexpr double CERTAIN_MAGNITUDE_LIMIT = 1e7;

// The distance (in pixels of edge distance) that the certain ranges keep
// from the ramp, for geometry of the given magnitude: a thousandth of a pixel
// plus 1e-5 of the magnitude, some hundred float steps.
inline double certain_margin(double magnitude) { return 1e-3 + 1e-5 * magnitude; }

inline bool certain_magnitude(double magnitude) { return magnitude < CERTAIN_MAGNITUDE_LIMIT; }

// Every column of [x_begin, x_end) takes the exact path.
inline RowSpans exact_row(int32_t x_begin, int32_t x_end) { return {x_begin, x_begin, x_begin, x_end}; }

inline RowSpans empty_row(int32_t x_begin) { return {x_begin, x_begin, x_begin, x_begin}; }

// The first column whose centre x + 0.5 is at least c, held to [lo, hi].
inline int32_t first_column_from(double c, int32_t lo, int32_t hi) {
    double x = std::ceil(c - 0.5);
    if (!(x > lo)) return lo;
    return x < hi ? static_cast<int32_t>(x) : hi;
}

// One past the last column whose centre x + 0.5 is at most c, held to [lo, hi].
inline int32_t end_column_at(double c, int32_t lo, int32_t hi) {
    double x = std::floor(c - 0.5) + 1.0;
    if (!(x > lo)) return lo;
    return x < hi ? static_cast<int32_t>(x) : hi;
}

// The columns of [x_begin, x_end) whose centres lie in [reach_lo, reach_hi]
// (outside it the shape's alpha is certainly 0) and, among them, those in
// [full_lo, full_hi] (certainly alpha 255; an empty or reversed range for
// none). A NaN bound makes the whole row exact.
inline RowSpans row_spans(double reach_lo, double reach_hi, double full_lo, double full_hi, int32_t x_begin,
                          int32_t x_end) {
    if (reach_lo != reach_lo || reach_hi != reach_hi || full_lo != full_lo || full_hi != full_hi) {
        return exact_row(x_begin, x_end);
    }
    RowSpans spans;
    spans.begin = first_column_from(reach_lo, x_begin, x_end);
    spans.end = end_column_at(reach_hi, spans.begin, x_end);
    spans.full_begin = first_column_from(full_lo, spans.begin, spans.end);
    spans.full_end = end_column_at(full_hi, spans.full_begin, spans.end);
    return spans;
}

// The values of v with lo <= a * v + b <= hi, as [*from, *to] (infinite when
// a is 0); false when there are none.
inline bool linear_range(double a, double b, double lo, double hi, double* from, double* to) {
    if (a == 0.0) {
        *from = -INFINITY;
        *to = INFINITY;
        return lo <= b && b <= hi;
    }
    double p = (lo - b) / a, q = (hi - b) / a;
    *from = a > 0.0 ? p : q;
    *to = a > 0.0 ? q : p;
    return *from <= *to;
}

// Writes what blend_pixel gives at alpha 255, the colour with alpha 0xFF,
// into columns [begin, end) of a row.
inline void fill_run(uint32_t* row, int32_t begin, int32_t end, Color color) {
    uint32_t value = color | 0xFF000000u;
    for (int32_t x = begin; x < end; x++) row[x] = value;
}
