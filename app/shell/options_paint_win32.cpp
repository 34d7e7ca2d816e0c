// The Options tab's text layer: per row the value texts (or the shortcut
// field's text), the label and the hint, in GDI over the software layer.
// The choices of text and colour are the portable ones of options_paint.h.
#include "shell/paint_text_win32.h"
#include "ui/options_paint.h"

static const int32_t FONT_SIGN_SIZE = 16;  // "−" and "+" of the number rows
static const int32_t FONT_HINT_SIZE = 12;

void draw_options_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot) {
    const Layout* layout = &app->layout;
    const OptionsSnapshot* options = &snapshot->options;
    HFONT body = create_ui_font(px_from_design(layout, (float)FONT_BODY_SIZE), FONT_WEIGHT_NORMAL);
    HFONT sign = create_ui_font(px_from_design(layout, (float)FONT_SIGN_SIZE), FONT_WEIGHT_NORMAL);
    HFONT hint = create_ui_font(px_from_design(layout, (float)FONT_HINT_SIZE), FONT_WEIGHT_NORMAL);

    for (int32_t i = 0; i < OPTION_COUNT; i++) {
        const OptionRowSnapshot* row = &options->rows[i];
        Rect value = layout->option_value_rects[i];
        if (row->kind == OPTION_SHORTCUT) {
            draw_text(dc, body, shortcut_field_text(options), value, colorref_from_color(shortcut_field_color(options)),
                      DT_CENTER | DT_VCENTER);
        } else if (row->kind == OPTION_NUMBER) {
            COLORREF color = colorref_from_color(option_value_color(row));
            Rect minus = layout->option_minus_rects[i];
            Rect plus = layout->option_plus_rects[i];
            draw_text(dc, sign, u"\u2212", minus, color, DT_CENTER | DT_VCENTER);
            draw_text(dc, sign, u"+", plus, color, DT_CENTER | DT_VCENTER);
            draw_text(dc, body, row->value_text, Rect{minus.right, value.top, plus.left, value.bottom}, color,
                      DT_CENTER | DT_VCENTER);
        }

        Rect label = layout->option_row_rects[i];
        if (row->kind == OPTION_TOGGLE) label.left = value.right + px_from_design(layout, 10.0f);
        draw_text(dc, body, row->label, label, colorref_from_color(option_label_color(row)), DT_VCENTER);

        if (row->hint) {
            draw_text(dc, hint, row->hint, layout->option_hint_rects[i], colorref_from_color(COLOR_MUTED),
                      DT_WORDBREAK);
        }
    }

    if (body) DeleteObject(body);
    if (sign) DeleteObject(sign);
    if (hint) DeleteObject(hint);
}
