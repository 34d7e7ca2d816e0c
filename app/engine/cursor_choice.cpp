// The pointer shape as a function of the state and the client point; the
// Win32 half in shell/cursor_choice_win32.cpp only reads the position and sets it.
#include "engine/cursor_choice.h"

#include "engine/option_changes.h"
#include "ui/hit_test.h"

int32_t cursor_for_point(const AppState* app, int32_t x, int32_t y) {
    int32_t id = hit_test(app, x, y);
    if (app->grip_dragging || id == CTL_SCALE_GRIP) return CURSOR_SIZE_NWSE;
    if (app->value_drag_row != 0 || is_draggable_value(app, id)) return CURSOR_SIZE_NS;
    return CURSOR_DEFAULT;
}
