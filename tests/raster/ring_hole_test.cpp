// Ring fills skip the pixels inside the ring's hole: the skipped span is
// really inside the hole, and skipping it changes no pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "raster/raster.h"
#include "raster_fixture.h"

namespace {

// The same coverage behind another function pointer, so fill_coverage scans
// the whole box.
float arc_span_unskipped(const void* context, float px, float py) { return arc_span_coverage(context, px, py); }

const ArcSpanShape RINGS[] = {
    {40.0f, 30.0f, 20.0f, 4.0f, 0.0f, 1.0f},        // the full ring
    {40.3f, 29.7f, 11.0f, 4.0f, 0.09f, 0.828f},     // the finish arrow's arc
    {37.5f, 31.5f, 24.0f, 1.0f, 0.9f, 1.1f},        // thin, across 12 o'clock
    {40.0f, 30.0f, 3.0f, 5.0f, 0.2f, 0.7f},         // almost no hole
    {40.0f, 30.0f, 2.0f, -3.0f, 0.0f, 0.5f},        // negative thickness
    {-20.0f, 30.0f, 50.0f, 6.0f, 0.1f, 0.4f},       // centre off the canvas
    {40.0f, 1030.0f, 1000.0f, 20.0f, 0.0f, 1.0f},   // inner edge crossing the canvas
    {40.0f, 1e5f + 30.0f, 1e5f, 8.0f, 0.0f, 1.0f},  // the same where float steps are coarse
    {40.0f, 30.0f, 16.25f, 2.5f, -0.25f, 0.125f},   // negative start
};

}  // namespace

TEST(RingHole, SkippingTheHoleChangesNoPixel) {
    const int32_t w = 80, h = 60;
    for (const ArcSpanShape& ring : RINGS) {
        GuardedCanvas skipped(w, h, BLUE), scanned(w, h, BLUE);
        float e = ring.radius + ring.thickness;
        fill_coverage(skipped.pixels(), w, h, ring.cx - e, ring.cy - e, ring.cx + e, ring.cy + e, arc_span_coverage,
                      &ring, RED);
        fill_coverage(scanned.pixels(), w, h, ring.cx - e, ring.cy - e, ring.cx + e, ring.cy + e, arc_span_unskipped,
                      &ring, RED);
        EXPECT_EQ(skipped.buffer, scanned.buffer) << ring.radius << " " << ring.thickness;
    }
}

TEST(RingHole, SpanLiesInsideTheHoleAndCoversMostOfIt) {
    const int32_t w = 80, h = 60;
    for (const ArcSpanShape& ring : RINGS) {
        for (int32_t y = 0; y < h; y++) {
            ColumnSpan span = ring_hole_columns(ring.cx, ring.cy, ring.radius, ring.thickness, y, 0, w);
            ASSERT_LE(0, span.begin);
            ASSERT_LE(span.begin, span.end);
            ASSERT_LE(span.end, w);
            for (int32_t x = span.begin; x < span.end; x++) {
                float dx = x + 0.5f - ring.cx, dy = y + 0.5f - ring.cy;
                float d = std::sqrt(dx * dx + dy * dy);
                ASSERT_EQ(static_cast<int32_t>(ring_coverage(d, ring.radius, ring.thickness) * 255 + 0.5f), 0);
                ASSERT_EQ(static_cast<int32_t>(arc_capped_coverage(dx, dy, d, ring.radius, ring.thickness, 0.6f) * 255 +
                                               0.5f),
                          0);
            }
        }
    }
    // The dial's ring: through its centre row the hole spans all but the
    // half pixel of margin at each side.
    ColumnSpan middle = ring_hole_columns(40.0f, 30.0f, 20.0f, 4.0f, 29, 0, w);
    EXPECT_EQ(middle.begin, 23);  // centre 22.5 lies 17.5 across from 40: on the inner edge
    EXPECT_EQ(middle.end, 57);
    ColumnSpan clipped = ring_hole_columns(40.0f, 30.0f, 20.0f, 4.0f, 29, 30, 50);
    EXPECT_EQ(clipped.begin, 30);
    EXPECT_EQ(clipped.end, 50);
    ColumnSpan above = ring_hole_columns(40.0f, 30.0f, 20.0f, 4.0f, 5, 0, w);
    EXPECT_EQ(above.begin, above.end);
}

TEST(RingHole, NonFiniteRingsHaveNoHole) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    const float rings[][4] = {
        {nan, 30.0f, 20.0f, 4.0f}, {40.0f, 30.0f, inf, 4.0f}, {40.0f, 30.0f, 20.0f, -inf}, {40.0f, inf, 20.0f, 4.0f}};
    for (const auto& r : rings) {
        ColumnSpan span = ring_hole_columns(r[0], r[1], r[2], r[3], 29, 0, 80);
        EXPECT_EQ(span.begin, span.end);
    }
}
