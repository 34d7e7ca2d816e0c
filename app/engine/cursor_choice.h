// Which pointer shape the main window shows: the diagonal resize arrow on
// the corner grip and during its drag, the vertical arrow over a number that
// a drag would change and during such a drag, and otherwise the class
// cursor (the plain arrow) through default processing.
#pragma once
#include <cstdint>

#include "state/app_state.h"

enum CursorShape {
    CURSOR_DEFAULT = 0,    // leave it to default processing
    CURSOR_SIZE_NWSE = 1,  // north-west to south-east arrow
    CURSOR_SIZE_NS = 2,    // north-south arrow
};

// The shape for the pointer at client point (x, y) in the current state.
int32_t cursor_for_point(const AppState* app, int32_t x, int32_t y);
