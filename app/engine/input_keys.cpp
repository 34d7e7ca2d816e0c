// The keys the main window knows. Esc always closes the innermost layer it
// can close (the confirmation box, then an open list) before it minimizes;
// while the inline edit is open the keys belong to the edit. Space, R and
// Esc keep their meaning until the focus ring shows; from then on Space
// presses the focused control.
#include "engine/input_handlers.h"
#include "engine/round_machine.h"

namespace {

bool is_focus_key(int32_t action) { return action >= KEY_NEXT_CONTROL && action <= KEY_END; }

// The open notice's buttons, as the popup's own clicks would press them.
Effects press_notice_button(AppState* app, ClockSample sample, int32_t action) {
    if (app->notice.kind == NOTICE_NONE || !app->notice.shown) return 0;
    return on_command(app, sample, action == KEY_NOTICE_PRIMARY ? CMD_NOTICE_PRIMARY : CMD_NOTICE_SECONDARY);
}

// A closed list or box gives the focus back to the control that opened it.
Effects close_layer_by_escape(AppState* app) {
    if (app->confirm_kind != CONFIRM_NONE) {
        app->confirm_kind = CONFIRM_NONE;
    } else {
        app->list_open = 0;
    }
    app->focus_control = app->focus_return;
    return FX_REPAINT;
}

}  // namespace

Effects on_key(AppState* app, ClockSample sample, int32_t action) {
    if (action == KEY_NOTICE_PRIMARY || action == KEY_NOTICE_SECONDARY) {
        if (app->confirm_kind != CONFIRM_NONE || app->edit_kind != EDIT_NONE) return 0;
        return press_notice_button(app, sample, action);
    }
    // Once the ring shows, Space presses the focused control like Enter.
    if (action == KEY_TOGGLE && app->focus_ring && app->focus_control != CTL_NONE) action = KEY_ACTIVATE;
    if (is_focus_key(action)) return on_focus_key(app, sample, action);
    if (app->confirm_kind != CONFIRM_NONE) {
        if (action != KEY_ESCAPE) return 0;
        return close_layer_by_escape(app);
    }
    if (app->edit_kind != EDIT_NONE) return 0;
    if (app->list_open) {
        if (action != KEY_ESCAPE) return 0;
        return close_layer_by_escape(app);
    }
    switch (action) {
    case KEY_TOGGLE: return toggle_round(app, sample);
    case KEY_FINISH: return finish_round(app, sample);
    case KEY_ESCAPE: return FX_MINIMIZE;
    case KEY_COPY: return app->tab == TAB_STATS || app->tab == TAB_HISTORY ? FX_COPY_TABLE : 0;
    case KEY_NEXT_TAB: return switch_tab(app, sample, (app->tab + 1) % TAB_COUNT);
    default: return 0;
    }
}
