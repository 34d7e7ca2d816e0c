// The rectangle of both programs' layouts, hit tests and focus rings, in
// pixels or design units; right and bottom are exclusive.
#pragma once
#include <cstdint>

struct Rect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// left <= x < right and top <= y < bottom.
bool rect_contains(Rect rect, int32_t x, int32_t y);

// The four edges of a focus ring drawn inside `around` (top, bottom, left,
// right) into `out`, `thickness` pixels thick, or one pixel when it is less
// than one, so the ring never vanishes at a low DPI. Returns 4.
int32_t focus_ring_edges_in(Rect around, int32_t thickness, Rect* out);
