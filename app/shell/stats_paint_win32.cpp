// The Stats tab's text layer: the period selector, the custom range dates,
// the table header, the visible lines, the total and the scroll thumb, in
// GDI over the software layer. Reads only the snapshot and the layout.
#include "shell/paint_text_win32.h"
#include "ui/stats_paint.h"

// DT_LEFT is zero, so the left-aligned styles need not name it.
static const UINT LEFT = DT_VCENTER;
static const UINT LEFT_ELLIPSIS = DT_VCENTER | DT_END_ELLIPSIS;
static const UINT CENTRED = DT_CENTER | DT_VCENTER;
static const UINT RIGHT = DT_RIGHT | DT_VCENTER;

static const char16_t* const COLUMN_LABELS[2] = {u"Project", u"Time"};

// Both fonts belong to draw_stats_text, which makes them for one paint and deletes them; the
// helpers only borrow them.
struct StatsFonts {
    HFONT body;      // 14 normal
    HFONT semibold;  // 14 semibold, the total line
};

static void draw_period_selector(HDC dc, const Layout* layout, const StatsSnapshot* stats, const StatsFonts* fonts) {
    draw_text(dc, fonts->body, STATS_PERIOD_LABEL, layout->period_label_rect, colorref_from_color(COLOR_MUTED), LEFT);
    // The field and its mark are the software layer's.
    Rect field = layout->period_rect;
    // The right end of the field is kept free for the mark, so a long name ends in an ellipsis
    // before it. At one pixel per design unit, a field from 100 to 300 gives the name 110 to 274.
    int32_t mark_width = px_from_design(layout, 26.0f);
    Rect name = {field.left + px_from_design(layout, 10.0f), field.top, field.right - mark_width, field.bottom};
    draw_text(dc, fonts->body, stats->period_name, name, colorref_from_color(COLOR_TEXT), LEFT_ELLIPSIS);
    // Any other period ends here, and the range labels and dates are drawn for a custom one alone.
    if (!stats->custom) return;
    draw_text(dc, fonts->body, STATS_FROM_LABEL, layout->from_label_rect, colorref_from_color(COLOR_MUTED), LEFT);
    draw_text(dc, fonts->body, STATS_TO_LABEL, layout->to_label_rect, colorref_from_color(COLOR_MUTED), LEFT);
    // The fills come before the dates, since filling later would paint over the text.
    fill_gdi_rect(dc, layout->from_rect, colorref_from_color(COLOR_PANEL));
    fill_gdi_rect(dc, layout->to_rect, colorref_from_color(COLOR_PANEL));
    draw_text(dc, fonts->body, stats->from_text, layout->from_rect, colorref_from_color(COLOR_TEXT), CENTRED);
    draw_text(dc, fonts->body, stats->to_text, layout->to_rect, colorref_from_color(COLOR_TEXT), CENTRED);
}

static void draw_table(HDC dc, const Layout* layout, const StatsSnapshot* stats, const StatsFonts* fonts) {
    // Kept free at the right end of the name and time columns, so that neighbouring texts don't
    // touch.
    int32_t trim = px_from_design(layout, 6.0f);
    Rect header = layout->table_header_rect;
    draw_text(dc, fonts->body, COLUMN_LABELS[0], Rect{layout->name_x, header.top, layout->time_x - trim, header.bottom},
              colorref_from_color(COLOR_MUTED), LEFT);
    draw_text(dc, fonts->body, COLUMN_LABELS[1],
              Rect{layout->time_x, header.top, layout->time_right - trim, header.bottom},
              colorref_from_color(COLOR_MUTED), RIGHT);
    // A rule one pixel high at any DPI, inside the header: with a bottom of 60 it fills row 59.
    fill_gdi_rect(dc, Rect{header.left, header.bottom - 1, header.right, header.bottom},
                  colorref_from_color(COLOR_PANEL));

    // The message takes the place of the first row. There is no return, so a total can still
    // follow it.
    if (stats->line_count == 0) {
        Rect first = {layout->name_x, layout->table_top, layout->client_width,
                      layout->table_top + layout->table_row_height};
        draw_text(dc, fonts->body, u"No time recorded", first, colorref_from_color(COLOR_MUTED), LEFT);
    }
    // A negative count skips the total as well, while zero only leaves the loop empty and still
    // draws the total.
    if (stats->visible < 0) return;

    // The snapshot's first line goes to the table's top row, so no scroll offset is added here.
    // With a table top of 120 and rows of 24, j = 2 spans 168 to 192.
    for (int32_t j = 0; j < stats->visible; j++) {
        const StatsLineSnapshot* line = &stats->lines[j];
        int32_t top = layout->table_top + j * layout->table_row_height;
        int32_t bottom = top + layout->table_row_height;
        int32_t name_left = layout->name_x + layout->row_indent;
        Rect time = {layout->time_x, top, layout->time_right - trim, bottom};
        // A Round's line has a date between name and time, so its name must end before date_x;
        // other lines let the name run on up to the time column. Dimmer colors set the Rounds
        // apart.
        if (line->is_round) {
            draw_text(dc, fonts->body, line->name, Rect{name_left, top, layout->date_x - trim, bottom},
                      colorref_from_color(COLOR_MUTED), LEFT_ELLIPSIS);
            draw_text(dc, fonts->body, line->date_text, Rect{layout->date_x, top, layout->time_x, bottom},
                      colorref_from_color(COLOR_TEXT_DIM), LEFT);
            draw_text(dc, fonts->body, line->time_text, time, colorref_from_color(COLOR_TEXT_DIM), RIGHT);
        } else {
            draw_text(dc, fonts->body, line->name, Rect{name_left, top, layout->time_x - trim, bottom},
                      colorref_from_color(COLOR_TEXT), LEFT_ELLIPSIS);
            draw_text(dc, fonts->body, line->time_text, time, colorref_from_color(COLOR_TEXT), RIGHT);
        }
    }

    // The total has its own rectangle in the layout and so doesn't move with the number of lines
    // drawn above it.
    Rect total = layout->table_total_rect;
    fill_gdi_rect(dc, Rect{total.left, total.top, total.right, total.top + 1}, colorref_from_color(COLOR_PANEL));
    draw_text(dc, fonts->semibold, stats->total_name,
              Rect{layout->name_x, total.top, layout->time_x - trim, total.bottom}, colorref_from_color(COLOR_TEXT),
              LEFT_ELLIPSIS);
    draw_text(dc, fonts->semibold, stats->total_time,
              Rect{layout->time_x, total.top, layout->time_right - trim, total.bottom}, colorref_from_color(COLOR_TEXT),
              RIGHT);
}

// Fonts are created anew on each call at the layout's current scale. Keep the function free of
// early returns, or the deletes at its end would be missed.
void draw_stats_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot) {
    const Layout* layout = &app->layout;
    const StatsSnapshot* stats = &snapshot->stats;
    int32_t height = px_from_design(layout, (float)FONT_BODY_SIZE);
    StatsFonts fonts = {create_ui_font(height, FONT_WEIGHT_NORMAL), create_ui_font(height, FONT_WEIGHT_SEMIBOLD)};

    draw_period_selector(dc, layout, stats, &fonts);
    draw_table(dc, layout, stats, &fonts);
    // An empty note costs no font. A shown one needs its own, because its size differs from the
    // body's.
    if (stats->note[0] != 0) {
        HFONT note = create_ui_font(px_from_design(layout, (float)FONT_NOTE_SIZE), FONT_WEIGHT_NORMAL);
        uint32_t color = stats->note_secondary ? COLOR_MUTED : COLOR_ACCENT;
        draw_text(dc, note, stats->note, layout->stats_note_rect, colorref_from_color(color), LEFT_ELLIPSIS);
        if (note) DeleteObject(note);
    }
    // The thumb is filled only when the call reports one, as the rectangle has no value before
    // that. Coming after the table, it lies over any row text it meets.
    Rect thumb;
    if (stats_scroll_thumb(layout, stats, &thumb)) fill_gdi_rect(dc, thumb, colorref_from_color(COLOR_LINE));

    // Creating a font can fail and give null, hence the checks.
    if (fonts.body) DeleteObject(fonts.body);
    if (fonts.semibold) DeleteObject(fonts.semibold);
}
