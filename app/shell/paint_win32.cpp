// The main window's WM_PAINT: the whole client area is rendered into a
// top-down 32-bit DIB section selected into a memory DC (software layer,
// then GDI text over it) and copied to the window in one blit, so the
// window never shows a half-drawn frame. Nothing outlives the paint.
#include "shell/paint_win32.h"

#include "shell/dib_section_win32.h"
#include "shell/paint_text_win32.h"
#include "ui/paint.h"

void paint_frame(HDC target, const AppState* app, ClockSample sample) {
    int32_t width = app->layout.client_width;
    int32_t height = app->layout.client_height;
    if (width <= 0 || height <= 0) return;
    PaintSnapshot snapshot;
    gather_paint_snapshot(app, sample, &snapshot);

    HDC memory = CreateCompatibleDC(target);
    if (memory == nullptr) return;
    uint32_t* pixels = nullptr;
    HBITMAP section = create_top_down_dib(target, width, height, &pixels);
    if (section == nullptr) {
        // No buffer to draw into: skip the frame; the next repaint tries again.
        DeleteDC(memory);
        return;
    }
    HGDIOBJ previous = SelectObject(memory, section);

    Canvas canvas = {pixels, width, height};
    render_frame_software(app, &snapshot, &canvas);
    // GDI must see the pixels written behind its back before it draws text.
    GdiFlush();
    SetBkMode(memory, TRANSPARENT);
    draw_frame_text(memory, app, &snapshot);

    BitBlt(target, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteObject(section);
    DeleteDC(memory);
}

LRESULT on_paint(HWND window, const AppState* app) {
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(window, &paint);
    if (dc != nullptr) paint_frame(dc, app, take_clock_sample());
    EndPaint(window, &paint);
    return 0;
}
