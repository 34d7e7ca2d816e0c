// The main window's WM_PAINT: the whole client area is rendered into a
// top-down 32-bit DIB section selected into a memory DC (software layer,
// then GDI text over it) and copied to the window in one blit, so the
// window never shows a half-drawn frame. Nothing outlives the paint.
#include "shell/paint_win32.h"

#include "platform/offscreen_bitmap_win32.h"
#include "shell/paint_text_win32.h"
#include "ui/paint.h"

void paint_frame(HDC target, const AppState* app, ClockSample sample) {
    int32_t width = app->layout.client_width;
    int32_t height = app->layout.client_height;
    if (width <= 0 || height <= 0) return;
    PaintSnapshot snapshot;
    gather_paint_snapshot(app, sample, &snapshot);

    OffscreenBitmap frame;
    // No buffer to draw into: skip the frame; the next repaint tries again.
    if (!make_offscreen_bitmap(target, width, height, &frame)) return;

    Canvas canvas = {frame.pixels, width, height};
    render_frame_software(app, &snapshot, &canvas);
    // GDI must see the pixels written behind its back before it draws text.
    GdiFlush();
    SetBkMode(frame.dc, TRANSPARENT);
    draw_frame_text(frame.dc, app, &snapshot);

    BitBlt(target, 0, 0, width, height, frame.dc, 0, 0, SRCCOPY);
    free_offscreen_bitmap(&frame);
}

LRESULT on_paint(HWND window, const AppState* app) {
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(window, &paint);
    if (dc != nullptr) paint_frame(dc, app, take_clock_sample());
    EndPaint(window, &paint);
    return 0;
}
