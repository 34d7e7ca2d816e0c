// The three drop-down lists as a modal layer: opening one with its current
// value in view, a choice from it, and its scroll. What a list holds is
// list_entry's; a visible row i always shows entry list_scroll + i.
#include "data/settings_file.h"
#include "engine/input_handlers.h"
#include "engine/modal_layer_clicks.h"
#include "engine/round_keeping.h"
#include "engine/round_view.h"
#include "engine/settings_saving.h"
#include "engine/history_handlers.h"
#include "engine/stats_handlers.h"
#include "engine/stats_refresh.h"
#include "layout/layout.h"
#include "state/list_entries.h"

namespace {

Effects pick_period(AppState* app, ClockSample sample, int32_t period) {
    app->list_open = 0;
    if (period >= 0) {
        DayNumber today = day_number_of(sample.wall);
        app->stats.period = period;
        // The first Custom range is the last seven days; later picks keep the range last used.
        if (period == PERIOD_CUSTOM && app->stats.range_to == 0) {
            app->stats.range_to = today;
            app->stats.range_from = today - 6;
        }
        refresh_stats(app, sample, STATS_REOPEN);
    }
    return refresh_round_view(app, sample, 0);
}

Effects open_name_edit(AppState* app, int32_t kind, int32_t entry_index) {
    app->edit_kind = kind;
    app->edit_invalid = 0;
    app->edit_row = entry_index;  // the list stays open; the edit covers this entry
    return FX_EDIT | FX_REPAINT;
}

Effects pick_project_entry(AppState* app, ClockSample sample, int32_t id, int32_t entry_index, int32_t value) {
    int32_t family = control_family(id);
    if (value == ENTRY_NEW_PROJECT) return open_name_edit(app, EDIT_NEW_PROJECT, entry_index);
    if (value > 0 && family == CTL_LIST_RENAME) {
        app->rename_project_id = value;
        return open_name_edit(app, EDIT_RENAME_PROJECT, entry_index);
    }
    if (value > 0 && family == CTL_LIST_DELETE) {
        app->delete_project_id = value;
        app->confirm_kind = CONFIRM_DELETE_PROJECT;
        app->list_open = 0;
        return FX_REPAINT;
    }
    // The row itself, or a cell of "No project": select it. A running Round
    // is logged under the project selected when it ends.
    app->list_open = 0;
    if (value >= 0 && value != app->current_project_id) {
        app->current_project_id = value;
        save_app_settings(app);
        checkpoint_round(app, sample);
    }
    return refresh_round_view(app, sample, 0);
}

}  // namespace

bool is_list_control(int32_t id) { return id >= CTL_LIST_ROW && id < CTL_OPTION_ROW; }

Effects open_list(AppState* app, int32_t kind) {
    app->list_kind = kind;
    int32_t k = list_index_of_value(app, list_current_value(app, kind));
    app->list_open = 1;
    app->list_hover = -1;
    app->list_scroll = list_scroll_to_show(k);
    return FX_REPAINT;
}

Effects on_list_click(AppState* app, ClockSample sample, int32_t id) {
    if (!is_list_control(id)) {
        app->list_open = 0;
        return FX_REPAINT;
    }
    int32_t entry_index = app->list_scroll + control_index(id);
    int32_t value = list_entry(app, entry_index, nullptr);
    if (app->list_kind == LIST_PERIOD) return pick_period(app, sample, value);
    if (app->list_kind == LIST_HISTORY_FILTER) {
        app->list_open = 0;
        if (value == ENTRY_NONE) return FX_REPAINT;
        return set_history_filter(app, sample, value == ENTRY_ALL_PROJECTS ? HISTORY_ALL_PROJECTS : value);
    }
    if (app->list_kind >= LIST_REASSIGN) {
        app->list_open = 0;
        return reassign_listed_round(app, sample, value);
    }
    return pick_project_entry(app, sample, id, entry_index, value);
}

Effects scroll_open_list(AppState* app, int32_t step) {
    int32_t scroll = list_scroll_by(app->list_scroll, step, list_entry_count(app));
    if (scroll == app->list_scroll) return 0;
    app->list_scroll = scroll;
    return FX_REPAINT;
}
