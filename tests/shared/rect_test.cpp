// The rectangle both programs share: the point test at its exclusive edges
// and the focus ring's edges, which stay visible however thin.
#include <gtest/gtest.h>

#include "shared/rect.h"

namespace {

bool same_rect(Rect a, Rect b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(RectContains, LeftAndTopInsideRightAndBottomOutside) {
    const Rect r = {10, 20, 30, 50};
    const struct {
        int32_t x, y;
        bool inside;
    } cases[] = {{10, 20, true}, {29, 49, true}, {30, 20, false}, {10, 50, false}, {9, 20, false}, {10, 19, false}};
    for (const auto& c : cases) EXPECT_EQ(rect_contains(r, c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(rect_contains(Rect{5, 5, 5, 5}, 5, 5));  // an empty rectangle holds nothing
}

// Top and bottom span the whole width; left and right fill the height
// between them, so no pixel is drawn twice.
TEST(FocusRingEdges, InsideTheRectangleAtLeastOnePixelThick) {
    const Rect r = {10, 20, 40, 60};
    const struct {
        int32_t thickness;
        Rect top, bottom, left, right;
    } cases[] = {
        {3, {10, 20, 40, 23}, {10, 57, 40, 60}, {10, 23, 13, 57}, {37, 23, 40, 57}},
        {1, {10, 20, 40, 21}, {10, 59, 40, 60}, {10, 21, 11, 59}, {39, 21, 40, 59}},
        {0, {10, 20, 40, 21}, {10, 59, 40, 60}, {10, 21, 11, 59}, {39, 21, 40, 59}},
        {-2, {10, 20, 40, 21}, {10, 59, 40, 60}, {10, 21, 11, 59}, {39, 21, 40, 59}},
    };
    for (const auto& c : cases) {
        Rect edges[4];
        ASSERT_EQ(focus_ring_edges_in(r, c.thickness, edges), 4);
        const Rect expected[4] = {c.top, c.bottom, c.left, c.right};
        for (int32_t i = 0; i < 4; i++) EXPECT_TRUE(same_rect(edges[i], expected[i])) << c.thickness << " edge " << i;
    }
}

}  // namespace
