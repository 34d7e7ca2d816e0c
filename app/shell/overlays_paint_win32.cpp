// The overlays' GDI step, last in the text layer: the rectangles and texts
// of overlay_ops in their order, so the list covers the tab's text, the edit
// frame its list row, and the box everything. The three fonts live for this
// step only.
#include "shell/paint_text_win32.h"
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

void draw_overlays_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot) {
    OverlayOp ops[OVERLAY_OP_CAPACITY];
    int32_t count = overlay_ops(&app->layout, &snapshot->overlays, ops);
    if (count == 0) return;
    const Layout* layout = &app->layout;
    HFONT fonts[3] = {
        create_ui_font(px_from_design(layout, (float)OVERLAY_FONT_SIZES[OVERLAY_FONT_BODY]), FONT_WEIGHT_NORMAL),
        create_ui_font(px_from_design(layout, (float)OVERLAY_FONT_SIZES[OVERLAY_FONT_TITLE]), FONT_WEIGHT_SEMIBOLD),
        create_ui_font(px_from_design(layout, (float)OVERLAY_FONT_SIZES[OVERLAY_FONT_SYMBOL]), FONT_WEIGHT_NORMAL,
                       L"Segoe UI Symbol"),
    };
    for (int32_t i = 0; i < count; i++) {
        const OverlayOp* op = &ops[i];
        COLORREF color = colorref_from_color(op->color);
        if (op->kind == OVERLAY_FILL) {
            fill_gdi_rect(dc, op->rect, color);
        } else {
            draw_text(dc, fonts[op->font], op->text, op->rect, color, draw_text_flags(op->align));
        }
    }
    for (HFONT font : fonts) {
        if (font) DeleteObject(font);
    }
}
