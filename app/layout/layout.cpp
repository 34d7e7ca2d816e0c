// Pixel geometry of the main window from design units. Every integer value is
// its own rounding of a design value (sums are formed before rounding), so
// no edge drifts by accumulated rounding at odd DPIs and scales.
#include "layout/layout.h"

#include "data/option_table.h"

namespace {

// The design coordinates below lie in this box of 359 by 375 units. At 96 DPI and scale 1.0 a unit
// is 0.75 pixel, which makes the client area 269 by 281 pixels.
constexpr float CLIENT_WIDTH_UNITS = 359.0f;
constexpr float CLIENT_HEIGHT_UNITS = 375.0f;

// Option rows: top and hint height in design units, in option-table order.
// Unsized, so that an option added to the table without its place here
// fails to compile instead of sitting at the top with no hint.
constexpr float OPTION_TOPS[] = {46, 112, 148, 234, 270, 306};
// The shortcut's hint while capturing takes two lines at 96 DPI.
constexpr float OPTION_HINT_HEIGHTS[] = {22, 0, 42, 0, 0, 28};
static_assert(sizeof(OPTION_TOPS) / sizeof(OPTION_TOPS[0]) == OPTION_COUNT, "a top for every option row");
static_assert(sizeof(OPTION_HINT_HEIGHTS) / sizeof(OPTION_HINT_HEIGHTS[0]) == OPTION_COUNT,
              "a hint height for every option row");

// Rounds the four edges, not a position and a size: rectangles that share a design edge share the
// pixel edge too, while equal design widths may differ by a pixel.
Rect design_rect(const Layout* layout, float left, float top, float right, float bottom) {
    return Rect{px_from_design(layout, left), px_from_design(layout, top), px_from_design(layout, right),
                px_from_design(layout, bottom)};
}

// Needs layout->unit to be set already. `row` indexes the two arrays above and option_table alike,
// so their orders must agree.
void layout_option_row(Layout* layout, int32_t row) {
    float top = OPTION_TOPS[row];
    float hint = OPTION_HINT_HEIGHTS[row];
    int32_t kind = option_table[row].kind;
    // The row of a toggle spans the full width, with its box inside it; the rows of the other
    // kinds end before their value box, at 229 or 165.
    float row_right = kind == OPTION_NUMBER ? 200.0f : kind == OPTION_TOGGLE ? 345.0f : 160.0f;
    Rect none = {0, 0, 0, 0};
    layout->option_row_rects[row] = design_rect(layout, 14, top, row_right, top + 26);
    layout->option_minus_rects[row] = none;
    layout->option_plus_rects[row] = none;
    if (kind == OPTION_NUMBER) {
        layout->option_value_rects[row] = design_rect(layout, 229, top, 345, top + 26);
        // Minus and plus take 32 units at either end of the value box and overlap it, which leaves
        // 261 to 313 free between them.
        layout->option_minus_rects[row] = design_rect(layout, 229, top, 261, top + 26);
        layout->option_plus_rects[row] = design_rect(layout, 313, top, 345, top + 26);
    } else if (kind == OPTION_TOGGLE) {
        // A box of 16 units, centred in the row's 26 with 5 above and below.
        layout->option_value_rects[row] = design_rect(layout, 14, top + 5, 30, top + 21);
    } else {
        layout->option_value_rects[row] = design_rect(layout, 165, top, 345, top + 26);
    }
    // A hint height of 0 gives equal top and bottom edges, so the rectangle is empty.
    layout->option_hint_rects[row] = design_rect(layout, 14, top + 32, 345, top + 32 + hint);
}

}  // namespace

// NaN counts as below the range, so a damaged value can never widen the UI.
float clamp_ui_scale(float scale) {
    // The negated test is what catches NaN, for which `scale < 1.0f` would be false as well.
    if (!(scale >= 1.0f)) return 1.0f;
    if (scale > 2.0f) return 2.0f;
    return scale;
}

int32_t px_from_design(const Layout* layout, float v) { return (int32_t)(v * layout->unit + 0.5f); }

// Rebuilds the whole layout from the DPI and the scale; nothing of its former content survives.
// The unit must be set before the first px_from_design, which reads it.
void compute_layout(Layout* layout, int32_t dpi, float scale) {
    *layout = Layout{};
    layout->dpi = dpi;
    layout->scale = clamp_ui_scale(scale);
    // Pixels per design unit: 0.75 at 96 DPI and scale 1.0, 2.25 at 144 DPI and scale 2.0.
    layout->unit = (float)dpi * 0.75f / 96.0f * layout->scale;
    layout->client_width = px_from_design(layout, CLIENT_WIDTH_UNITS);
    layout->client_height = px_from_design(layout, CLIENT_HEIGHT_UNITS);

    for (int32_t i = 0; i < LAYOUT_TAB_COUNT; i++) {
        // The quarters of 359 are not whole design units; each edge is rounded once.
        float left = (float)i * CLIENT_WIDTH_UNITS / (float)LAYOUT_TAB_COUNT;
        // The same expression as the next tab's left edge, so neighbouring tabs meet without a gap
        // or an overlap.
        float right = (float)(i + 1) * CLIENT_WIDTH_UNITS / (float)LAYOUT_TAB_COUNT;
        layout->tab_rects[i] =
            Rect{px_from_design(layout, left), 0, px_from_design(layout, right), px_from_design(layout, 34)};
    }
    layout->start_button = design_rect(layout, 18.1f, 300.4f, 75.1f, 357.4f);
    layout->finish_button = design_rect(layout, 283.9f, 300.4f, 340.9f, 357.4f);
    layout->grip_rect = design_rect(layout, 347, 363, 359, 375);
    layout->project_rect = design_rect(layout, 104.5f, 142, 254.5f, 167);
    layout->time_rect = design_rect(layout, 97.5f, 175, 261.5f, 249);
    layout->note_rects[0] = design_rect(layout, 76, 338, 283, 357);
    // Below the round buttons the second line may use the whole width short of the grip.
    layout->note_rects[1] = design_rect(layout, 12, 357, 347, 375);
    layout->stats_note_rect = design_rect(layout, 12, 353, 340, 374);
    layout->count_arrow_rect = design_rect(layout, 172.5f, 255, 186.5f, 267.1f);

    for (int32_t row = 0; row < OPTION_COUNT; row++) layout_option_row(layout, row);

    layout->confirm_rect = design_rect(layout, 30, 110, 329, 270);
    layout->confirm_ok_rect = design_rect(layout, 46, 220, 172, 256);
    layout->confirm_cancel_rect = design_rect(layout, 187, 220, 313, 256);

    layout->period_label_rect = design_rect(layout, 14, 42, 70, 68);
    layout->period_rect = design_rect(layout, 70, 42, 345, 68);
    // "From" needs about 35 units in the face's wider stand-ins; its box
    // leaves room for that, and the date boxes follow it.
    layout->from_label_rect = design_rect(layout, 14, 74, 56, 100);
    layout->from_rect = design_rect(layout, 56, 74, 162, 100);
    layout->to_label_rect = design_rect(layout, 170, 74, 192, 100);
    layout->to_rect = design_rect(layout, 192, 74, 298, 100);
    for (int32_t i = 0; i < LAYOUT_HISTORY_VIEWS; i++)
        layout->history_view_rects[i] = design_rect(layout, 14.0f + 54.0f * (float)i, 42, 68.0f + 54.0f * (float)i, 68);
    layout->history_filter_rect = design_rect(layout, 184, 42, 345, 68);
    layout->history_previous_rect = design_rect(layout, 14, 74, 42, 100);
    layout->history_span_rect = design_rect(layout, 42, 74, 317, 100);
    layout->history_next_rect = design_rect(layout, 317, 74, 345, 100);
    layout->history_chart_rect = design_rect(layout, 14, 108, 345, 300);
    layout->history_detail_rect = design_rect(layout, 14, 304, 345, 324);
    layout->history_summary_rects[0] = design_rect(layout, 14, 326, 345, 344);
    layout->history_summary_rects[1] = design_rect(layout, 14, 344, 345, 362);
    layout->table_header_rect = design_rect(layout, 0, 106, 359, 128);
    layout->table_total_rect = design_rect(layout, 0, 326, 359, 352);
    // Eight lines of 24 units from 130 end at 322, just above the total at 326. The row height is
    // rounded once and then multiplied by the line number, which keeps the lines equally high in
    // pixels.
    layout->table_top = px_from_design(layout, 130);
    layout->table_row_height = px_from_design(layout, 24);
    layout->name_x = px_from_design(layout, 14);
    layout->time_x = px_from_design(layout, 262);
    layout->time_right = px_from_design(layout, 345);
    layout->date_x = px_from_design(layout, 178);
    layout->row_indent = px_from_design(layout, 14);
    layout->list_row_height = px_from_design(layout, 28);
    layout->list_action_width = px_from_design(layout, 24);

    // The dial stays in floats and is centred on the rounded client width, not on half the design
    // width.
    layout->dial_cx = (float)layout->client_width * 0.5f;
    layout->dial_cy = 196.0f * layout->unit;
    layout->dial_radius = 130.0f * layout->unit;
    layout->ring_thickness = 19.0f * layout->unit;
}

// Works in a scratch layout, so `layout` gives its DPI and is not changed. The scale is clamped on
// the way: asking for 3.0 returns the size for 2.0.
void client_size_for_scale(const Layout* layout, float scale, int32_t* out_width, int32_t* out_height) {
    Layout scratch;
    compute_layout(&scratch, layout->dpi, scale);
    *out_width = scratch.client_width;
    *out_height = scratch.client_height;
}

// The scale follows from the width alone; the height is taken as it comes. A width or height of 0
// or less leaves the layout as it was.
void rescale_to_client(Layout* layout, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    int32_t base_width = 0;
    int32_t base_height = 0;
    client_size_for_scale(layout, 1.0f, &base_width, &base_height);
    if (base_width <= 0) return;  // no DPI yet: nothing to scale against
    compute_layout(layout, layout->dpi, (float)width / (float)base_width);
    // The real size replaces the computed one, which can differ by rounding: at 96 DPI a width of
    // 538 gives scale 2.0, whose own width would be 539. The grip is stretched to the real corner
    // to match.
    layout->client_width = width;
    layout->client_height = height;
    layout->grip_rect.right = width;
    layout->grip_rect.bottom = height;
}

// Lowers `scale` until the client fits both limits; a limit of 0 or less does not count. At 96 DPI
// a max_width of 400 allows 399.5 / 269, about 1.485, which lays out 400 pixels wide.
float scale_within(const Layout* layout, float scale, int32_t max_width, int32_t max_height) {
    int32_t base_width = 0;
    int32_t base_height = 0;
    client_size_for_scale(layout, 1.0f, &base_width, &base_height);
    // Half a pixel below the limit, so that rounding the size up stays within it.
    if (max_width > 0 && base_width > 0 && scale * (float)base_width > (float)max_width - 0.5f)
        scale = ((float)max_width - 0.5f) / (float)base_width;
    if (max_height > 0 && base_height > 0 && scale * (float)base_height > (float)max_height - 0.5f)
        scale = ((float)max_height - 0.5f) / (float)base_height;
    // The clamp comes last, so the minimum of 1.0 wins over a limit smaller than the base size.
    return clamp_ui_scale(scale);
}

// The wanted size is the size at the start of the drag plus the pointer's movement since. The
// larger of the two scales wins: from 269 by 281 at 96 DPI, 134 pixels to the right and none down
// give 403 / 269, about 1.5, while shrinking takes movement inwards on both axes.
float scale_for_drag(const Layout* layout, int32_t x, int32_t y, int32_t start_x, int32_t start_y, int32_t start_width,
                     int32_t start_height) {
    int32_t base_width = 0;
    int32_t base_height = 0;
    client_size_for_scale(layout, 1.0f, &base_width, &base_height);
    // Without a DPI the base size is 0 and the divisions below would fail.
    if (base_width <= 0 || base_height <= 0) return 1.0f;
    float by_width = (float)(x + start_width - start_x) / (float)base_width;
    float by_height = (float)(y + start_height - start_y) / (float)base_height;
    return clamp_ui_scale(by_width > by_height ? by_width : by_height);
}

// The table is searched, so the tabs' ids need not be consecutive; -1 means the id is no tab.
int32_t tab_of_control(int32_t id) {
    for (int32_t i = 0; i < LAYOUT_TAB_COUNT; i++)
        if (TAB_CONTROLS[i] == id) return i;
    return -1;
}

int32_t history_view_of_control(int32_t id) {
    return id >= CTL_HISTORY_VIEW && id < CTL_HISTORY_VIEW + LAYOUT_HISTORY_VIEWS ? id - CTL_HISTORY_VIEW : -1;
}

int32_t history_bar_of_control(int32_t id) {
    return id >= CTL_HISTORY_BAR && id < CTL_HISTORY_BAR + LAYOUT_HISTORY_BARS ? id - CTL_HISTORY_BAR : -1;
}

// Ids from CTL_LIST_ROW up come in blocks of CONTROL_FAMILY_WIDTH: CTL_LIST_ROW + 2 *
// CONTROL_FAMILY_WIDTH + 3 has index 3 in the block that starts three ids lower. A lower id has
// index 0 and is its own family.
int32_t control_index(int32_t id) { return id >= CTL_LIST_ROW ? (id - CTL_LIST_ROW) % CONTROL_FAMILY_WIDTH : 0; }

int32_t control_family(int32_t id) { return id - control_index(id); }

// `family` must be the first id of its block, as control_family returns it.
bool in_control_family(int32_t id, int32_t family) { return id >= family && id < family + CONTROL_FAMILY_WIDTH; }

// Places an open list 2 units below the field or line it belongs to. The layout must be computed
// first, as the position comes from its rectangles.
Rect list_rect(const Layout* layout, int32_t list_kind, int32_t visible_rows) {
    int32_t gap = px_from_design(layout, 2);
    int32_t height = visible_rows * layout->list_row_height;
    Rect rect;
    if (list_kind == 0) {  // LIST_PROJECT
        rect.left = px_from_design(layout, 91.5f);
        rect.right = px_from_design(layout, 267.5f);
        rect.top = layout->project_rect.bottom + gap;
    } else if (list_kind == 1) {  // LIST_PERIOD
        rect.left = layout->period_rect.left;
        rect.right = layout->period_rect.right;
        rect.top = layout->period_rect.bottom + gap;
    } else if (list_kind == 2) {  // LIST_HISTORY_FILTER
        rect.left = layout->history_filter_rect.left;
        rect.right = layout->history_filter_rect.right;
        rect.top = layout->history_filter_rect.bottom + gap;
    } else {  // LIST_REASSIGN + Stats line
        // Kind 3 is the first visible line, so kind 5 lies two row heights below table_top.
        int32_t line_top = layout->table_top + (list_kind - 3) * layout->table_row_height;
        rect.left = layout->row_indent + layout->name_x - px_from_design(layout, 10);
        rect.right = rect.left + px_from_design(layout, 176);
        rect.top = line_top + layout->table_row_height + gap;
        // A list that would pass the bottom opens above its line. At 96 DPI and scale 1.0, four
        // rows (84 pixels) under the line at 224 would end at 328 of 281, so the top becomes 224 -
        // 2 - 84 = 138.
        if (rect.top + height > layout->client_height) {
            rect.top = line_top - gap - height;
            // With no room above either, the list sits on the bottom edge and may cover its own
            // line.
            if (rect.top < 0) rect.top = layout->client_height - height;
        }
    }
    rect.bottom = rect.top + height;
    return rect;
}

// `row` counts from the first visible row, not from the first entry. visible_rows is needed even
// for one row, because a list that opens upwards starts higher the more rows it has.
Rect list_row_rect(const Layout* layout, int32_t list_kind, int32_t visible_rows, int32_t row) {
    Rect rect = list_rect(layout, list_kind, visible_rows);
    rect.top += row * layout->list_row_height;
    rect.bottom = rect.top + layout->list_row_height;
    return rect;
}

// Insets the field by 10 units on the left and 8 on the right, and by 2 at top and bottom if
// asked. Each inset is rounded on its own and taken from pixel edges.
Rect edit_rect(const Layout* layout, Rect field, bool inset_vertically) {
    Rect rect = field;
    rect.left += px_from_design(layout, 10);
    rect.right -= px_from_design(layout, 8);
    if (inset_vertically) {
        int32_t gap = px_from_design(layout, 2);
        rect.top += gap;
        rect.bottom -= gap;
    }
    return rect;
}

// Tests the pixel's centre against the circle inscribed in `square`, rim included; the radius
// comes from the width alone. In a square from 0 to 10, pixel (0, 0) is outside (40.5 against 25)
// and (0, 5) inside (20.5).
bool circle_contains(Rect square, int32_t x, int32_t y) {
    float r = (float)(square.right - square.left) / 2.0f;
    float dx = (float)x + 0.5f - (float)(square.left + square.right) / 2.0f;
    float dy = (float)y + 0.5f - (float)(square.top + square.bottom) / 2.0f;
    return r * r >= dx * dx + dy * dy;
}
