// GDI half of the paint cycle's text layer: fonts, text, solid rectangles,
// the tab strip and the Timer tab's texts, drawn over the software layer in
// the frame's memory DC. Each font lives for the one step that draws with it,
// but for the time fonts, which are kept.
#include "shell/paint_text_win32.h"

#include "platform/gdi_text_win32.h"
#include "platform/win32_text.h"
#include "text/wide_text.h"
#include "ui/focus_order.h"

namespace {

RECT rect_of(Rect rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }

void delete_font(HFONT font) {
    if (font != nullptr) DeleteObject(font);
}

void draw_tab_strip(HDC dc, const AppState* app, int32_t tab) {
    const Layout* layout = &app->layout;
    int32_t b = layout->tab_rects[0].bottom;
    fill_gdi_rect(dc, Rect{0, b - 1, layout->client_width, b}, colorref_from_color(COLOR_PANEL));
    HFONT font = create_ui_font(px_from_design(layout, FONT_TAB_SIZE), FONT_WEIGHT_NORMAL);
    for (int32_t i = 0; i < 3; i++) {
        Color color = i == tab ? COLOR_TEXT : COLOR_TEXT_DIM;
        draw_text(dc, font, TAB_LABELS[i], layout->tab_rects[i], colorref_from_color(color), DT_CENTER | DT_VCENTER);
    }
    delete_font(font);
    Rect current = layout->tab_rects[tab];
    fill_gdi_rect(dc, Rect{current.left, current.bottom - px_from_design(layout, 2), current.right, current.bottom},
                  colorref_from_color(COLOR_ACCENT));
}

// The width of `text` in `font`, or -1 when it cannot be measured.
int32_t text_width_in(HDC dc, HFONT font, const char16_t* text) {
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = {};
    bool measured = GetTextExtentPoint32W(dc, as_wchar(text), text_length(text), &size) != 0;
    SelectObject(dc, previous);
    return measured ? size.cx : -1;
}

// The time fonts are kept: the time text is drawn every second, and a font
// made anew each time makes the system lay out its large glyphs anew. A few
// places cover the plain and the narrowed font at the sizes in use; the
// oldest goes when a new one is needed. No kept font is selected into a DC
// between calls, so one can be deleted whenever it is replaced.
struct KeptFont {
    int32_t height, width;
    HFONT font;
};
constexpr int32_t KEPT_TIME_FONTS = 6;
KeptFont g_time_fonts[KEPT_TIME_FONTS];
int32_t g_next_time_font;

HFONT kept_time_font(int32_t height, int32_t width) {
    for (const KeptFont& kept : g_time_fonts)
        if (kept.font != nullptr && kept.height == height && kept.width == width) return kept.font;
    HFONT font = create_ui_font(height, FONT_WEIGHT_BOLD, nullptr, width);
    if (font == nullptr) return nullptr;
    KeptFont* place = &g_time_fonts[g_next_time_font];
    g_next_time_font = (g_next_time_font + 1) % KEPT_TIME_FONTS;
    delete_font(place->font);
    *place = KeptFont{height, width, font};
    return font;
}

// The bold time font, narrowed (same height) when the text would be wider
// than `box`. The average width that the ratio of the widths suggests is
// rounded, and a face's glyphs do not narrow in proportion, so the narrowed
// font is measured again and made narrower until the text fits. A failed
// measurement keeps the font it measured. The fonts are kept: the caller
// does not delete them.
HFONT time_font_for(HDC dc, const Layout* layout, const char16_t* text, Rect box) {
    constexpr int32_t NARROWING_TRIES = 8;
    int32_t height = px_from_design(layout, FONT_TIME_SIZE);
    HFONT font = kept_time_font(height, 0);
    if (font == nullptr) return nullptr;
    int32_t box_width = box.right - box.left;
    int32_t width = text_width_in(dc, font, text);
    TEXTMETRICW metrics = {};
    HGDIOBJ previous = SelectObject(dc, font);
    bool has_metrics = GetTextMetricsW(dc, &metrics) != 0;
    SelectObject(dc, previous);
    if (width <= box_width || box_width <= 0 || !has_metrics) return font;
    int32_t average = MulDiv(metrics.tmAveCharWidth, box_width, width);
    for (int32_t tries = 0; tries < NARROWING_TRIES && average > 0 && width > box_width; tries++) {
        HFONT narrow = kept_time_font(height, average);
        if (narrow == nullptr) break;
        font = narrow;
        width = text_width_in(dc, font, text);
        if (width < 0) break;
        average--;
    }
    return font;
}

bool rects_meet(Rect a, Rect b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }

void draw_note_lines(HDC dc, const Layout* layout, const PaintSnapshot* snapshot, Rect clip) {
    if (snapshot->note_lines[0][0] == 0 ||
        !(rects_meet(clip, layout->note_rects[0]) || rects_meet(clip, layout->note_rects[1])))
        return;
    HFONT note = create_ui_font(px_from_design(layout, FONT_NOTE_SIZE), FONT_WEIGHT_NORMAL);
    draw_text(dc, note, snapshot->note_lines[0], layout->note_rects[0], colorref_from_color(COLOR_ACCENT),
              DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
    draw_text(dc, note, snapshot->note_lines[1], layout->note_rects[1], colorref_from_color(COLOR_MUTED),
              DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
    delete_font(note);
}

}  // namespace

HFONT create_ui_font(int32_t height, int32_t weight, const wchar_t* face, int32_t width) {
    return CreateFontW(-height, width, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, face != nullptr ? face : L"Segoe UI");
}

void draw_text(HDC dc, HFONT font, const char16_t* text, Rect rect, COLORREF color, UINT flags) {
    draw_gdi_text(dc, font, text, rect_of(rect), color, flags);
}

void fill_gdi_rect(HDC dc, Rect rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    if (brush == nullptr) return;
    RECT box = rect_of(rect);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

void draw_timer_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot, Rect clip) {
    const Layout* layout = &app->layout;
    if (snapshot->time_visible && rects_meet(clip, layout->time_rect)) {
        HFONT font = time_font_for(dc, layout, snapshot->time_text, layout->time_rect);
        draw_text(dc, font, snapshot->time_text, layout->time_rect, colorref_from_color(COLOR_TEXT),
                  DT_CENTER | DT_VCENTER);
    }
    Rect pill = layout->project_rect;
    if (!rects_meet(clip, pill)) {
        draw_note_lines(dc, layout, snapshot, clip);
        return;
    }
    HFONT body = create_ui_font(px_from_design(layout, FONT_BODY_SIZE), FONT_WEIGHT_NORMAL);
    Rect name_box = {pill.left + px_from_design(layout, 24), pill.top, pill.right - px_from_design(layout, 22),
                     pill.bottom};
    draw_text(dc, body, snapshot->project_name, name_box, colorref_from_color(COLOR_TEXT),
              DT_VCENTER | DT_END_ELLIPSIS);
    delete_font(body);
    HFONT symbol =
        create_ui_font(px_from_design(layout, FONT_PROJECT_MARK_SIZE), FONT_WEIGHT_NORMAL, L"Segoe UI Symbol");
    Rect mark_box = {pill.right - px_from_design(layout, 24), pill.top, pill.right, pill.bottom};
    draw_text(dc, symbol, u"\u25BE", mark_box, colorref_from_color(COLOR_MUTED), DT_CENTER | DT_VCENTER);
    delete_font(symbol);
    draw_note_lines(dc, layout, snapshot, clip);
}

void draw_frame_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot, Rect clip) {
    int32_t tab = snapshot->tab == TAB_STATS || snapshot->tab == TAB_OPTIONS ? snapshot->tab : TAB_TIMER;
    if (clip.top < app->layout.tab_rects[0].bottom) draw_tab_strip(dc, app, tab);
    switch (tab) {
    case TAB_STATS: draw_stats_text(dc, app, snapshot); break;
    case TAB_OPTIONS: draw_options_text(dc, app, snapshot); break;
    default: draw_timer_text(dc, app, snapshot, clip); break;
    }
    draw_overlays_text(dc, app, snapshot);
    // Last, so that no list row or box covers the focused control's ring.
    Rect edges[4];
    int32_t count = focus_ring_edges(app, edges);
    for (int32_t i = 0; i < count; i++) fill_gdi_rect(dc, edges[i], colorref_from_color(COLOR_TEXT));
}
