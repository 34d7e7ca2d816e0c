// Value and grip drags, and the grip's keys. A drag changes values in
// memory only; the file is written once, when the drag ends, however far
// the pointer travelled; a key's step is saved at once.
#include "engine/drags.h"

#include "data/settings_file.h"
#include "engine/input_handlers.h"
#include "engine/option_changes.h"
#include "engine/settings_saving.h"
#include "layout/layout.h"

namespace {

constexpr float SCALE_KEY_STEP = 0.1f;  // of the base size, per key

}  // namespace

Effects start_value_drag(AppState* app, int32_t id, int32_t y) {
    if (!is_draggable_value(app, id)) return 0;
    int32_t row = option_row_of_control(id);
    app->value_drag_row = row + 1;
    app->value_drag_start_y = y;
    app->value_drag_start_value = app->settings.option_values[row];
    return FX_CAPTURE;
}

Effects move_value_drag(AppState* app, ClockSample sample, int32_t y) {
    if (app->value_drag_row == 0 || app->grip_dragging) return 0;
    int32_t row = app->value_drag_row - 1;
    if (!is_option_enabled(app, row)) return 0;
    float step_px = VALUE_DRAG_STEP_DESIGN * app->layout.unit;
    if (!(step_px > 0.0f)) return 0;  // no layout yet
    // Truncated toward zero, so the first step needs the full travel both ways.
    int64_t steps = (int64_t)((float)(app->value_drag_start_y - y) / step_px);
    int64_t value = app->value_drag_start_value + steps;
    // Pointer coordinates are 16-bit, so `steps` is small; keep the sum an
    // int32 anyway before set_option_value clamps it to the row.
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return set_option_value(app, sample, row, (int32_t)value);
}

Effects start_grip_drag(AppState* app, int32_t x, int32_t y) {
    app->grip_start_width = app->layout.client_width;
    app->grip_start_height = app->layout.client_height;
    app->grip_dragging = 1;
    app->grip_start_x = x;
    app->grip_start_y = y;
    return FX_CAPTURE;
}

bool grip_drag_client_size(const AppState* app, int32_t x, int32_t y, int32_t max_width, int32_t max_height,
                           int32_t* out_width, int32_t* out_height) {
    if (!app->grip_dragging) return false;
    const Layout* layout = &app->layout;
    float scale = scale_for_drag(layout, x, y, app->grip_start_x, app->grip_start_y, app->grip_start_width,
                                 app->grip_start_height);
    scale = scale_within(layout, scale, max_width, max_height);
    int32_t width = 0;
    int32_t height = 0;
    client_size_for_scale(layout, scale, &width, &height);
    if (width == layout->client_width && height == layout->client_height) return false;
    *out_width = width;
    *out_height = height;
    return true;
}

void end_drag(AppState* app) {
    if (app->grip_dragging) {
        app->grip_dragging = 0;
        app->settings.scale = clamp_ui_scale(app->layout.scale);
        save_app_settings(app);
    }
    if (app->value_drag_row != 0) {
        int32_t row = app->value_drag_row - 1;
        app->value_drag_row = 0;
        if (row < OPTION_COUNT && app->settings.option_values[row] != app->value_drag_start_value)
            save_app_settings(app);
    }
}

bool scale_key_client_size(AppState* app, int32_t action, int32_t* out_width, int32_t* out_height) {
    if (!app->focus_ring || app->focus_control != CTL_SCALE_GRIP || app->grip_dragging) return false;
    float scale = app->layout.scale;
    switch (action) {
    case KEY_UP:
    case KEY_RIGHT:
    case KEY_PAGE_UP: scale += SCALE_KEY_STEP; break;
    case KEY_DOWN:
    case KEY_LEFT:
    case KEY_PAGE_DOWN: scale -= SCALE_KEY_STEP; break;
    case KEY_HOME: scale = 1.0f; break;
    case KEY_END: scale = 2.0f; break;
    default: return false;
    }
    scale = clamp_ui_scale(scale);
    int32_t width = 0, height = 0;
    client_size_for_scale(&app->layout, scale, &width, &height);
    if (width == app->layout.client_width && height == app->layout.client_height) return false;
    // The resize's layout takes this scale as it is, so what is saved is what shows.
    app->settings.scale = scale;
    save_app_settings(app);
    *out_width = width;
    *out_height = height;
    return true;
}
