// The one place that decides whether an event recomputes the Stats table.
#include "engine/stats_refresh.h"

#include "data/history_model.h"
#include "data/stats_model.h"

void refresh_stats(AppState* app, ClockSample sample, StatsRefresh how) {
    DayNumber today = day_number_of(sample.wall);
    if (app->tab == TAB_HISTORY) {
        app->history_today = today;
        compute_history(&app->history, &app->projects, today);
        return;
    }
    if (app->tab != TAB_STATS) return;
    if (how == STATS_REOPEN) {
        reset_stats(&app->stats, &app->projects, today);
    } else {
        compute_stats(&app->stats, &app->projects, today);
    }
}
