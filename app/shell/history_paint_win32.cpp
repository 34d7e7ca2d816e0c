// The History tab's text layer: the view buttons' names, the filter, the
// span, the scale, the day or month names (the Month view's
// weekday letters and day numbers), the shown bar's figures and the summary,
// in GDI over the software layer. Reads only the snapshot and the layout.
#include "shell/paint_text_win32.h"
#include "ui/history_paint.h"

static const UINT LEFT_ELLIPSIS = DT_VCENTER | DT_END_ELLIPSIS;
static const UINT CENTRED = DT_CENTER | DT_VCENTER;

static const char16_t* const WEEKDAY_LETTERS[7] = {u"M", u"T", u"W", u"T", u"F", u"S", u"S"};

static void draw_controls(HDC dc, const Layout* layout, const HistorySnapshot* history, HFONT body) {
    for (int32_t v = 0; v < LAYOUT_HISTORY_VIEWS; v++) {
        Color color = v == history->view ? COLOR_ACCENT : COLOR_TEXT_DIM;
        draw_text(dc, body, history_view_names[v], layout->history_view_rects[v], colorref_from_color(color), CENTRED);
    }
    // The field and its mark are the software layer's.
    Rect field = layout->history_filter_rect;
    int32_t mark_width = px_from_design(layout, 26.0f);
    Rect name = {field.left + px_from_design(layout, 10.0f), field.top, field.right - mark_width, field.bottom};
    draw_text(dc, body, history->filter_name, name, colorref_from_color(COLOR_TEXT), LEFT_ELLIPSIS);
    draw_text(dc, body, history->span_name, layout->history_span_rect, colorref_from_color(COLOR_TEXT), CENTRED);
}

static void draw_chart(HDC dc, const Layout* layout, const HistorySnapshot* history, HFONT small) {
    Rect chart = layout->history_chart_rect;
    int32_t header = px_from_design(layout, 16.0f);
    if (history->view == HISTORY_MONTH) {
        for (int32_t i = 0; i < 7; i++) {
            Rect column = history_column_rect(layout, 7, i);
            draw_text(dc, small, WEEKDAY_LETTERS[i], Rect{column.left, chart.top, column.right, chart.top + header},
                      colorref_from_color(COLOR_MUTED), CENTRED);
        }
    } else {
        draw_text(dc, small, history->scale_text,
                  Rect{chart.left, history->scale_top - header, chart.left + px_from_design(layout, 60.0f),
                       history->scale_top},
                  colorref_from_color(COLOR_MUTED), DT_BOTTOM | DT_SINGLELINE);
    }
    int32_t label_height = px_from_design(layout, 20.0f);
    for (int32_t i = 0; i < history->bar_count; i++) {
        const HistoryBarSnapshot* bar = &history->bars[i];
        Color color = bar->today ? COLOR_TEXT : COLOR_TEXT_DIM;
        if (history->view == HISTORY_MONTH) {
            // The darkest text on the fullest shades, where the accent is light.
            Color on_cell = bar->shade >= 2 ? COLOR_BG : color;
            draw_text(dc, small, bar->label, bar->fill, colorref_from_color(on_cell), CENTRED);
        } else {
            draw_text(dc, small, bar->label,
                      Rect{bar->rect.left, bar->rect.bottom - label_height, bar->rect.right, bar->rect.bottom},
                      colorref_from_color(color), CENTRED);
        }
    }
}

void draw_history_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot) {
    const Layout* layout = &app->layout;
    const HistorySnapshot* history = &snapshot->history;
    int32_t height = px_from_design(layout, (float)FONT_BODY_SIZE);
    HFONT body = create_ui_font(height, FONT_WEIGHT_NORMAL);
    HFONT small = create_ui_font(px_from_design(layout, (float)FONT_NOTE_SIZE + 1.0f), FONT_WEIGHT_NORMAL);

    draw_controls(dc, layout, history, body);
    draw_chart(dc, layout, history, small);
    if (history->shown_bar >= 0 && history->shown_bar < history->bar_count)
        draw_text(dc, body, history->bars[history->shown_bar].detail, layout->history_detail_rect,
                  colorref_from_color(COLOR_TEXT), LEFT_ELLIPSIS);
    draw_text(dc, body, history->summary[0], layout->history_summary_rects[0], colorref_from_color(COLOR_TEXT_DIM),
              LEFT_ELLIPSIS);
    draw_text(dc, body, history->summary[1], layout->history_summary_rects[1], colorref_from_color(COLOR_TEXT_DIM),
              LEFT_ELLIPSIS);

    if (body) DeleteObject(body);
    if (small) DeleteObject(small);
}
