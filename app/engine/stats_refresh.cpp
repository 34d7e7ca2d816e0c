// The one place that decides whether an event recomputes the Stats table.
#include "engine/stats_refresh.h"

#include "data/history_model.h"
#include "data/stats_model.h"

static bool shows_tables(const AppState* app) { return app->tab == TAB_STATS || app->tab == TAB_HISTORY; }

void refresh_stats(AppState* app, ClockSample sample, StatsRefresh how) {
    if (!shows_tables(app)) return;
    DayNumber today = day_number_of(sample.wall);
    // Set on both tabs before the computation, because until_tables_day_ms and refresh_on_new_day
    // compare the clock with this day and never look at the figures.
    app->tables_today = today;
    if (app->tab == TAB_HISTORY) {
        compute_history(&app->history, &app->projects, today);
        return;
    }
    if (how == STATS_REOPEN) {
        reset_stats(&app->stats, &app->projects, today);
    } else {
        compute_stats(&app->stats, &app->projects, today);
    }
}

int64_t until_tables_day_ms(const AppState* app, ClockSample sample) {
    if (!shows_tables(app) || !app->window_visible) return -1;
    // The day after tables_today begins at (tables_today + 1) * 86400 in wall seconds, so a sample
    // 10 s before it gives 10000 ms.
    int64_t until = ((app->tables_today + 1) * 86400 - sample.wall) * 1000;
    return until > 0 ? until : 0;
}

Effects refresh_on_new_day(AppState* app, ClockSample sample) {
    // Tests for a different day, not a later one, so a clock set back also recomputes.
    if (!shows_tables(app) || day_number_of(sample.wall) == app->tables_today) return 0;
    refresh_stats(app, sample, STATS_KEEP_VIEW);
    return FX_REPAINT;
}
