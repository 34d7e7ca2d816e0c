// The coverage queries at known sample points: ring bands, arcs from
// 12 o'clock clockwise with their start and end ramps, round caps, discs and
// segment distances.
#include <gtest/gtest.h>

#include <cmath>

#include "raster/raster.h"

namespace {

const float R = 20.0f;  // middle line of the test ring
const float T = 4.0f;   // its thickness

// A point at `turn` of a full turn clockwise from 12 o'clock, `dist` from the centre.
struct Polar {
    float dx, dy, dist;
};
Polar at_turn(float turn, float dist) {
    double a = turn * 2.0 * 3.14159265358979;
    return {static_cast<float>(std::sin(a) * dist), static_cast<float>(-std::cos(a) * dist), dist};
}

float arc(Polar p, float fraction) { return arc_coverage(p.dx, p.dy, p.dist, R, T, fraction); }
float capped(float dx, float dy, float fraction) {
    return arc_capped_coverage(dx, dy, std::sqrt(dx * dx + dy * dy), R, T, fraction);
}

}  // namespace

TEST(RingCoverage, RampsOnePixelAcrossBothEdges) {
    struct Case {
        float dist;
        float expected;
    } cases[] = {
        {20.0f, 1.0f}, {22.0f, 0.5f},   {18.0f, 0.5f}, {22.5f, 0.0f},
        {17.5f, 0.0f}, {21.75f, 0.75f}, {21.5f, 1.0f}, {0.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ring_coverage(c.dist, R, T), c.expected) << c.dist;
}

TEST(ArcCoverage, FractionsOfATurnClockwiseFromTwelve) {
    struct Case {
        float turn;      // where the sample lies on the middle line
        float fraction;  // how much of the ring the arc covers
        float expected;
    } cases[] = {
        {0.125f, 0.0f, 0.0f},  {0.125f, -0.5f, 0.0f},  // nothing at or below 0
        {0.125f, 0.25f, 1.0f}, {0.375f, 0.25f, 0.0f},  // 1:30 inside, 4:30 beyond 3 o'clock
        {0.875f, 0.25f, 0.0f},                         // 10:30: counter-clockwise of 12
        {0.75f, 0.8f, 1.0f},   {0.9f, 0.8f, 0.0f},
        {0.875f, 1.0f, 1.0f},  {0.999f, 1.5f, 1.0f},  // full ring from 1 on
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(arc(at_turn(c.turn, R), c.fraction), c.expected, 1e-6f) << c.turn << " of " << c.fraction;
    }
}

TEST(ArcCoverage, StartRampsOnlyClockwiseEndRampsAcrossItsLine) {
    struct Case {
        float dx, dy;
        float expected;
    } cases[] = {
        {0.0f, -R, 0.5f},   // on the start line
        {0.5f, -R, 1.0f},   // half a pixel of arc clockwise of it (within rounding)
        {-0.5f, -R, 0.0f},  // just counter-clockwise: cut by the end term
        {R, 0.0f, 0.5f},    // on the end line at 3 o'clock
        {R, -0.5f, 1.0f},  {R, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        float dist = std::sqrt(c.dx * c.dx + c.dy * c.dy);
        EXPECT_NEAR(arc_coverage(c.dx, c.dy, dist, R, T, 0.25f), c.expected, 2e-3f) << c.dx << "," << c.dy;
    }
}

TEST(ArcCoverage, FromOneOnEqualsTheRingEvenCapped) {
    for (float fraction : {1.0f, 1.25f}) {
        for (float dist : {17.6f, 18.0f, 19.0f, 20.0f, 21.3f, 22.2f}) {
            for (float turn : {0.0f, 0.3f, 0.61f, 0.99f}) {
                Polar p = at_turn(turn, dist);
                float ring = ring_coverage(dist, R, T);
                EXPECT_EQ(arc(p, fraction), ring);
                EXPECT_EQ(arc_capped_coverage(p.dx, p.dy, p.dist, R, T, fraction), ring);
            }
        }
    }
}

TEST(ArcCappedCoverage, HalfDiscsBeyondBothEnds) {
    struct Case {
        float dx, dy, fraction;
        float plain, with_caps;
    } cases[] = {
        {-1.0f, -R, 0.25f, 0.0f, 1.0f},  // counter-clockwise of 12 o'clock, in the start cap
        {-2.0f, -R, 0.25f, 0.0f, 0.5f},  // on the start cap's rim
        {R, 1.0f, 0.25f, 0.0f, 1.0f},    // past 3 o'clock, in the end cap
        {R, 2.5f, 0.25f, 0.0f, 0.0f},    // beyond the end cap
        {-R, 0.0f, 0.25f, 0.0f, 0.0f},   // 9 o'clock: far from both
        {0.0f, -R, 0.0f, 0.0f, 0.0f},    // fraction 0: no arc and no caps
    };
    for (const Case& c : cases) {
        float dist = std::sqrt(c.dx * c.dx + c.dy * c.dy);
        EXPECT_NEAR(arc_coverage(c.dx, c.dy, dist, R, T, c.fraction), c.plain, 1e-5f);
        EXPECT_NEAR(capped(c.dx, c.dy, c.fraction), c.with_caps, 1e-5f) << c.dx << "," << c.dy;
    }
}

TEST(ArcSpanCoverage, CoversTheSpanAcrossTwelve) {
    const float cx = 30.0f, cy = 25.0f;
    ArcSpanShape shape = {cx, cy, R, T, 0.9f, 1.1f};
    struct Case {
        float turn;
        float expected;
    } cases[] = {
        {0.0f, 1.0f}, {0.95f, 1.0f}, {0.05f, 1.0f}, {0.91f, 1.0f}, {0.09f, 1.0f},
        {0.5f, 0.0f}, {0.8f, 0.0f},  {0.2f, 0.0f},  {0.25f, 0.0f},
    };
    for (const Case& c : cases) {
        Polar p = at_turn(c.turn, R);
        EXPECT_NEAR(arc_span_coverage(&shape, cx + p.dx, cy + p.dy), c.expected, 1e-5f) << c.turn;
    }
    // The angular ends are cut sharply; only the caps (radius T / 2) round them.
    Polar beyond = at_turn(0.1f + 1.5f / (2.0f * 3.14159265f * R), R);
    EXPECT_NEAR(arc_span_coverage(&shape, cx + beyond.dx, cy + beyond.dy), 1.0f, 1e-3f);
    Polar outside = at_turn(0.1f + 2.6f / (2.0f * 3.14159265f * R), R);
    EXPECT_EQ(arc_span_coverage(&shape, cx + outside.dx, cy + outside.dy), 0.0f);
}

TEST(DiscAlpha, IntegerAlphaOfTheRamp) {
    struct Case {
        float px, py, radius;
        int32_t expected;
    } cases[] = {
        {10.0f, 10.0f, 3.0f, 255},  {13.0f, 10.0f, 3.0f, 128},  {10.0f, 6.5f, 3.0f, 0},
        {10.0f, 12.75f, 3.0f, 191}, {10.0f, 10.0f, 0.25f, 191}, {10.0f, 10.0f, -1.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(disc_alpha(c.px, c.py, 10.0f, 10.0f, c.radius), c.expected) << c.px << "," << c.py;
    }
}

TEST(SegmentDistance, NearestPointIsClampedToTheEnds) {
    struct Case {
        float px, py, ax, ay, bx, by, expected;
    } cases[] = {
        {5.0f, 3.0f, 0.0f, 0.0f, 10.0f, 0.0f, 3.0f},    // perpendicular foot inside
        {-3.0f, 4.0f, 0.0f, 0.0f, 10.0f, 0.0f, 5.0f},   // before the start
        {13.0f, -4.0f, 0.0f, 0.0f, 10.0f, 0.0f, 5.0f},  // past the end
        {13.0f, -4.0f, 10.0f, 0.0f, 0.0f, 0.0f, 5.0f},  // either direction
        {4.0f, 5.0f, 1.0f, 1.0f, 1.0f, 1.0f, 5.0f},     // zero length: the start point
        {2.0f, 2.0f, 0.0f, 0.0f, 4.0f, 4.0f, 0.0f},     // on a diagonal
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(segment_distance(c.px, c.py, c.ax, c.ay, c.bx, c.by), c.expected);
    }
}
