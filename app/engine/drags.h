// The two drag gestures of the main window: a vertical drag on a number
// option, which steps its value by one for every 6 design units of pointer
// travel (up raises it), and the corner grip's drag, which scales the whole
// UI between 1.0 and 2.0. The window procedure feeds them client points
// while it holds the mouse capture; both save only when they end.
#pragma once
#include <cstdint>

#include "state/app_state.h"

constexpr float VALUE_DRAG_STEP_DESIGN = 6.0f;  // design units of travel per step

// After a left-button press on `id` at client y `y` was handled as a click:
// starts a value drag when is_draggable_value(id), remembering the row's
// value after the click. FX_CAPTURE when a drag started, else 0.
Effects start_value_drag(AppState* app, int32_t id, int32_t y);

// A pointer move to client y `y` during a value drag: sets the row to its
// start value plus the whole steps travelled (not saved yet). 0 without a
// value drag, during a grip drag, and while the row may not change.
Effects move_value_drag(AppState* app, ClockSample sample, int32_t y);

// A press on the grip at client point (x, y): starts the grip drag from the
// current client size. Always FX_CAPTURE.
Effects start_grip_drag(AppState* app, int32_t x, int32_t y);

// A pointer move to client point (x, y) during a grip drag: the client size
// of the scale the drag asks for, in `out_width` x `out_height`. True when
// that differs from the current client size and the window is to be resized
// (the resize message then takes the new layout over); false, leaving the
// outputs untouched, when it does not or no grip drag is on. The scale is
// limited so that the client fits `max_width` x `max_height` (the work area
// of the window's monitor; 0 or less for no limit).
bool grip_drag_client_size(const AppState* app, int32_t x, int32_t y, int32_t max_width, int32_t max_height,
                           int32_t* out_width, int32_t* out_height);

// A focus key while the focus ring is on the corner grip: Up, Right and
// Page Up make the UI a tenth of the base size larger, Down, Left and Page
// Down smaller, Home and End give the smallest and largest; the scale is
// stored and saved at once. True, with the client size of the new scale,
// when the window is to be resized; false for any other key or focus, and
// when the scale stays.
bool scale_key_client_size(AppState* app, int32_t action, int32_t* out_width, int32_t* out_height);

// Ends a grip drag (stores and saves the layout's scale) and then a value
// drag (saves when the value differs from its start); on button release or
// loss of capture. Does nothing when no drag is on, so a second call is
// harmless.
void end_drag(AppState* app);
