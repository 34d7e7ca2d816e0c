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
    app->history_hover = -1;
    // The History tab first shows the span holding today, then the one last shown.
    if (tab == TAB_HISTORY && app->history.bar_count == 0) set_history_span(&app->history, day_number_of(sample.wall));
    if (tab != TAB_STATS) free_stats(&app->stats);
    refresh_stats(app, sample, STATS_REOPEN);
    return FX_REPAINT;
}
