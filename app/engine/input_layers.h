// The pieces of the input handlers that serve one modal layer or one area
// each: the confirmation box, a choice in an open list, the Stats table, the
// scroll of an open list and the typed dates of the custom range. on_click,
// on_wheel and commit_edit dispatch to them once the layers above are
// settled.
#pragma once
#include <cstdint>

#include "data/local_time.h"
#include "state/app_state.h"

// A click while the confirmation box is open: confirm quits and saves or
// deletes the project, cancel closes the box, anything else gives 0.
Effects on_confirm_click(AppState* app, ClockSample sample, int32_t id);

// A click while a list is open: outside the list it closes the list, on a
// row it makes the row's choice (and may open the inline edit or the
// delete confirmation from the project list).
Effects on_list_click(AppState* app, ClockSample sample, int32_t id);

// Moves the open list by `step` entries within its entry count;
// FX_REPAINT when it moved, else 0.
Effects scroll_open_list(AppState* app, int32_t step);

// A click on visible Stats line i (CTL_STATS_NAME + i or CTL_STATS_TIME +
// i): a project line expands or collapses, a Round line's name opens the
// reassign list at that line; anything else gives 0.
Effects on_stats_line_click(AppState* app, ClockSample sample, int32_t id);

// The reassign list's choice `project_id` for the Round it was opened for:
// rewrites its row of rounds.csv and expands the new project so the Round
// stays in view, then recomputes the table. Picking the Round's own project
// or no entry changes nothing. FX_REPAINT.
Effects reassign_listed_round(AppState* app, ClockSample sample, int32_t project_id);

// Moves the Stats table by `step` lines within 0..max(0, lines - 8);
// FX_REPAINT when it moved, else 0.
Effects scroll_stats_table(AppState* app, int32_t step);

// Reads a typed date: optional spaces, exactly "YYYY-MM-DD" and optional
// spaces, a real Gregorian day from 1970 on. False, leaving `out` untouched,
// for anything else.
[[nodiscard]] bool parse_range_date(const char16_t* text, DayNumber* out);
