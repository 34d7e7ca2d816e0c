// The mouse wheel and the pointer's hover. The wheel moves one entry, line
// or value step per message, whatever the delta's size: each message is one
// notch of an ordinary wheel, and a fine-grained wheel only scrolls faster.
#include "engine/input_handlers.h"
#include "engine/modal_layer_clicks.h"
#include "engine/stats_handlers.h"
#include "engine/option_changes.h"
#include "layout/layout.h"
#include "ui/hit_test.h"

Effects on_wheel(AppState* app, ClockSample sample, int32_t id, int32_t delta) {
    int32_t step = delta > 0 ? -1 : +1;  // turned away from the user: back up the list
    if (app->confirm_kind != CONFIRM_NONE || app->edit_kind != EDIT_NONE) return 0;
    if (app->list_open) return scroll_open_list(app, step);
    if (app->tab == TAB_OPTIONS) return step_option(app, sample, option_row_of_control(id), -step);
    if (app->tab == TAB_STATS) return scroll_stats_table(app, step);
    return 0;
}

Effects on_pointer_move(AppState* app, ClockSample sample, int32_t x, int32_t y) {
    (void)sample;
    if (app->grip_dragging || app->value_drag_row != 0) return 0;  // the drags own the pointer
    int32_t hover = -1;
    // The project list tracks the hover: it shows the rename and delete cells
    // of the hovered entry.
    if (app->list_open && app->list_kind == LIST_PROJECT) {
        int32_t id = hit_test(app, x, y);
        if (is_list_control(id)) hover = control_index(id) + app->list_scroll;
    }
    // The History chart shows the figures of the bar under the pointer.
    int32_t bar = -1;
    if (!app->list_open && app->confirm_kind == CONFIRM_NONE && app->tab == TAB_HISTORY)
        bar = history_bar_of_control(hit_test(app, x, y));
    if (hover == app->list_hover && bar == app->history_hover) return 0;
    app->list_hover = hover;
    app->history_hover = bar;
    return FX_REPAINT;
}
