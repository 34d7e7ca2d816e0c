// A tick moves the arc's end by a sliver and changes a few digits, so a
// frame kept from the last paint needs only those rectangles drawn again.
// The band of the arc is bounded generously: the end's round cap, the
// anti-aliased ramp across the end and float rounding all stay within
// END_MARGIN pixels of the middle line's bounding box grown by half the
// ring's thickness.
#include "ui/frame_changes.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float END_MARGIN = 4.0f;
constexpr float TURN = 6.2831855f;

// The snapshot without what the time changes, for comparing the rest.
PaintSnapshot without_time(const PaintSnapshot* snapshot) {
    PaintSnapshot rest;
    memcpy(&rest, snapshot, sizeof rest);
    memset(&rest.sample, 0, sizeof rest.sample);
    memset(rest.time_text, 0, sizeof rest.time_text);
    rest.progress = 0.0f;
    rest.time_visible = 0;
    return rest;
}

bool overlays_closed(const OverlaySnapshot* overlays) {
    return overlays->list_open == 0 && overlays->edit_kind == EDIT_NONE && overlays->confirm_kind == 0;
}

Rect clipped_to_client(const Layout* layout, float x0, float y0, float x1, float y1) {
    Rect rect = {(int32_t)std::floor(x0), (int32_t)std::floor(y0), (int32_t)std::ceil(x1), (int32_t)std::ceil(y1)};
    if (rect.left < 0) rect.left = 0;
    if (rect.top < 0) rect.top = 0;
    if (rect.right > layout->client_width) rect.right = layout->client_width;
    if (rect.bottom > layout->client_height) rect.bottom = layout->client_height;
    return rect;
}

// The box of the ring between the progress fractions `from` < `to`: the
// middle line's points at both ends and at every quarter turn between them,
// grown by half the thickness and END_MARGIN.
Rect arc_band(const Layout* layout, float from, float to) {
    float a0 = from * TURN, a1 = to * TURN;
    float cx = layout->dial_cx, cy = layout->dial_cy, r = layout->dial_radius;
    float x0 = cx + r * std::sin(a0), x1 = x0, y0 = cy - r * std::cos(a0), y1 = y0;
    float angles[5] = {a1, 0.25f * TURN, 0.5f * TURN, 0.75f * TURN, TURN};
    for (int32_t i = 0; i < 5; i++) {
        float a = angles[i];
        if (i > 0 && !(a > a0 && a < a1)) continue;
        float x = cx + r * std::sin(a), y = cy - r * std::cos(a);
        x0 = x < x0 ? x : x0;
        x1 = x > x1 ? x : x1;
        y0 = y < y0 ? y : y0;
        y1 = y > y1 ? y : y1;
    }
    float grow = layout->ring_thickness * 0.5f + END_MARGIN;
    return clipped_to_client(layout, x0 - grow, y0 - grow, x1 + grow, y1 + grow);
}

// The part of the time rectangle in which the two texts' pixels can
// differ: the ink columns, on either side, of every character that is not
// the same character drawn at the same place in the same font. A text of
// another length, font or width, or one shown on one side only, counts
// whole. An empty rectangle when neither side has ink there.
Rect time_band(const Layout* layout, const PaintSnapshot* shown, const PaintSnapshot* next, const TimeTextInk* a,
               const TimeTextInk* b) {
    Rect whole = layout->time_rect;
    if (a == nullptr || b == nullptr || !a->known || !b->known) return whole;
    bool comparable = a->count == b->count && a->font_width == b->font_width && a->advance == b->advance &&
                      shown->time_visible && next->time_visible;
    int32_t left = whole.right, right = whole.left;
    auto take = [&](const TimeTextInk* ink, int32_t i) {
        left = ink->left[i] < left ? ink->left[i] : left;
        right = ink->right[i] > right ? ink->right[i] : right;
    };
    int32_t count = a->count > b->count ? a->count : b->count;
    for (int32_t i = 0; i < count; i++) {
        if (comparable && shown->time_text[i] == next->time_text[i] && a->left[i] == b->left[i] &&
            a->right[i] == b->right[i])
            continue;
        if (shown->time_visible && i < a->count) take(a, i);
        if (next->time_visible && i < b->count) take(b, i);
    }
    if (left < whole.left) left = whole.left;
    if (right > whole.right) right = whole.right;
    if (left >= right) return Rect{whole.left, whole.top, whole.left, whole.top};
    return Rect{left, whole.top, right, whole.bottom};
}

}  // namespace

int32_t tick_regions(const Layout* layout, const PaintSnapshot* shown, const PaintSnapshot* next,
                     const TimeTextInk* shown_ink, const TimeTextInk* next_ink, Rect out[TICK_REGION_CAPACITY]) {
    PaintSnapshot a = without_time(shown), b = without_time(next);
    if (memcmp(&a, &b, sizeof a) != 0) return -1;
    // The time is drawn on the Timer tab only: elsewhere it changes no pixel.
    if (next->tab != TAB_TIMER) return 0;
    if (!overlays_closed(&next->overlays)) return -1;
    int32_t count = 0;
    if (memcmp(shown->time_text, next->time_text, sizeof next->time_text) != 0 ||
        shown->time_visible != next->time_visible) {
        Rect band = time_band(layout, shown, next, shown_ink, next_ink);
        if (band.left < band.right) out[count++] = band;
    }
    if (shown->progress != next->progress) {
        float from = shown->progress < next->progress ? shown->progress : next->progress;
        float to = shown->progress < next->progress ? next->progress : shown->progress;
        if (!(from > 0.0f) || !(to < 1.0f)) return -1;
        out[count++] = arc_band(layout, from, to);
    }
    return count;
}

void redraw_software_region(const AppState* app, const PaintSnapshot* snapshot, Canvas* scratch, Canvas* frame,
                            Rect region) {
    render_frame_software_in(app, snapshot, scratch, region);
    if (region.left < 0) region.left = 0;
    if (region.top < 0) region.top = 0;
    if (region.right > frame->width) region.right = frame->width;
    if (region.bottom > frame->height) region.bottom = frame->height;
    if (region.left >= region.right || frame->pixels == nullptr || scratch->pixels == nullptr) return;
    size_t row_bytes = (size_t)(region.right - region.left) * sizeof(uint32_t);
    for (int32_t y = region.top; y < region.bottom; y++) {
        size_t at = (size_t)y * (size_t)frame->width + (size_t)region.left;
        memcpy(frame->pixels + at, scratch->pixels + at, row_bytes);
    }
}
