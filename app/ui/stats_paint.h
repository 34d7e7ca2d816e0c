// Stats tab painting: what the tab shows, gathered once per frame from the
// Stats model, and its software layer (the chevrons of the project lines).
// Its text layer is draw_stats_text in shell/paint_text_win32.h; the geometry it
// shares with the text layer (the scroll thumb) is computed here so that
// both builds agree on it.
#pragma once
#include <cstdint>

#include "data/local_time.h"
#include "data/stats_model.h"
#include "layout/layout.h"
#include "raster/raster.h"
#include "state/app_state.h"

struct PaintSnapshot;

// The labels beside the period selector and the custom range's dates.
inline constexpr char16_t STATS_PERIOD_LABEL[] = u"Period";
inline constexpr char16_t STATS_FROM_LABEL[] = u"From";
inline constexpr char16_t STATS_TO_LABEL[] = u"To";

constexpr int32_t STATS_DATE_LINE_CAPACITY = 12;  // "03-07 09:05" and a terminator

// One visible table line.
struct StatsLineSnapshot {
    int32_t is_round;                              // 0: a project line, 1: a single Round of an expanded project
    int32_t expanded;                              // project line: its project is in the expanded set
    char16_t name[STATS_NAME_CAPACITY];            // the project's name, for Round lines too
    char16_t time_text[DURATION_TEXT_CAPACITY];    // H:MM:SS
    char16_t date_text[STATS_DATE_LINE_CAPACITY];  // Round line: month-day hour:minute; else empty
};

constexpr int32_t STATS_NOTE_CAPACITY = 72;

struct StatsSnapshot {
    const char16_t* period_name;             // from STATS_PERIODS; none while another tab is shown
    int32_t custom;                          // the period is PERIOD_CUSTOM
    char16_t from_text[DATE_TEXT_CAPACITY];  // custom range, "%04d-%02d-%02d"; else empty
    char16_t to_text[DATE_TEXT_CAPACITY];
    int32_t line_count;  // row_count + round_row_count
    int32_t scroll;
    // min(line_count - scroll, 8): the data lines drawn from `scroll` on. It
    // stops early at a line the model cannot resolve; below 0 (a scroll past
    // the end) the table body, the total included, is not drawn.
    int32_t visible;
    StatsLineSnapshot lines[STATS_VISIBLE_LINES];
    char16_t total_name[STATS_NAME_CAPACITY];  // "Total"
    char16_t total_time[DURATION_TEXT_CAPACITY];
    // The line below the total: why the last reassignment did not happen
    // ("Not moved: ..."), else how many lines of rounds.csv could not be
    // read ("3 lines of rounds.csv could not be read"); empty when neither.
    char16_t note[STATS_NOTE_CAPACITY];
    int32_t note_secondary;  // 1: the unreadable lines, drawn as secondary text; 0: the accent of an error
};

// Fills `out` from the Stats model; called only while the Stats tab is shown.
void gather_stats_snapshot(const AppState* app, StatsSnapshot* out);

// The Stats tab's software layer, which render_frame_software draws over
// the background while TAB_STATS is shown and before the grip: a triangle
// outline chevron in COLOR_MUTED at the left of every visible project line,
// pointing down when the project is expanded and right when collapsed.
void render_stats_software(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas);

// The scroll thumb at the right edge of the table, drawn only when the table
// has more than eight lines: false (and `out` untouched) otherwise. The
// thumb is 8 / lines of the eight-line track and moves from the track's top
// at scroll 0 to its bottom at the last scroll position.
bool stats_scroll_thumb(const Layout* layout, const StatsSnapshot* stats, Rect* out);
