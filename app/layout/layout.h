// Geometry of the main window: every rectangle and metric in pixels for one
// DPI and UI scale and the ids that the hit test answers with; the palette
// (shared/palette.h) comes along for the painting that includes this.
// Positions are design values v turned into pixels once each, as
// (int)(v * unit + 0.5); a sum of design values is rounded as one value.
// Pure arithmetic: nothing here touches a window (the frame around a client
// area is window_size_for_client in shell/window_size_win32.h).
#pragma once
#include <cstdint>

#include "data/option_table.h"
#include "shared/palette.h"
#include "shared/rect.h"

constexpr int32_t LAYOUT_TAB_COUNT = 4;
constexpr int32_t LAYOUT_HISTORY_VIEWS = 3;  // Week, Month, Year
constexpr int32_t LAYOUT_HISTORY_BARS = 31;  // the days of the longest month

struct Layout {
    int32_t dpi;
    int32_t client_width;              // R(359), then the real client width after a resize
    int32_t client_height;             // R(375), then the real client height after a resize
    float unit;                        // pixels per design unit: dpi * 0.75 / 96 * scale
    float scale;                       // 1.0 .. 2.0
    Rect tab_rects[LAYOUT_TAB_COUNT];  // Timer, Stats, History, Options
    Rect start_button;                 // bounding square of the round start/pause button
    Rect finish_button;                // bounding square of the round finish button
    Rect grip_rect;
    Rect project_rect;      // the project selector pill
    Rect time_rect;         // box of the big time text
    Rect note_rects[2];     // two lines at the foot of the Timer tab, the first between the round buttons
    Rect stats_note_rect;   // one line below the Stats total
    Rect count_arrow_rect;  // the count-direction triangle
    Rect option_row_rects[OPTION_COUNT];
    Rect option_value_rects[OPTION_COUNT];  // value cell, check box or shortcut field
    Rect option_minus_rects[OPTION_COUNT];  // all zero except for number rows
    Rect option_plus_rects[OPTION_COUNT];   // all zero except for number rows
    Rect option_hint_rects[OPTION_COUNT];
    Rect confirm_rect;
    Rect confirm_ok_rect;
    Rect confirm_cancel_rect;
    Rect period_label_rect;
    Rect period_rect;
    Rect from_label_rect;
    Rect from_rect;
    Rect to_label_rect;
    Rect to_rect;
    Rect history_view_rects[LAYOUT_HISTORY_VIEWS];
    Rect history_filter_rect;
    Rect history_previous_rect;
    Rect history_span_rect;  // the span's name, between the previous and next buttons
    Rect history_next_rect;
    Rect history_chart_rect;   // the bars or the calendar, their labels included
    Rect history_detail_rect;  // the hovered or focused bar's figures
    Rect history_summary_rects[2];
    Rect table_header_rect;
    Rect table_total_rect;
    int32_t table_top;  // top of the first Stats table line
    int32_t table_row_height;
    int32_t name_x;
    int32_t time_x;
    int32_t time_right;
    int32_t date_x;
    int32_t row_indent;
    int32_t list_row_height;
    int32_t list_action_width;
    float dial_cx;  // half the computed client width; a resize does not move it
    float dial_cy;
    float dial_radius;
    float ring_thickness;
};

// What a client point hits. A family value plus i names member i of the
// family; control_index gives i back.
enum ControlId {
    CTL_NONE = 0,
    CTL_TAB_TIMER = 1,
    CTL_TAB_STATS = 2,
    CTL_TAB_OPTIONS = 3,
    CTL_START_PAUSE = 4,
    CTL_FINISH = 5,
    CTL_PROJECT = 6,
    CTL_COUNT_MODE = 7,
    CTL_PERIOD = 8,
    CTL_RANGE_FROM = 9,
    CTL_RANGE_TO = 10,
    CTL_CONFIRM_OK = 11,
    CTL_CONFIRM_CANCEL = 12,
    CTL_SCALE_GRIP = 13,
    CTL_TAB_HISTORY = 14,
    CTL_HISTORY_VIEW = 15,  // + HistoryView: 15..17
    CTL_HISTORY_PREVIOUS = 18,
    CTL_HISTORY_NEXT = 19,
    CTL_HISTORY_FILTER = 20,
    CTL_LIST_ROW = 100,      // + visible row 0..5 of the open list
    CTL_LIST_RENAME = 120,   // + visible row: project list only, the rename cell
    CTL_LIST_DELETE = 140,   // + visible row: project list only, the delete cell
    CTL_OPTION_ROW = 160,    // + option row: toggle row, value cell or shortcut field
    CTL_OPTION_MINUS = 180,  // + option row: number rows only
    CTL_OPTION_PLUS = 200,   // + option row: number rows only
    CTL_STATS_NAME = 220,    // + visible Stats line 0..7, left of date_x
    CTL_STATS_TIME = 240,    // + visible Stats line 0..7, from date_x on
    CTL_HISTORY_BAR = 260,   // + bar or cell 0..30: two families wide, 260..299
};

// Ids a family spans: its members are family + 0 .. family + 19.
constexpr int32_t CONTROL_FAMILY_WIDTH = 20;

// Stats table lines that the hit test knows.
constexpr int32_t LAYOUT_STATS_LINES = 8;

// Every family's members fit the ids it has (the open list's rows are held
// to theirs where their count is, in state/list_entries.h), and the single
// controls stay below the families, which control_index counts from CTL_LIST_ROW.
static_assert(CTL_HISTORY_FILTER < CTL_LIST_ROW, "single controls below the families");
static_assert(CTL_HISTORY_VIEW + LAYOUT_HISTORY_VIEWS <= CTL_HISTORY_PREVIOUS, "an id for every History view");
static_assert(OPTION_COUNT <= CONTROL_FAMILY_WIDTH, "an id for every option row in each option family");
static_assert(LAYOUT_STATS_LINES <= CONTROL_FAMILY_WIDTH, "an id for every Stats line in each Stats family");
static_assert(LAYOUT_HISTORY_BARS <= 2 * CONTROL_FAMILY_WIDTH, "an id for every History bar");

// The tab strip's controls in tab order (TabId); tab_of_control gives the
// tab of one of them, -1 for any other id.
inline constexpr int32_t TAB_CONTROLS[LAYOUT_TAB_COUNT] = {CTL_TAB_TIMER, CTL_TAB_STATS, CTL_TAB_HISTORY,
                                                           CTL_TAB_OPTIONS};
int32_t tab_of_control(int32_t id);
// View v of the History tab's buttons for CTL_HISTORY_VIEW + v (v below
// LAYOUT_HISTORY_VIEWS); -1 for any other id.
int32_t history_view_of_control(int32_t id);
// Bar or cell i of the History chart for CTL_HISTORY_BAR + i (i 0..30); -1 for any other id.
int32_t history_bar_of_control(int32_t id);

// `scale` within the UI scale's range 1.0 .. 2.0; NaN gives 1.0.
float clamp_ui_scale(float scale);

// R(v): design value `v` in pixels, (int)(v * unit + 0.5) in single
// precision. Round a sum of design values as one value: R(top + 26).
int32_t px_from_design(const Layout* layout, float v);

// Fills every field from scratch for `dpi` and `scale`; a scale below 1.0
// becomes 1.0 and one above 2.0 becomes 2.0. Reads the option kinds of the
// option table.
void compute_layout(Layout* layout, int32_t dpi, float scale);

// After the window's client area became `width` x `height` (both positive):
// recomputes the layout at the scale that width asks for (clamped) and then
// takes the real client size for client_width, client_height and the grip's
// right and bottom edges. Does nothing when either size is not positive.
void rescale_to_client(Layout* layout, int32_t width, int32_t height);

// The scale that a grip drag asks for with the pointer at (x, y), pressed
// at (start_x, start_y) when the client size was start_width x
// start_height: the larger of the two size ratios to the scale-1.0 client
// size at the layout's DPI, clamped to 1.0 .. 2.0.
float scale_for_drag(const Layout* layout, int32_t x, int32_t y, int32_t start_x, int32_t start_y, int32_t start_width,
                     int32_t start_height);

// `scale`, lowered where needed so that its client size at the layout's DPI
// is at most `max_width` x `max_height` (a limit of 0 or less is none), and
// clamped to 1.0 .. 2.0: a screen too small even for 1.0 keeps 1.0.
float scale_within(const Layout* layout, float scale, int32_t max_width, int32_t max_height);

// The client size of the layout at `layout`'s DPI and `scale` (clamped).
void client_size_for_scale(const Layout* layout, float scale, int32_t* out_width, int32_t* out_height);

// i of a family member (id 100 or more): (id - 100) mod 20; 0 for smaller ids.
int32_t control_index(int32_t id);
// The family value of a family member (id 100 or more); a smaller id is
// its own family.
int32_t control_family(int32_t id);
// `id` is a member of `family`.
bool in_control_family(int32_t id, int32_t family);

// The drop-down list of `list_kind` (LIST_PROJECT 0, LIST_PERIOD 1,
// LIST_HISTORY_FILTER 2, LIST_REASSIGN 3 + Stats line) showing `visible_rows` rows. A reassign list
// opens below its line, above it when it would leave the client area, and
// at the bottom edge when above would start above the top.
Rect list_rect(const Layout* layout, int32_t list_kind, int32_t visible_rows);
// Visible row `row` of that list.
Rect list_row_rect(const Layout* layout, int32_t list_kind, int32_t visible_rows, int32_t row);

// Where the inline edit sits over `field`: inset R(10) on the left and R(8)
// on the right, and by (int)(2 * unit + 0.5) at top and bottom when
// `inset_vertically`.
Rect edit_rect(const Layout* layout, Rect field, bool inset_vertically);

// The circle inscribed in `square` (radius half its width) holds the centre
// of pixel (x, y).
bool circle_contains(Rect square, int32_t x, int32_t y);
