// The one place that decides whether an event recomputes the Stats table.
#include "engine/stats_refresh.h"

#include "data/stats_model.h"

void refresh_stats(AppState* app, ClockSample sample) {
    if (app->tab == TAB_STATS) compute_stats(&app->stats, &app->projects, day_number_of(sample.wall));
}
