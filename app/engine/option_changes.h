// How the six options of the Options tab change and what each change sets
// off: the Round length, the reminders, the start with Windows. Values are
// clamped into their row's range, never refused; storing the value already
// held changes nothing and saves nothing.
#pragma once
#include <cstdint>

#include "state/app_state.h"
#include "state/state_queries.h"

// Clamps `value` into row `row`'s min..max, stores it and applies it; does
// not save. Returns 0 when the value was already held (or `row` is not an
// option row), else the row's effects: "Round length" sets round_length_ms
// and refreshes the Round's view, "Remind me to start" arms or clears the
// next-Round reminder, "Start with Windows" asks for FX_AUTOSTART; every
// change repaints.
Effects set_option_value(AppState* app, ClockSample sample, int32_t row, int32_t value);

// Steps a number row by `delta` or flips a toggle row (`delta` ignored),
// then saves settings.ini when the value changed. 0 for the shortcut row,
// a row outside 0..5 and a row that may not change now.
Effects step_option(AppState* app, ClockSample sample, int32_t row, int32_t delta);

// The number row of a CTL_OPTION_ROW, CTL_OPTION_MINUS or CTL_OPTION_PLUS
// control; -1 for any other control, toggle and shortcut rows included.
int32_t option_row_of_control(int32_t id);

// Whether a press on `id` starts a vertical value drag: a number row's
// value, minus or plus on the open Options tab, with no confirmation box,
// inline edit or list open, while the row may change.
bool is_draggable_value(const AppState* app, int32_t id);
