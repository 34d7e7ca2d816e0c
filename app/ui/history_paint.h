// History tab painting: where each bar or calendar cell lies (which the hit
// test, the focus ring and the accessible tree ask too), what the tab shows,
// gathered once per frame from the History model, and its software layer
// (bars, cells, the scale's lines, the marks of today and of the buttons).
// Its text layer is draw_history_text in shell/paint_text_win32.h.
#pragma once
#include <cstdint>

#include "data/history_model.h"
#include "layout/layout.h"
#include "raster/raster.h"
#include "state/app_state.h"

struct PaintSnapshot;

inline constexpr char16_t HISTORY_ALL_PROJECTS_NAME[] = u"All projects";

constexpr int32_t HISTORY_LABEL_CAPACITY = 8;    // "Mon", "Jan", "31"
constexpr int32_t HISTORY_LINE_CAPACITY = 72;    // the detail line, a summary line, the span's name
constexpr int32_t HISTORY_SPOKEN_CAPACITY = 96;  // "Wednesday, September 30, 12 hours 59 minutes, 100 Rounds"
constexpr int32_t HISTORY_SHADES = 4;            // none, a little, more, a full day

// A day's shade in the Month view: 0 with no time, 1 below an hour, 2 below
// HISTORY_FULL_DAY_SECONDS, 3 from there on.
constexpr int64_t HISTORY_FULL_DAY_SECONDS = 4 * 3600;
int32_t history_shade_of(int64_t seconds);

// The rectangle of bar or cell `bar` of `model` (the column with its label
// in the Week and Year views, the day's cell in the Month view); false,
// `out` untouched, for a bar the model does not have.
bool history_bar_rect(const Layout* layout, const HistoryModel* model, int32_t bar, Rect* out);
// Column `i` of `columns` equal columns across the chart, its full height.
Rect history_column_rect(const Layout* layout, int32_t columns, int32_t i);
// The bar of `model` whose rectangle holds (x, y); -1 for none.
int32_t history_bar_at(const Layout* layout, const HistoryModel* model, int32_t x, int32_t y);

struct HistoryBarSnapshot {
    Rect rect;                                 // history_bar_rect
    Rect fill;                                 // the bar itself (Week, Year) or the cell's shaded square (Month)
    int32_t shade;                             // Month: history_shade_of its time
    int32_t today;                             // the bar holds today
    char16_t label[HISTORY_LABEL_CAPACITY];    // under the bar or in the cell
    char16_t detail[HISTORY_LINE_CAPACITY];    // "Tue, Dec 15: 2:05:00 in 4 Rounds"
    char16_t spoken[HISTORY_SPOKEN_CAPACITY];  // "Tuesday, December 15, 2 hours 5 minutes, 4 Rounds"
};

struct HistorySnapshot {
    int32_t view;                               // HistoryView
    char16_t span_name[HISTORY_LINE_CAPACITY];  // "Dec 14 – Dec 20, 2026", "December 2026", "2026"
    const char16_t* filter_name;                // "All projects" or the project's name
    int32_t bar_count;
    HistoryBarSnapshot bars[HISTORY_MAX_BARS];
    int32_t shown_bar;  // the focused bar while the ring shows, else the hovered one; -1 for none
    char16_t scale_text[HISTORY_LABEL_CAPACITY];  // Week and Year: the scale's top, "4 h"
    int32_t scale_top;                            // the y of the scale's top line
    char16_t summary[2][HISTORY_LINE_CAPACITY];
};

// The filter's name: "All projects", "No project" or the project's name.
const char16_t* history_filter_name(const AppState* app);
// Fills `out` from the History model; called only while the History tab is shown.
void gather_history_snapshot(const AppState* app, ClockSample sample, HistorySnapshot* out);

// The History tab's software layer, drawn over the background while
// TAB_HISTORY is shown and before the grip: the view buttons (the current
// one lighter), the span buttons as panels with their arrows, the scale's line, then each bar (accent, the shown one
// lighter) or cell (shaded by history_shade_of, today outlined).
void render_history_software(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas);
