// The main window's WM_PAINT with a kept frame. Making a DIB section and
// faulting its pages in costs many times the drawing itself, so the frame
// lives from one paint to the next. A tick changes a few digits and a
// sliver of the arc: those rectangles are drawn again into the kept frame
// (the software layer through a scratch canvas, the text with the DC
// clipped to them) and only they are copied to the window.
#include "shell/paint_win32.h"

#include <cstdlib>
#include <cstring>

#include "shell/paint_text_win32.h"

namespace {

KeptFrame g_main_frame;

bool same_layout(const Layout* a, const Layout* b) { return memcmp(a, b, sizeof *a) == 0; }

// A kept frame of the layout's size: the old one when it has that size.
bool ensure_frame(KeptFrame* kept, const Layout* layout) {
    int32_t width = layout->client_width, height = layout->client_height;
    if (kept->bitmap.dc != nullptr && kept->bitmap.width == width && kept->bitmap.height == height) return true;
    free_kept_frame(kept);
    if (!make_offscreen_bitmap(nullptr, width, height, &kept->bitmap)) {
        kept->bitmap = OffscreenBitmap{};
        return false;
    }
    kept->scratch = static_cast<uint32_t*>(malloc((size_t)width * (size_t)height * sizeof(uint32_t)));
    if (kept->scratch == nullptr) {
        free_kept_frame(kept);
        return false;
    }
    SetBkMode(kept->bitmap.dc, TRANSPARENT);
    return true;
}

void draw_whole(KeptFrame* kept, const AppState* app, const PaintSnapshot* snapshot) {
    Canvas canvas = {kept->bitmap.pixels, kept->bitmap.width, kept->bitmap.height};
    GdiFlush();  // the last frame's text must be in the pixels before they are overwritten
    render_frame_software(app, snapshot, &canvas);
    // GDI must see the pixels written behind its back before it draws text.
    GdiFlush();
    draw_frame_text(kept->bitmap.dc, app, snapshot, Rect{0, 0, canvas.width, canvas.height});
    show_in_high_contrast(&kept->bitmap, 0, 0, canvas.width, canvas.height);
}

void draw_region(KeptFrame* kept, const AppState* app, const PaintSnapshot* snapshot, Rect region) {
    Canvas frame = {kept->bitmap.pixels, kept->bitmap.width, kept->bitmap.height};
    Canvas scratch = {kept->scratch, frame.width, frame.height};
    GdiFlush();
    redraw_software_region(app, snapshot, &scratch, &frame, region);
    GdiFlush();
    HDC dc = kept->bitmap.dc;
    int saved = SaveDC(dc);
    IntersectClipRect(dc, region.left, region.top, region.right, region.bottom);
    draw_frame_text(dc, app, snapshot, region);
    RestoreDC(dc, saved);
    show_in_high_contrast(&kept->bitmap, region.left, region.top, region.right, region.bottom);
}

bool has_frame_for(const KeptFrame* kept, const Layout* layout) {
    return kept->bitmap.dc != nullptr && same_layout(&kept->layout, layout);
}

// The regions that bring the kept frame, drawn with `layout`, to
// `snapshot`, whose time text's ink goes to `ink`; tick_regions' count.
int32_t changed_regions(const KeptFrame* kept, const Layout* layout, const PaintSnapshot* snapshot, TimeTextInk* ink,
                        Rect regions[TICK_REGION_CAPACITY]) {
    measure_time_ink(kept->bitmap.dc, layout, snapshot, ink);
    return tick_regions(layout, &kept->shown, snapshot, &kept->shown_ink, ink, regions);
}

// Adds the regions to the window's update region, in one call.
void invalidate_regions(HWND window, const Rect* regions, int32_t count) {
    if (count <= 0) return;
    HRGN all = CreateRectRgn(regions[0].left, regions[0].top, regions[0].right, regions[0].bottom);
    for (int32_t i = 1; i < count && all != nullptr; i++) {
        HRGN one = CreateRectRgn(regions[i].left, regions[i].top, regions[i].right, regions[i].bottom);
        if (one == nullptr || CombineRgn(all, all, one, RGN_OR) == ERROR) {
            DeleteObject(all);
            all = nullptr;
        }
        if (one != nullptr) DeleteObject(one);
    }
    // Without a region object the whole window is drawn, which is never wrong.
    InvalidateRgn(window, all, FALSE);
    if (all != nullptr) DeleteObject(all);
}

// Draws the `count` regions of `snapshot` into the kept frame, or the whole
// frame when `count` is -1, and keeps what it shows now.
void draw_changes(KeptFrame* kept, const AppState* app, const PaintSnapshot* snapshot, const TimeTextInk* ink,
                  int32_t count, const Rect* regions) {
    if (count < 0) {
        draw_whole(kept, app, snapshot);
    } else {
        for (int32_t i = 0; i < count; i++) draw_region(kept, app, snapshot, regions[i]);
    }
    kept->layout = app->layout;
    kept->shown = *snapshot;
    kept->shown_ink = *ink;
}

// Whether the coming paint is the one a tick planned: it asked for nothing
// whole, and the frame its regions were measured against is still there.
bool paints_as_planned(const KeptFrame* kept, const Layout* layout) {
    return kept->tick_requested && !kept->full_requested && kept->requested_count >= 0 && has_frame_for(kept, layout);
}

}  // namespace

int32_t update_kept_frame(KeptFrame* kept, const AppState* app, ClockSample sample, bool whole,
                          Rect regions[TICK_REGION_CAPACITY]) {
    if (app->layout.client_width <= 0 || app->layout.client_height <= 0) return -2;
    PaintSnapshot snapshot;
    gather_paint_snapshot(app, sample, &snapshot);
    bool had_frame = has_frame_for(kept, &app->layout);
    if (!ensure_frame(kept, &app->layout)) return -2;
    TimeTextInk ink;
    int32_t count = -1;
    if (whole || !had_frame) {
        measure_time_ink(kept->bitmap.dc, &app->layout, &snapshot, &ink);
    } else {
        count = changed_regions(kept, &app->layout, &snapshot, &ink, regions);
    }
    draw_changes(kept, app, &snapshot, &ink, count, regions);
    return count;
}

void free_kept_frame(KeptFrame* kept) {
    if (kept->bitmap.dc != nullptr) free_offscreen_bitmap(&kept->bitmap);
    free(kept->scratch);
    kept->bitmap = OffscreenBitmap{};
    kept->scratch = nullptr;
}

void paint_frame(HDC target, const AppState* app, ClockSample sample) {
    KeptFrame frame = {};
    Rect unused[TICK_REGION_CAPACITY];
    if (update_kept_frame(&frame, app, sample, true, unused) == -1)
        BitBlt(target, 0, 0, frame.bitmap.width, frame.bitmap.height, frame.bitmap.dc, 0, 0, SRCCOPY);
    free_kept_frame(&frame);
}

void request_whole_repaint(HWND window) {
    g_main_frame.full_requested = true;
    InvalidateRect(window, nullptr, FALSE);
}

bool request_tick_repaint(HWND window, const AppState* app, ClockSample sample) {
    KeptFrame* kept = &g_main_frame;
    kept->tick_requested = true;
    kept->requested_count = -1;
    if (kept->full_requested) return false;
    gather_paint_snapshot(app, sample, &kept->requested_snapshot);
    int32_t count = has_frame_for(kept, &app->layout) ? changed_regions(kept, &app->layout, &kept->requested_snapshot,
                                                                        &kept->requested_ink, kept->requested)
                                                      : -1;
    if (count < 0) {
        InvalidateRect(window, nullptr, FALSE);
        return false;
    }
    kept->requested_count = count;
    invalidate_regions(window, kept->requested, count);
    return true;
}

void free_main_frame() { free_kept_frame(&g_main_frame); }

LRESULT on_paint(HWND window, const AppState* app) {
    KeptFrame* kept = &g_main_frame;
    bool planned = paints_as_planned(kept, &app->layout);
    bool whole = kept->full_requested || !kept->tick_requested;
    kept->full_requested = kept->tick_requested = false;
    int32_t count = kept->requested_count;
    if (planned) {
        // The tick measured what changed at its own sample and invalidated
        // just that: the frame is brought to that moment, nothing measured again.
        draw_changes(kept, app, &kept->requested_snapshot, &kept->requested_ink, count, kept->requested);
    } else {
        Rect regions[TICK_REGION_CAPACITY];
        count = update_kept_frame(kept, app, take_clock_sample(), whole, regions);
        // The time may have moved on since the tick asked: what was drawn is
        // what the window must take.
        if (count == -1) InvalidateRect(window, nullptr, FALSE);
        if (count >= 0 && (count != kept->requested_count ||
                           memcmp(regions, kept->requested, (size_t)count * sizeof regions[0]) != 0))
            invalidate_regions(window, regions, count);
    }
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(window, &paint);
    // No frame could be made: nothing is drawn; the next repaint tries again.
    if (dc != nullptr && count != -2) {
        RECT box = paint.rcPaint;
        BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, kept->bitmap.dc, box.left, box.top,
               SRCCOPY);
    }
    EndPaint(window, &paint);
    return 0;
}
