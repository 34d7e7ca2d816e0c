// Option values live in app->settings from start-up on; every handler that
// changes one goes through set_option_value, so the clamping and what a
// change sets off are decided in one place. Saving is the caller's: a click
// saves at once, a drag saves once at its release.
#include "engine/option_changes.h"

#include "data/settings_file.h"
#include "engine/reminders.h"
#include "engine/round_view.h"
#include "engine/settings_saving.h"
#include "layout/layout.h"

namespace {

bool is_option_row(int32_t row) { return row >= 0 && row < OPTION_COUNT; }

int32_t clamped_to_row(int32_t row, int64_t value) {
    const OptionDef* option = &option_table[row];
    if (value < option->min) return option->min;
    if (value > option->max) return option->max;
    return (int32_t)value;
}

}  // namespace

Effects set_option_value(AppState* app, ClockSample sample, int32_t row, int32_t value) {
    if (!is_option_row(row)) return 0;
    int32_t v = clamped_to_row(row, value);
    if (v == app->settings.option_values[row]) return 0;
    app->settings.option_values[row] = v;
    switch (row) {
    case OPT_MINUTES: app->round_length_ms = (int64_t)v * 60000; return refresh_round_view(app, sample, 0);
    case OPT_REMIND: return on_reminders_switched(app, sample);
    case OPT_AUTOSTART:
        // The applier writes or removes the startup entry and reads the
        // real state back into the option.
        return FX_AUTOSTART | FX_REPAINT;
    default: return FX_REPAINT;
    }
}

Effects step_option(AppState* app, ClockSample sample, int32_t row, int32_t delta) {
    if (!is_option_row(row) || option_table[row].kind == OPTION_SHORTCUT) return 0;
    if (!is_option_enabled(app, row)) return 0;
    int32_t stored = app->settings.option_values[row];
    int32_t value;
    if (option_table[row].kind == OPTION_TOGGLE)
        value = stored == 0 ? 1 : 0;
    else
        value = clamped_to_row(row, (int64_t)stored + delta);  // no overflow for any delta
    Effects effects = set_option_value(app, sample, row, value);
    if (effects != 0) save_app_settings(app);
    return effects;
}

int32_t option_row_of_control(int32_t id) {
    bool in_families = in_control_family(id, CTL_OPTION_ROW) || in_control_family(id, CTL_OPTION_MINUS) ||
                       in_control_family(id, CTL_OPTION_PLUS);
    if (!in_families) return -1;
    int32_t row = control_index(id);
    if (row >= OPTION_COUNT || option_table[row].kind != OPTION_NUMBER) return -1;
    return row;
}

bool is_draggable_value(const AppState* app, int32_t id) {
    int32_t row = option_row_of_control(id);
    if (row < 0) return false;
    if (app->confirm_kind != CONFIRM_NONE || app->edit_kind != EDIT_NONE || app->list_open) return false;
    return app->tab == TAB_OPTIONS && is_option_enabled(app, row);
}
