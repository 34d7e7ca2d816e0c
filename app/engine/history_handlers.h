// The History tab's handlers: its view, span and filter (the view and the
// filter saved in settings.ini), the keys of its chart, and a bar's click,
// which opens the Stats tab on a custom range of exactly that bar's days.
#pragma once
#include <cstdint>

#include "state/app_state.h"

// A click on a History control: a view button shows that view's span
// holding the span shown now (today's when it holds today), previous and
// next step one span, the filter opens its list, a bar opens the Stats tab.
// 0 for any other id.
Effects on_history_click(AppState* app, ClockSample sample, int32_t id);

// The filter's choice: HISTORY_ALL_PROJECTS or a project id; saved, and the
// figures recomputed. FX_REPAINT.
Effects set_history_filter(AppState* app, ClockSample sample, int32_t project_id);

// A key on a focused bar: Left/Right the bar before or after, Up/Down the
// week before or after in the Month view (else as Left/Right), Page Up/Down
// the previous or next span (the focus on its first bar), Home the span
// holding today (on today's bar). 0 for other keys.
Effects on_history_bar_key(AppState* app, ClockSample sample, int32_t action);

// Shows the span holding `day` in the view shown and recomputes it.
void show_history_span(AppState* app, ClockSample sample, DayNumber day);
