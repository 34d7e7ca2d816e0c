// The overlays' GDI step, last in the text layer: the rectangles and texts
// of overlay_ops in their order, so the list covers the tab's text, the edit
// frame its list row, and the box everything. The three fonts live for this
// step only.
#include "shell/paint_text_win32.h"
#include "platform/offscreen_bitmap_win32.h"
#include "ui/overlays_paint.h"

namespace {

UINT draw_text_flags(int32_t align) {
    switch (align) {
    case OVERLAY_ALIGN_CENTRE: return DT_CENTER | DT_VCENTER;
    case OVERLAY_ALIGN_ELLIPSIS: return DT_VCENTER | DT_END_ELLIPSIS;
    case OVERLAY_ALIGN_WRAP: return DT_WORDBREAK;
    default: return DT_VCENTER;
    }
}

}  // namespace

// A mark is drawn by the rasterizer into a bitmap of its own and copied in,
// so it goes over the rectangles GDI drew and keeps to the DC's clip.
static void draw_mark(HDC dc, const OverlayOp* op, float unit) {
    int32_t width = op->rect.right - op->rect.left, height = op->rect.bottom - op->rect.top;
    OffscreenBitmap cell;
    if (!make_offscreen_bitmap(dc, width, height, &cell)) return;
    Canvas canvas = {cell.pixels, width, height};
    render_overlay_mark(&canvas, op, op->rect.left, op->rect.top, unit);
    GdiFlush();
    BitBlt(dc, op->rect.left, op->rect.top, width, height, cell.dc, 0, 0, SRCCOPY);
    free_offscreen_bitmap(&cell);
}

void draw_overlays_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot) {
    OverlayOp ops[OVERLAY_OP_CAPACITY];
    int32_t count = overlay_ops(&app->layout, &snapshot->overlays, ops);
    if (count == 0) return;
    const Layout* layout = &app->layout;
    HFONT fonts[2] = {
        create_ui_font(px_from_design(layout, (float)OVERLAY_FONT_SIZES[OVERLAY_FONT_BODY]), FONT_WEIGHT_NORMAL),
        create_ui_font(px_from_design(layout, (float)OVERLAY_FONT_SIZES[OVERLAY_FONT_TITLE]), FONT_WEIGHT_SEMIBOLD),
    };
    for (int32_t i = 0; i < count; i++) {
        const OverlayOp* op = &ops[i];
        COLORREF color = colorref_from_color(op->color);
        if (op->kind == OVERLAY_FILL) {
            fill_gdi_rect(dc, op->rect, color);
        } else if (op->kind == OVERLAY_MARK) {
            draw_mark(dc, op, layout->unit);
        } else {
            draw_text(dc, fonts[op->font], op->text, op->rect, color, draw_text_flags(op->align));
        }
    }
    for (HFONT font : fonts) {
        if (font) DeleteObject(font);
    }
}
