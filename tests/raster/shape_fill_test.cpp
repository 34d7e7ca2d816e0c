// The fill routines at known pixels: half alpha where an edge passes through
// a pixel centre, the shapes that the rounding rules turn into pills and
// discs, both triangle windings, dial ticks, and red on blue so that a swapped
// channel or a flipped row shows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "raster/raster.h"
#include "raster_fixture.h"

namespace {

struct KnownAlpha {
    const char* name;
    Draw draw;
    int32_t x, y;
    int32_t expected;
};

const int32_t W = 40;
const int32_t H = 32;

}  // namespace

TEST(ShapeFill, KnownAlphasAtEdgesAndInside) {
    Draw rect = [](uint32_t* p, int32_t w, int32_t h) {
        fill_round_rect(p, w, h, 2.5f, 0.0f, 12.0f, 10.0f, 2.0f, WHITE);
    };
    Draw pill = [](uint32_t* p, int32_t w, int32_t h) { fill_pill(p, w, h, 1.5f, 1.5f, 19.0f, 5.5f, WHITE); };
    Draw line = [](uint32_t* p, int32_t w, int32_t h) { draw_line(p, w, h, 2.0f, 20.5f, 30.5f, 20.5f, 2.0f, WHITE); };
    // Up from (20, 20): bar centred 10 above the centre, 5 long, 2 wide.
    Draw tick_up = [](uint32_t* p, int32_t w, int32_t h) {
        fill_tick(p, w, h, 20.0f, 20.0f, 0.0f, 10.0f, 5.0f, 2.0f, WHITE);
    };
    // 3-4-5 right triangle with its legs on pixel centres x = 4.5 and y = 2.5.
    Draw triangle = [](uint32_t* p, int32_t w, int32_t h) {
        const float pts[6] = {4.5f, 2.5f, 4.5f, 26.5f, 22.5f, 2.5f};
        fill_round_triangle(p, w, h, pts, 2.0f, WHITE);
    };
    const KnownAlpha cases[] = {
        {"rect left edge", rect, 2, 5, 128},       {"rect inside", rect, 6, 5, 255},
        {"rect outside", rect, 1, 5, 0},           {"rect corner", rect, 2, 0, 0},
        {"pill top edge", pill, 9, 1, 128},        {"pill middle", pill, 9, 3, 255},
        {"pill round end", pill, 1, 3, 128},  // centre (1.5, 3.5): 2 from (3.5, 3.5), r 2
        {"line side", line, 15, 19, 128},          {"line middle", line, 15, 20, 255},
        {"line cap", line, 31, 20, 128},  // 1 past the end on its axis
        {"line past cap", line, 32, 20, 0},        {"tick inside", tick_up, 19, 10, 255},
        {"tick outer end", tick_up, 19, 7, 128},   {"tick side", tick_up, 18, 10, 0},
        {"tick below centre", tick_up, 19, 30, 0}, {"triangle left leg", triangle, 4, 14, 128},
        {"triangle top leg", triangle, 9, 2, 128}, {"triangle inside", triangle, 8, 8, 255},
        {"triangle outside", triangle, 3, 14, 0},  {"triangle beyond hypotenuse", triangle, 20, 20, 0},
    };
    for (const KnownAlpha& c : cases) {
        std::vector<int32_t> alphas = alpha_map(W, H, c.draw);
        EXPECT_EQ(alphas[c.y * W + c.x], c.expected) << c.name;
    }
}

TEST(ShapeFill, RedOnBlueShowsChannelsAndRows) {
    GuardedCanvas canvas(W, H, BLUE);
    // A tick above the centre and one to its right: an L that is neither
    // mirrored nor upside-down.
    fill_tick(canvas.pixels(), W, H, 20.0f, 20.0f, 0.0f, 10.0f, 5.0f, 2.0f, RED);
    fill_tick(canvas.pixels(), W, H, 20.0f, 20.0f, 0.25f, 10.0f, 5.0f, 2.0f, RED);
    EXPECT_EQ(canvas.at(19, 10), RED);         // above
    EXPECT_EQ(canvas.at(20, 30), BLUE);        // mirrored below
    EXPECT_EQ(canvas.at(30, 19), RED);         // right
    EXPECT_EQ(canvas.at(10, 19), BLUE);        // mirrored left
    EXPECT_EQ(canvas.at(19, 7), 0xFF80007Fu);  // half-covered outer end
    EXPECT_EQ(canvas.at(19, 6), BLUE);
    EXPECT_TRUE(canvas.guard_untouched());
}

TEST(ShapeFill, ColourAlphaByteHasNoEffect) {
    auto paint = [](Color color) {
        GuardedCanvas canvas(W, H, 0xFF1A1612u);
        uint32_t* p = canvas.pixels();
        const float pts[6] = {6.0f, 4.0f, 6.0f, 28.0f, 30.0f, 16.0f};
        fill_round_rect(p, W, H, 1.3f, 2.2f, 17.9f, 12.6f, 3.0f, color);
        fill_pill(p, W, H, 20.2f, 3.1f, 38.7f, 11.4f, color);
        fill_round_triangle(p, W, H, pts, 3.0f, color);
        draw_line(p, W, H, 3.0f, 30.0f, 37.0f, 22.0f, 1.3f, color);
        fill_tick(p, W, H, 20.0f, 16.0f, 0.37f, 12.0f, 5.0f, 1.0f, color);
        ArcSpanShape arc = {20.0f, 16.0f, 11.0f, 4.0f, 0.09f, 0.828f};
        fill_coverage(p, W, H, 5.0f, 1.0f, 35.0f, 31.0f, arc_span_coverage, &arc, color);
        return canvas.buffer;
    };
    EXPECT_EQ(paint(0x00F6A02Eu), paint(0xFFF6A02Eu));
    EXPECT_EQ(paint(0x5EF6A02Eu), paint(0xFFF6A02Eu));
}

TEST(ShapeFill, OversizedCornerRadiusGivesPillOrDisc) {
    // Wide box: the same as fill_pill over it.
    Draw wide_rect = [](uint32_t* p, int32_t w, int32_t h) {
        fill_round_rect(p, w, h, 3.25f, 4.5f, 31.75f, 14.5f, 100.0f, WHITE);
    };
    Draw wide_pill = [](uint32_t* p, int32_t w, int32_t h) { fill_pill(p, w, h, 3.25f, 4.5f, 31.75f, 14.5f, WHITE); };
    EXPECT_EQ(alpha_map(W, H, wide_rect), alpha_map(W, H, wide_pill));

    // Square box: a disc, both as a rounded rectangle and as a pill.
    std::vector<int32_t> disc(W * H);
    for (int32_t y = 0; y < H; y++) {
        for (int32_t x = 0; x < W; x++) {
            disc[y * W + x] = disc_alpha(x + 0.5f, y + 0.5f, 20.25f, 15.5f, 9.0f);
        }
    }
    Draw square_rect = [](uint32_t* p, int32_t w, int32_t h) {
        fill_round_rect(p, w, h, 11.25f, 6.5f, 29.25f, 24.5f, 50.0f, WHITE);
    };
    Draw square_pill = [](uint32_t* p, int32_t w, int32_t h) {
        fill_pill(p, w, h, 11.25f, 6.5f, 29.25f, 24.5f, WHITE);
    };
    EXPECT_EQ(alpha_map(W, H, square_rect), disc);
    EXPECT_EQ(alpha_map(W, H, square_pill), disc);
}

TEST(ShapeFill, LineWithEqualEndsIsADisc) {
    std::vector<int32_t> disc(W * H);
    for (int32_t y = 0; y < H; y++) {
        for (int32_t x = 0; x < W; x++) disc[y * W + x] = disc_alpha(x + 0.5f, y + 0.5f, 17.3f, 12.8f, 3.0f);
    }
    Draw dot = [](uint32_t* p, int32_t w, int32_t h) { draw_line(p, w, h, 17.3f, 12.8f, 17.3f, 12.8f, 6.0f, WHITE); };
    EXPECT_EQ(alpha_map(W, H, dot), disc);
}

TEST(ShapeFill, TriangleWindingDoesNotMatter) {
    const float shapes[][6] = {
        {4.5f, 2.5f, 4.5f, 26.5f, 22.5f, 2.5f},     // right triangle, exact sides
        {11.0f, 2.0f, 11.0f, 30.0f, 35.0f, 16.0f},  // the play sign
        {3.1f, 27.7f, 36.2f, 24.9f, 20.4f, 3.3f},
    };
    for (const auto& s : shapes) {
        Draw forward = [&](uint32_t* p, int32_t w, int32_t h) { fill_round_triangle(p, w, h, s, 3.0f, WHITE); };
        const float reversed[6] = {s[0], s[1], s[4], s[5], s[2], s[3]};
        Draw backward = [&](uint32_t* p, int32_t w, int32_t h) { fill_round_triangle(p, w, h, reversed, 3.0f, WHITE); };
        std::vector<int32_t> a = alpha_map(W, H, forward);
        std::vector<int32_t> b = alpha_map(W, H, backward);
        int32_t covered = 0;
        for (size_t i = 0; i < a.size(); i++) {
            // Summing the incentre in another order may move an alpha by one.
            EXPECT_LE(std::abs(a[i] - b[i]), 1) << "pixel " << i;
            covered += a[i] == 255;
        }
        EXPECT_GT(covered, 60);  // neither winding came out empty
    }
}

TEST(ShapeFill, RoundTriangleTooRoundOrFlatIsTheDiscAtItsIncentre) {
    struct Case {
        float points[6];
        float radius;
        float ix, iy;                // incentre
        int32_t row_begin, row_end;  // rows of the scan box
    } cases[] = {
        {{4.5f, 2.5f, 4.5f, 26.5f, 22.5f, 2.5f}, 6.5f, 10.5f, 8.5f, 1, 28},  // inradius 6
        {{5.0f, 5.0f, 15.0f, 5.0f, 25.0f, 5.0f}, 2.0f, 15.0f, 5.0f, 4, 7},   // collinear
    };
    for (const Case& c : cases) {
        std::vector<int32_t> disc(W * H, 0);
        for (int32_t y = c.row_begin; y < c.row_end; y++) {
            for (int32_t x = 0; x < W; x++) disc[y * W + x] = disc_alpha(x + 0.5f, y + 0.5f, c.ix, c.iy, c.radius);
        }
        Draw draw = [&](uint32_t* p, int32_t w, int32_t h) { fill_round_triangle(p, w, h, c.points, c.radius, WHITE); };
        EXPECT_EQ(alpha_map(W, H, draw), disc) << c.radius;
    }
}

TEST(ShapeFill, TicksOfTheDial) {
    const int32_t S = 40;  // centre (20, 20): room for a tick on every side
    // fraction -> a pixel the bar covers fully; its mirror through the centre stays blue
    struct Case {
        float fraction;
        int32_t x, y;
    } cases[] = {
        {0.0f, 19, 10},   // 12 o'clock: vertical bar above
        {0.25f, 30, 19},  // 3 o'clock: horizontal bar to the right
        {0.5f, 20, 30},   // 6 o'clock
        {0.75f, 9, 20},   // 9 o'clock
    };
    for (const Case& c : cases) {
        GuardedCanvas canvas(S, S, BLUE);
        fill_tick(canvas.pixels(), S, S, 20.0f, 20.0f, c.fraction, 10.0f, 6.0f, 2.0f, RED);
        EXPECT_EQ(canvas.at(c.x, c.y), RED) << c.fraction;
        EXPECT_EQ(canvas.at(39 - c.x, 39 - c.y), BLUE) << c.fraction;
        // 6 long and 2 wide with its edges on pixel boundaries: 12 whole pixels.
        int32_t painted = 0, touched = 0;
        for (int32_t i = 0; i < S * S; i++) {
            painted += canvas.pixels()[i] == RED;
            touched += canvas.pixels()[i] != BLUE;
        }
        EXPECT_EQ(painted, 12) << c.fraction;
        EXPECT_EQ(touched, 12) << c.fraction;
    }
    // A diagonal tick at 1:30 lies on the diagonal through the centre.
    GuardedCanvas diagonal(S, S, 0);
    fill_tick(diagonal.pixels(), S, S, 20.0f, 20.0f, 0.125f, 8.0f, 4.0f, 1.5f, WHITE);
    EXPECT_EQ(diagonal.at(25, 14), WHITE);  // centre (25.5, 14.5) ~ (20 + 5.66, 20 - 5.66)
    EXPECT_EQ(diagonal.at(26, 13), WHITE);  // 1.2 further out along the bar
    EXPECT_EQ(diagonal.at(27, 11), 0u);     // past its outer end
    EXPECT_EQ(diagonal.at(26, 15), 0u);     // beside it
    EXPECT_EQ(diagonal.at(14, 14), 0u);
    EXPECT_EQ(diagonal.at(25, 25), 0u);
}
