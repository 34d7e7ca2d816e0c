// The shared rectangle's queries; see rect.h.
#include "shared/rect.h"

bool rect_contains(Rect rect, int32_t x, int32_t y) {
    return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

int32_t focus_ring_edges_in(Rect around, int32_t thickness, Rect* out) {
    int32_t t = thickness < 1 ? 1 : thickness;
    const Rect& r = around;
    out[0] = Rect{r.left, r.top, r.right, r.top + t};
    out[1] = Rect{r.left, r.bottom - t, r.right, r.bottom};
    // The sides skip the rows of the top and bottom edges, which own the corners: around {0, 0,
    // 10, 8} with t = 2, the left edge is {0, 2, 2, 6}.
    out[2] = Rect{r.left, r.top + t, r.left + t, r.bottom - t};
    out[3] = Rect{r.right - t, r.top + t, r.right, r.bottom - t};
    return 4;
}
