// No fill reads or writes a word outside its canvas: shapes partly or wholly
// outside draw exactly what the same shapes draw on a larger canvas around
// it, and wild arguments (NaN, infinities, huge or negative sizes, empty
// canvases) leave the guard band around the canvas alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "raster/raster.h"
#include "raster_fixture.h"

namespace {

// Every fill routine, reading its arguments from `a` and shifted by (ox, oy).
typedef void (*ShapeCall)(uint32_t* p, int32_t w, int32_t h, const float* a, float ox, float oy);

// Only the corners move with the offset. The radius is a size and must stay as it is, or the
// shifted shape would be a different one.
void call_round_rect(uint32_t* p, int32_t w, int32_t h, const float* a, float ox, float oy) {
    fill_round_rect(p, w, h, a[0] + ox, a[1] + oy, a[2] + ox, a[3] + oy, a[4], RED);
}
void call_pill(uint32_t* p, int32_t w, int32_t h, const float* a, float ox, float oy) {
    fill_pill(p, w, h, a[0] + ox, a[1] + oy, a[2] + ox, a[3] + oy, RED);
}
void call_triangle(uint32_t* p, int32_t w, int32_t h, const float* a, float ox, float oy) {
    // The corners are shifted in a local copy, because the same argument list is drawn again with
    // another offset. The last argument, the rounding, is not a position.
    const float pts[6] = {a[0] + ox, a[1] + oy, a[2] + ox, a[3] + oy, a[4] + ox, a[5] + oy};
    fill_round_triangle(p, w, h, pts, a[6], RED);
}
void call_line(uint32_t* p, int32_t w, int32_t h, const float* a, float ox, float oy) {
    draw_line(p, w, h, a[0] + ox, a[1] + oy, a[2] + ox, a[3] + oy, a[4], RED);
}
// Only the centre is shifted: fraction, distance, length and thickness describe the tick relative
// to it.
void call_tick(uint32_t* p, int32_t w, int32_t h, const float* a, float ox, float oy) {
    fill_tick(p, w, h, a[0] + ox, a[1] + oy, a[2], a[3], a[4], a[5], RED);
}
void call_arc_span(uint32_t* p, int32_t w, int32_t h, const float* a, float ox, float oy) {
    ArcSpanShape shape = {a[0] + ox, a[1] + oy, a[2], a[3], a[4], a[5]};
    // The band reaches half the thickness beyond the radius, so a box of radius plus whole
    // thickness leaves room for its soft edge. With radius 9 and thickness 3 the band ends at 10.5
    // and the box at 12. The box is built from the shifted centre, so it moves with the shape.
    float e = a[2] + a[3];
    fill_coverage(p, w, h, shape.cx - e, shape.cy - e, shape.cx + e, shape.cy + e, arc_span_coverage, &shape, RED);
}

// Seven arguments are what the longest list, the triangle's, needs. Shorter lists are filled up
// with zeros that their calls do not read.
struct PlacedShape {
    const char* name;
    ShapeCall call;
    float args[7];
};

// On a 24 x 16 canvas: each crosses an edge or a corner, or lies wholly outside.
const PlacedShape PLACED[] = {
    {"pill across the left edge", call_pill, {-6.25f, 3.5f, 10.0f, 9.75f}},
    {"rect across the top right corner", call_round_rect, {18.5f, -5.25f, 30.0f, 8.0f, 3.0f}},
    {"rect across the bottom", call_round_rect, {2.0f, 12.5f, 9.0f, 22.0f, 1.5f}},
    {"triangle through the left edge", call_triangle, {-8.0f, 2.0f, 14.0f, 8.0f, -2.0f, 19.0f, 2.0f}},
    {"line corner to corner and beyond", call_line, {-5.0f, -5.0f, 30.0f, 20.0f, 2.5f}},
    {"tick across the right edge", call_tick, {20.0f, 8.0f, 0.25f, 5.0f, 6.0f, 2.0f}},
    {"arc around the top left corner", call_arc_span, {1.5f, 1.5f, 9.0f, 3.0f, 0.3f, 0.95f}},
    {"pill left of the canvas", call_pill, {-20.0f, 2.0f, -2.5f, 9.0f}},
    {"rect right of the canvas", call_round_rect, {25.5f, 2.0f, 33.0f, 12.0f, 2.0f}},
    {"line below the canvas", call_line, {3.0f, 18.5f, 20.0f, 18.5f, 2.0f}},
    {"tick above the canvas", call_tick, {12.0f, -2.0f, 0.0f, 3.0f, 4.0f, 2.0f}},
};

}  // namespace

TEST(CanvasBounds, ClippedShapesMatchALargerCanvas) {
    // The large canvas has this much room on each side: 24 x 16 becomes 56 x 48, and its pixel
    // (16, 16) matches (0, 0) of the small one. The compared pixels thus lie well away from the
    // large canvas's own edges.
    const int32_t margin = 16;
    // The canvas of the shapes, and canvases of a single column or row,
    // whose edges both lie in the one pixel.
    const int32_t sizes[][2] = {{24, 16}, {1, 16}, {24, 1}, {1, 1}};
    for (const auto& size : sizes) {
        const int32_t w = size[0], h = size[1];
        for (const PlacedShape& s : PLACED) {
            SCOPED_TRACE(testing::Message() << w << "x" << h);
            // Both canvases are new for each shape and start in the same colour, so a difference
            // can only come from this one call.
            GuardedCanvas small(w, h, BLUE);
            GuardedCanvas large(w + 2 * margin, h + 2 * margin, BLUE);
            s.call(small.pixels(), w, h, s.args, 0.0f, 0.0f);
            s.call(large.pixels(), large.width, large.height, s.args, margin, margin);
            EXPECT_TRUE(small.guard_untouched()) << s.name;
            for (int32_t y = 0; y < h; y++) {
                for (int32_t x = 0; x < w; x++) {
                    uint32_t a = small.at(x, y), b = large.at(x + margin, y + margin);
                    // Shifting may round a coordinate differently: one step per byte at most.
                    for (int shift = 0; shift < 32; shift += 8) {
                        // The bytes are compared as signed numbers, since an unsigned difference
                        // such as 4 - 5 would wrap to a huge value instead of giving a distance of
                        // 1.
                        int32_t da = static_cast<int32_t>((a >> shift) & 0xFF);
                        int32_t db = static_cast<int32_t>((b >> shift) & 0xFF);
                        // ASSERT leaves the test at the first differing byte; a misplaced shape
                        // could otherwise report up to 24 * 16 * 4 = 1536 of them.
                        ASSERT_LE(std::abs(da - db), 1) << s.name << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(CanvasBounds, WildArgumentsStayInsideTheCanvas) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Several of these do not fit an int32_t, where a plain conversion from float is undefined:
    // 2147483648 is just one above the largest. The others try negative sizes, a negative zero and
    // a divisor close to zero.
    const float wild[] = {nan,
                          inf,
                          -inf,
                          1e30f,
                          -1e30f,
                          3e9f,
                          -3e9f,
                          2147483648.0f,
                          -0.0f,
                          -50.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max()};
    const struct {
        ShapeCall call;
        float args[7];
    } shapes[] = {
        {call_round_rect, {1.0f, 1.0f, 8.0f, 6.0f, 2.0f}},
        {call_pill, {1.0f, 1.0f, 8.0f, 6.0f}},
        {call_triangle, {1.0f, 1.0f, 8.0f, 2.0f, 3.0f, 6.0f, 1.0f}},
        {call_line, {1.0f, 1.0f, 8.0f, 6.0f, 2.0f}},
        {call_tick, {4.0f, 4.0f, 0.3f, 2.0f, 3.0f, 1.0f}},
        {call_arc_span, {4.0f, 4.0f, 3.0f, 1.5f, 0.9f, 1.1f}},
    };
    for (const auto& s : shapes) {
        // The loop makes 6 * 7 * 12 = 504 draws. For shapes with fewer arguments the last slots
        // are not read, so these rounds just repeat the plain shape.
        for (int32_t i = 0; i < 7; i++) {
            for (float v : wild) {
                float args[7];
                // Only one argument is wild at a time. The others stay ordinary, so that a shape
                // is not dropped for one of them before the wild value is used.
                for (int32_t k = 0; k < 7; k++) args[k] = s.args[k];
                args[i] = v;
                GuardedCanvas canvas(9, 7, BLUE, 64);
                s.call(canvas.pixels(), 9, 7, args, 0.0f, 0.0f);
                // Only the guard is checked, because what a wild shape paints inside the canvas is
                // left open here.
                ASSERT_TRUE(canvas.guard_untouched()) << "argument " << i << " = " << v;
            }
        }
    }
}

TEST(CanvasBounds, NaNBoxesAndEmptyCanvasesChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GuardedCanvas canvas(9, 7, BLUE, 64);
    // One copy, taken before the first call, serves all the calls below: none of them may change a
    // word, so they can share the canvas.
    const std::vector<uint32_t> before = canvas.buffer;
    uint32_t* p = canvas.pixels();
    fill_pill(p, 9, 7, nan, 1.0f, 8.0f, 6.0f, RED);
    fill_round_rect(p, 9, 7, 1.0f, nan, 8.0f, 6.0f, 2.0f, RED);
    draw_line(p, 9, 7, 1.0f, 1.0f, 8.0f, 6.0f, nan, RED);
    const float pts[6] = {1.0f, 1.0f, nan, 2.0f, 3.0f, 6.0f};
    fill_round_triangle(p, 9, 7, pts, 1.0f, RED);
    fill_tick(p, 9, 7, 4.0f, 4.0f, nan, 2.0f, 3.0f, 1.0f, RED);
    // The arc itself is valid. In the next call only the bottom of the box is NaN, so the box
    // alone has to stop the fill.
    ArcSpanShape arc = {4.0f, 4.0f, 3.0f, 1.5f, 0.0f, 0.5f};
    fill_coverage(p, 9, 7, 0.0f, 0.0f, 9.0f, nan, arc_span_coverage, &arc, RED);
    // The same shapes, well inside, on canvases that have no pixels.
    const int32_t sizes[][2] = {{0, 7}, {9, 0}, {-9, 7}, {9, -7}, {-9, -7}};
    // The pointer still leads to the real 9 x 7 pixels, so a fill that ignored the size would show
    // in the buffer. With -9 and -7 the product is 63, as for 9 x 7, so the sides have to be
    // tested one by one.
    for (const auto& size : sizes) {
        fill_pill(p, size[0], size[1], 1.0f, 1.0f, 8.0f, 6.0f, RED);
        fill_round_rect(p, size[0], size[1], 1.0f, 1.0f, 8.0f, 6.0f, 2.0f, RED);
        draw_line(p, size[0], size[1], 1.0f, 1.0f, 8.0f, 6.0f, 2.0f, RED);
        fill_tick(p, size[0], size[1], 4.0f, 4.0f, 0.1f, 2.0f, 3.0f, 1.0f, RED);
        fill_coverage(p, size[0], size[1], 0.0f, 0.0f, 9.0f, 7.0f, arc_span_coverage, &arc, RED);
    }
    // Null pixels or null corners must end the call before any access; the canvas size and the
    // shapes are valid, so nothing else would stop it.
    fill_pill(nullptr, 9, 7, 1.0f, 1.0f, 8.0f, 6.0f, RED);
    fill_tick(nullptr, 9, 7, 4.0f, 4.0f, 0.1f, 2.0f, 3.0f, 1.0f, RED);
    fill_round_triangle(p, 9, 7, nullptr, 1.0f, RED);
    EXPECT_EQ(canvas.buffer, before);
}
