// What the window shows of the Round outside the paint cycle: the window
// title and the taskbar progress. Each update recomputes its value from the
// state and reports an effect only when the value changed, so handlers can
// call them freely.
#pragma once
#include <cstdint>

#include "state/app_state.h"

constexpr int32_t CLOCK_TEXT_CAPACITY = 6;  // "23:59" and a terminator

// Recomposes `title`: "Quorimo" while idle, else "start–end — project"
// (planned end while running, the end if resumed now while paused, the
// logged times once finished), followed by " — N Rounds not saved" while
// Rounds are pending. Returns FX_TITLE when the text changed, else 0.
Effects update_title(AppState* app, ClockSample sample);

// Recomputes `progress_state` (the Round state) and `progress_permille`
// (counted time in thousandths of the length, 0 when idle). Returns
// FX_PROGRESS when either changed, else 0.
Effects update_progress(AppState* app, ClockSample sample);

// `extra` with the results of update_title and update_progress, and FX_REPAINT.
Effects refresh_round_view(AppState* app, ClockSample sample, Effects extra);

// The time of day of `seconds` as "%02d:%02d" into `out`
// (CLOCK_TEXT_CAPACITY units); any value is taken modulo one day, negative
// ones included.
void format_clock_hhmm(char16_t* out, LocalSeconds seconds);
