// The History tab's handlers. Every change of what the tab shows recomputes
// it at once through refresh_stats, the one place that decides when the
// statistics are read.
#include "engine/history_handlers.h"

#include "data/history_model.h"
#include "engine/input_handlers.h"
#include "engine/settings_saving.h"
#include "engine/stats_refresh.h"
#include "layout/layout.h"
#include "state/list_entries.h"
#include "ui/focus_order.h"

namespace {

// Copies the view and filter into settings before the save, since save_app_settings is handed only
// what the settings hold. The span itself is not copied.
void save_history_choices(AppState* app) {
    app->settings.history_view = app->history.view;
    app->settings.history_project = app->history.project_id;
    save_app_settings(app);
}

// The span holding today when the span shown holds it, else the span's first day.
DayNumber anchor_day(const AppState* app, ClockSample sample) {
    DayNumber today = day_number_of(sample.wall);
    // Both ends count as inside, so today on the span's first or last day still anchors to today.
    if (app->history.span_first <= today && today <= app->history.span_last) return today;
    return app->history.span_first;
}

Effects set_view(AppState* app, ClockSample sample, int32_t view) {
    if (view == app->history.view) return 0;
    // Taken before the view changes, while the span bounds still belong to the old view;
    // show_history_span then lays the new view's span around this day.
    DayNumber day = anchor_day(app, sample);
    app->history.view = view;
    save_history_choices(app);
    show_history_span(app, sample, day);
    return FX_REPAINT;
}

Effects step_span(AppState* app, ClockSample sample, int32_t steps) {
    show_history_span(app, sample, history_span_step(app->history.view, app->history.span_first, steps));
    return FX_REPAINT;
}

// The Stats tab on a custom range of exactly the bar's days.
Effects open_bar_in_stats(AppState* app, ClockSample sample, int32_t bar) {
    // Also turns away ids that are no bar, which on_history_click passes down here as its last
    // case.
    if (bar < 0 || bar >= app->history.bar_count) return 0;
    app->stats.period = PERIOD_CUSTOM;
    // A non-zero range_to also makes pick_period keep these days when Custom is chosen later,
    // instead of filling in the last seven.
    app->stats.range_from = app->history.bars[bar].first_day;
    app->stats.range_to = app->history.bars[bar].last_day;
    Effects effects = switch_tab(app, sample, TAB_STATS);
    app->focus_control = CTL_TAB_STATS;
    return effects;
}

// Clamps to the bars shown, so a step past either end stops there: from bar 3, a week up asks for
// -4 and lands on 0.
void focus_bar(AppState* app, int32_t bar) {
    if (bar < 0) bar = 0;
    if (bar >= app->history.bar_count) bar = app->history.bar_count - 1;
    app->focus_control = CTL_HISTORY_BAR + bar;
}

}  // namespace

void show_history_span(AppState* app, ClockSample sample, DayNumber day) {
    set_history_span(&app->history, day);
    // The hover belonged to the span just replaced.
    app->history_hover = -1;
    refresh_stats(app, sample, STATS_KEEP_VIEW);
}

Effects set_history_filter(AppState* app, ClockSample sample, int32_t project_id) {
    if (project_id != app->history.project_id) {
        app->history.project_id = project_id;
        save_history_choices(app);
        refresh_stats(app, sample, STATS_KEEP_VIEW);
    }
    // Repaints even for an unchanged filter, because on_list_click has just closed the list.
    return FX_REPAINT;
}

Effects on_history_click(AppState* app, ClockSample sample, int32_t id) {
    if (history_view_of_control(id) >= 0) return set_view(app, sample, history_view_of_control(id));
    if (id == CTL_HISTORY_PREVIOUS) return step_span(app, sample, -1);
    if (id == CTL_HISTORY_NEXT) return step_span(app, sample, +1);
    if (id == CTL_HISTORY_FILTER) return open_list(app, LIST_HISTORY_FILTER);
    return open_bar_in_stats(app, sample, history_bar_of_control(id));
}

Effects on_history_bar_key(AppState* app, ClockSample sample, int32_t action) {
    int32_t bar = history_bar_of_control(app->focus_control);
    // A Month row is seven bars, so Up from bar 10 goes to bar 3.
    int32_t row = app->history.view == HISTORY_MONTH ? 7 : 1;
    switch (action) {
    case KEY_LEFT: focus_bar(app, bar - 1); return FX_REPAINT;
    case KEY_RIGHT: focus_bar(app, bar + 1); return FX_REPAINT;
    case KEY_UP: focus_bar(app, bar - row); return FX_REPAINT;
    case KEY_DOWN: focus_bar(app, bar + row); return FX_REPAINT;
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN:
        step_span(app, sample, action == KEY_PAGE_UP ? -1 : +1);
        // Runs after the step, so the clamp uses the new span's bar count.
        focus_bar(app, 0);
        return FX_REPAINT;
    case KEY_HOME: {
        show_history_span(app, sample, day_number_of(sample.wall));
        focus_bar(app, history_chart_entry(app));
        return FX_REPAINT;
    }
    default: return 0;
    }
}
