// The Stats tab's handlers: the clicks on the table and the reassignment of
// a Round, its scroll, and the typed dates of the custom range.
#pragma once
#include <cstdint>

#include "data/local_time.h"
#include "state/app_state.h"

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
