// Keyboard focus of the main window: which controls Tab visits in the
// current modal layer, in reading order, and where the focus ring is drawn.
// The focus is a ControlId in AppState (focus_control) and the ring shows
// only after keyboard use (focus_ring), as Windows shows its focus cues.
// Pure: reads the state and the layout, changes nothing.
#pragma once
#include <cstdint>

#include "state/app_state.h"
#include "layout/layout.h"

// Enough for the Options tab (three tabs, three number rows of three
// controls, three toggles, the shortcut field) and a full project list.
constexpr int32_t FOCUS_ORDER_CAPACITY = 24;

// The controls of the current layer that take the focus, in reading order,
// into `out` (FOCUS_ORDER_CAPACITY entries); returns how many:
// - shortcut capture or an inline edit: none (the keys are theirs);
// - the confirmation box: its confirm and cancel buttons;
// - an open list: each visible row, and for a real project also its rename
//   and delete cells;
// - otherwise the three tabs, then the current tab's controls: project,
//   count direction, start/pause, finish; period, the two dates while the
//   period is Custom, each visible table line; each option row that may
//   change now: its minus, value and plus (number rows) or its box or field;
//   last the corner grip.
int32_t focus_order(const AppState* app, int32_t* out);

// The bar the History chart's tab stop lands on when no bar has the focus:
// today's when the span holds it, else the first.
int32_t history_chart_entry(const AppState* app);

// Whether `id` is in the current focus order.
bool is_focusable(const AppState* app, int32_t id);

// The control after (`step` +1) or before (-1) `from` in the focus order,
// wrapping around; the first (or the last, going back) when `from` is not
// in it; CTL_NONE when the order is empty.
int32_t step_focus(const AppState* app, int32_t from, int32_t step);

// The rectangle the focus ring surrounds for control `id` (the whole list
// row for its row, the cell for rename and delete, the table line for a
// Stats line); false, `out` untouched, for a control without one.
bool focus_rect_of(const AppState* app, int32_t id, Rect* out);

// The four edges of the focus ring (top, bottom, left, right) into `out`,
// drawn inside the focused control's rectangle, two design units thick (at
// least one pixel); returns 4, or 0 while the ring is hidden or the focus
// is not on a control of the current layer.
int32_t focus_ring_edges(const AppState* app, Rect* out);
