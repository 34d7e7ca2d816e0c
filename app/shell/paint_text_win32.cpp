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
    for (int32_t i = 0; i < TAB_COUNT; i++) {
        Color color = i == tab ? COLOR_TEXT : COLOR_TEXT_DIM;
        draw_text(dc, font, TAB_LABELS[i], layout->tab_rects[i], colorref_from_color(color), DT_CENTER | DT_VCENTER);
    }
    delete_font(font);
    Rect current = layout->tab_rects[tab];
    fill_gdi_rect(dc, Rect{current.left, current.bottom - px_from_design(layout, 2), current.right, current.bottom},
                  colorref_from_color(COLOR_ACCENT));
}

// The time fonts are kept: the time text is drawn every second, and a font
// made anew each time makes the system lay out its large glyphs anew. A few
// places cover the plain and the narrowed font at the sizes in use; the
// oldest goes when a new one is needed. No kept font is selected into a DC
// between calls, so one can be deleted whenever it is replaced. Each also
// keeps, read once, what the time's characters ('0'..'9' and ':') need: their
// advances, so that a new time is measured without asking GDI (which lays a
// line out glyph by glyph, without kerning), their black boxes, and a margin
// for anti-aliasing and emboldening around the ink.
constexpr char16_t TIME_CHARS_TEXT[] = u"0123456789:";
constexpr int32_t TIME_CHARS = 11;
struct KeptFont {
    int32_t height, width;
    HFONT font;
    bool has_metrics;  // the fields below are read
    int32_t advances[TIME_CHARS];
    ABC boxes[TIME_CHARS];
    int32_t ink_margin;
    int32_t average_width;
};
constexpr int32_t KEPT_TIME_FONTS = 6;
KeptFont g_time_fonts[KEPT_TIME_FONTS];
int32_t g_next_time_font;

// The last time text fitted, for the tick that asks where it changed, the
// paint that draws it and the next tick that compares against it.
struct TimeFit {
    bool valid;
    int32_t height, box_width;
    char16_t text[TIME_TEXT_CAPACITY];
    KeptFont* font;
    int32_t count;
    int32_t ends[TIME_TEXT_CAPACITY];  // where each character's advance ends, from the text's start
};
TimeFit g_fit;

KeptFont* kept_time_font(int32_t height, int32_t width) {
    for (KeptFont& kept : g_time_fonts)
        if (kept.font != nullptr && kept.height == height && kept.width == width) return &kept;
    HFONT font = create_ui_font(height, FONT_WEIGHT_BOLD, nullptr, width);
    if (font == nullptr) return nullptr;
    KeptFont* place = &g_time_fonts[g_next_time_font];
    g_next_time_font = (g_next_time_font + 1) % KEPT_TIME_FONTS;
    if (g_fit.font == place) g_fit.valid = false;
    delete_font(place->font);
    *place = KeptFont{};
    place->height = height;
    place->width = width;
    place->font = font;
    return place;
}

// The index of `c` among the time's characters, or -1.
int32_t time_char_index(char16_t c) {
    for (int32_t i = 0; i < TIME_CHARS; i++)
        if (TIME_CHARS_TEXT[i] == c) return i;
    return -1;
}

// Reads what `font` keeps of the time's characters, once. False when it
// cannot be read.
bool read_time_metrics(HDC dc, KeptFont* font) {
    if (font->has_metrics) return true;
    HGDIOBJ previous = SelectObject(dc, font->font);
    TEXTMETRICW metrics = {};
    SIZE size = {};
    INT ends[TIME_CHARS] = {};
    bool read = GetTextMetricsW(dc, &metrics) != 0 &&
                GetTextExtentExPointW(dc, as_wchar(TIME_CHARS_TEXT), TIME_CHARS, 0, nullptr, ends, &size) != 0 &&
                GetCharABCWidthsW(dc, u'0', u':', font->boxes) != 0;
    SelectObject(dc, previous);
    if (!read) return false;
    for (int32_t i = 0; i < TIME_CHARS; i++) font->advances[i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
    // ClearType reaches a pixel past the black box, a rounding of the
    // centring one more, an emboldened face its overhang.
    font->ink_margin = 2 + metrics.tmOverhang + metrics.tmHeight / 32;
    font->average_width = metrics.tmAveCharWidth;
    font->has_metrics = true;
    return true;
}

// Measures `text` (at most TIME_TEXT_CAPACITY - 1 characters) in `font`
// into `fit`: where each character ends. False when it cannot be measured.
bool measure_in(HDC dc, KeptFont* font, const char16_t* text, TimeFit* fit) {
    int32_t count = text_length(text);
    if (count >= TIME_TEXT_CAPACITY || !read_time_metrics(dc, font)) return false;
    int32_t end = 0;
    for (int32_t i = 0; i < count; i++) {
        int32_t index = time_char_index(text[i]);
        if (index < 0) return false;
        end += font->advances[index];
        fit->ends[i] = end;
    }
    fit->font = font;
    fit->count = count;
    return true;
}

int32_t fit_width(const TimeFit* fit) { return fit->count > 0 ? fit->ends[fit->count - 1] : 0; }

// The bold time font for `text` (digits and ':') in `box`, narrowed (same
// height) when the text would be wider than `box`, with where each character
// ends in it. The average width that the ratio of the widths suggests is
// rounded, and a face's glyphs do not narrow in proportion, so the narrowed
// font is measured again and made narrower until the text fits. A failed
// measurement keeps the font it measured last. None when no font can be
// made or measured, or for another character. The cached fit is only ever
// of a measured text, so a text too long to measure never matches it.
const TimeFit* fit_time_text(HDC dc, const Layout* layout, const char16_t* text, Rect box) {
    constexpr int32_t NARROWING_TRIES = 8;
    int32_t height = px_from_design(layout, FONT_TIME_SIZE);
    int32_t box_width = box.right - box.left;
    if (g_fit.valid && g_fit.height == height && g_fit.box_width == box_width && texts_equal(g_fit.text, text))
        return &g_fit;
    g_fit.valid = false;
    KeptFont* font = kept_time_font(height, 0);
    TimeFit fit = {};
    if (font == nullptr || !measure_in(dc, font, text, &fit)) return nullptr;
    if (fit_width(&fit) > box_width && box_width > 0) {
        int32_t average = MulDiv(font->average_width, box_width, fit_width(&fit));
        for (int32_t tries = 0; tries < NARROWING_TRIES && average > 0 && fit_width(&fit) > box_width; tries++) {
            KeptFont* narrow = kept_time_font(height, average);
            if (narrow == nullptr || !measure_in(dc, narrow, text, &fit)) break;
            average--;
        }
    }
    g_fit = fit;
    g_fit.valid = true;
    g_fit.height = height;
    g_fit.box_width = box_width;
    text_copy(g_fit.text, TIME_TEXT_CAPACITY, text);
    return &g_fit;
}

bool rects_meet(Rect a, Rect b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }

void draw_note_lines(HDC dc, const Layout* layout, const PaintSnapshot* snapshot, Rect clip) {
    if (snapshot->note_lines[0][0] == 0 ||
        !(rects_meet(clip, layout->note_rects[0]) || rects_meet(clip, layout->note_rects[1])))
        return;
    // The only sign of unsaved Rounds in the window: as large as the body text.
    HFONT note = create_ui_font(px_from_design(layout, FONT_BODY_SIZE), FONT_WEIGHT_NORMAL);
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

void measure_time_ink(HDC dc, const Layout* layout, const PaintSnapshot* snapshot, TimeTextInk* out) {
    out->known = 0;
    Rect box = layout->time_rect;
    const TimeFit* fit = fit_time_text(dc, layout, snapshot->time_text, box);
    if (fit == nullptr) return;
    const KeptFont* font = fit->font;
    // DT_CENTER starts the line half the spare width in.
    int32_t start = box.left + (box.right - box.left - fit_width(fit)) / 2;
    for (int32_t i = 0; i < fit->count; i++) {
        const ABC& glyph = font->boxes[time_char_index(snapshot->time_text[i])];
        int32_t pen = start + (i > 0 ? fit->ends[i - 1] : 0);
        out->left[i] = pen + glyph.abcA - font->ink_margin;
        out->right[i] = pen + glyph.abcA + (int32_t)glyph.abcB + font->ink_margin;
    }
    out->count = fit->count;
    out->font_width = font->width;
    out->advance = fit_width(fit);
    out->known = 1;
}

void draw_timer_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot, Rect clip) {
    const Layout* layout = &app->layout;
    if (snapshot->time_visible && rects_meet(clip, layout->time_rect)) {
        // A text that cannot be fitted is drawn in the plain time font.
        const TimeFit* fit = fit_time_text(dc, layout, snapshot->time_text, layout->time_rect);
        const KeptFont* font = fit != nullptr ? fit->font : kept_time_font(px_from_design(layout, FONT_TIME_SIZE), 0);
        draw_text(dc, font != nullptr ? font->font : nullptr, snapshot->time_text, layout->time_rect,
                  colorref_from_color(COLOR_TEXT), DT_CENTER | DT_VCENTER);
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
    draw_note_lines(dc, layout, snapshot, clip);
}

void draw_frame_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot, Rect clip) {
    int32_t tab = snapshot->tab >= 0 && snapshot->tab < TAB_COUNT ? snapshot->tab : TAB_TIMER;
    if (clip.top < app->layout.tab_rects[0].bottom) draw_tab_strip(dc, app, tab);
    switch (tab) {
    case TAB_STATS: draw_stats_text(dc, app, snapshot); break;
    case TAB_HISTORY: draw_history_text(dc, app, snapshot); break;
    case TAB_OPTIONS: draw_options_text(dc, app, snapshot); break;
    default: draw_timer_text(dc, app, snapshot, clip); break;
    }
    draw_overlays_text(dc, app, snapshot);
    // Last, so that no list row or box covers the focused control's ring.
    Rect edges[4];
    int32_t count = focus_ring_edges(app, edges);
    for (int32_t i = 0; i < count; i++) fill_gdi_rect(dc, edges[i], colorref_from_color(COLOR_TEXT));
}
