// The tab switch. The Stats tab's arrays exist only while it is shown:
// opening it computes them afresh (collapsed, at the top), leaving it frees
// them, so a hidden tab never holds stale statistics.
#include "data/stats_model.h"
#include "engine/input_handlers.h"
#include "engine/stats_refresh.h"

Effects switch_tab(AppState* app, ClockSample sample, int32_t tab) {
    app->list_open = 0;
    app->tab = tab;
    app->reassign_error = 0;  // told once, on the tab where it happened
    if (tab == TAB_STATS) {
        refresh_stats(app, sample, STATS_REOPEN);
    } else {
        free_stats(&app->stats);
    }
    return FX_REPAINT;
}
