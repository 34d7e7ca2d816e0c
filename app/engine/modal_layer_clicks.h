// The input handlers of the two modal layers that take clicks of their own:
// the confirmation box and an open drop-down list. on_click, on_wheel and
// on_key dispatch to them once the layers above are settled.
#pragma once
#include <cstdint>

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
