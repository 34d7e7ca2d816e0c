// WM_SETCURSOR: reads the pointer position and sets the shape that the
// portable cursor_for_point chooses.
#pragma once
#include <cstdint>

#include "state/app_state.h"

// `hit_area` is the message's hit-test code (the low word of lParam). Only
// over the client area, sets the shape cursor_for_point gives for the
// pointer's position and returns true (the message is handled); false leaves
// the cursor to default processing, also when the position cannot be read.
bool choose_cursor(const AppState* app, int32_t hit_area);
