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

}  // namespace

int32_t update_kept_frame(KeptFrame* kept, const AppState* app, ClockSample sample, bool whole,
                          Rect regions[TICK_REGION_CAPACITY]) {
    if (app->layout.client_width <= 0 || app->layout.client_height <= 0) return -2;
    PaintSnapshot snapshot;
    gather_paint_snapshot(app, sample, &snapshot);
    bool had_frame = kept->bitmap.dc != nullptr && same_layout(&kept->layout, &app->layout);
    if (!ensure_frame(kept, &app->layout)) return -2;
    int32_t count = whole || !had_frame ? -1 : tick_regions(&app->layout, &kept->shown, &snapshot, regions);
    if (count < 0) {
        draw_whole(kept, app, &snapshot);
    } else {
        for (int32_t i = 0; i < count; i++) draw_region(kept, app, &snapshot, regions[i]);
    }
    kept->layout = app->layout;
    kept->shown = snapshot;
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

void request_tick_repaint(HWND window, const AppState* app) {
    g_main_frame.tick_requested = true;
    if (g_main_frame.full_requested) return;
    bool had_frame = g_main_frame.bitmap.dc != nullptr && same_layout(&g_main_frame.layout, &app->layout);
    PaintSnapshot snapshot;
    gather_paint_snapshot(app, take_clock_sample(), &snapshot);
    Rect regions[TICK_REGION_CAPACITY];
    int32_t count = had_frame ? tick_regions(&app->layout, &g_main_frame.shown, &snapshot, regions) : -1;
    if (count < 0) {
        InvalidateRect(window, nullptr, FALSE);
        return;
    }
    for (int32_t i = 0; i < count; i++) {
        RECT rect = {regions[i].left, regions[i].top, regions[i].right, regions[i].bottom};
        InvalidateRect(window, &rect, FALSE);
    }
}

void free_main_frame() { free_kept_frame(&g_main_frame); }

LRESULT on_paint(HWND window, const AppState* app) {
    KeptFrame* kept = &g_main_frame;
    bool whole = kept->full_requested || !kept->tick_requested;
    kept->full_requested = kept->tick_requested = false;
    Rect regions[TICK_REGION_CAPACITY];
    int32_t count = update_kept_frame(kept, app, take_clock_sample(), whole, regions);
    // The time may have moved on since the tick asked: what was drawn is
    // what the window must take.
    if (count == -1) InvalidateRect(window, nullptr, FALSE);
    for (int32_t i = 0; i < count; i++) {
        RECT rect = {regions[i].left, regions[i].top, regions[i].right, regions[i].bottom};
        InvalidateRect(window, &rect, FALSE);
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
