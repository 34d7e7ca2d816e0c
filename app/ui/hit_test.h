// Which control lies under a client point of the main window, given the
// state's modal layers: the confirmation box swallows everything, an open
// drop-down list comes next, then the grip, the tabs and the current tab's
// controls. Pure: reads the state, changes nothing.
#pragma once
#include <cstdint>

#include "layout/layout.h"
#include "state/app_state.h"

// The ControlId at client pixel (x, y) for `app->layout` and the state's
// layers; CTL_NONE for nothing or a control that is not usable now. List
// ids are returned as hit, the others only when is_control_active.
int32_t hit_test(const AppState* app, int32_t x, int32_t y);

// Whether control `id` is usable now: the Timer, Stats and Options controls
// only on their own tab, the custom range dates only for the Custom period;
// tabs, confirmation buttons, the grip and list ids always.
bool is_control_active(const AppState* app, int32_t id);
