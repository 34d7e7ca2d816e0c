// Clicks: the modal layers first, in their fixed order, then the control of
// the current tab. The hit test already leaves out controls of other tabs;
// the click checks again because a queued click can arrive after the state
// changed under it.
#include "data/option_table.h"
#include "data/settings_file.h"
#include "engine/history_handlers.h"
#include "engine/input_handlers.h"
#include "engine/modal_layer_clicks.h"
#include "engine/option_changes.h"
#include "engine/round_machine.h"
#include "engine/settings_saving.h"
#include "engine/shortcut_capture.h"
#include "engine/stats_handlers.h"
#include "layout/layout.h"
#include "ui/hit_test.h"

namespace {

Effects on_option_row_click(AppState* app, ClockSample sample, int32_t row) {
    if (row == OPT_REMIND_KEY) return start_shortcut_capture(app);
    if (row >= 0 && row < OPTION_COUNT && option_table[row].kind == OPTION_TOGGLE)
        return step_option(app, sample, row, 0);
    return 0;
}

Effects on_tab_control_click(AppState* app, ClockSample sample, int32_t id) {
    if (tab_of_control(id) >= 0) return switch_tab(app, sample, tab_of_control(id));
    switch (id) {
    case CTL_START_PAUSE: return toggle_round(app, sample);
    case CTL_FINISH: return finish_round(app, sample);
    case CTL_PROJECT: return open_list(app, LIST_PROJECT);
    case CTL_COUNT_MODE:
        app->settings.countup = app->settings.countup ? 0 : 1;
        save_app_settings(app);
        return FX_REPAINT;
    case CTL_PERIOD: return open_list(app, LIST_PERIOD);
    case CTL_RANGE_FROM:
    case CTL_RANGE_TO:
        app->edit_invalid = 0;
        app->edit_kind = id == CTL_RANGE_FROM ? EDIT_RANGE_FROM : EDIT_RANGE_TO;
        return FX_EDIT | FX_REPAINT;
    default: break;
    }
    int32_t i = control_index(id);
    if (in_control_family(id, CTL_OPTION_ROW)) return on_option_row_click(app, sample, i);
    if (in_control_family(id, CTL_OPTION_MINUS)) return step_option(app, sample, i, -1);
    if (in_control_family(id, CTL_OPTION_PLUS)) return step_option(app, sample, i, +1);
    if (in_control_family(id, CTL_STATS_NAME) || in_control_family(id, CTL_STATS_TIME))
        return on_stats_line_click(app, sample, id);
    if (app->tab == TAB_HISTORY) return on_history_click(app, sample, id);
    return 0;  // the grip is the window procedure's drag; nothing else acts on a click
}

}  // namespace

Effects on_click(AppState* app, ClockSample sample, int32_t id) {
    if (app->capturing_shortcut) {
        Effects ended = end_shortcut_capture(app);
        // A click on the field itself only cancels the capture.
        if (id == CTL_OPTION_ROW + OPT_REMIND_KEY) return ended;
        return on_click(app, sample, id) | ended;
    }
    if (app->confirm_kind != CONFIRM_NONE) return on_confirm_click(app, sample, id);
    if (app->edit_kind != EDIT_NONE) return 0;
    if (app->list_open) return on_list_click(app, sample, id);
    if (!is_control_active(app, id)) return 0;
    return on_tab_control_click(app, sample, id);
}
