// When the Stats table and the History figures are computed. Each
// computation checks the kept day totals against rounds.csv (a full read
// only the first time or after another program changed it), so it happens
// only when what the table shows can have changed: the log or the period
// changed, the tab opened, the window shows the table again after being
// minimized, or a new day began while it is shown. Resizing, DPI changes
// and painting read nothing.
#pragma once

#include "state/app_state.h"

// How the table follows a change.
enum StatsRefresh {
    STATS_KEEP_VIEW = 0,  // scroll and expanded projects stay: a Round logged or moved, a line expanded
    STATS_REOPEN = 1,     // back at the top, all collapsed: the tab opened, a period or a range day set
};

// Recomputes the Stats table for the day of `sample` while the Stats tab is
// shown (compute_stats, or reset_stats for STATS_REOPEN), or the History
// figures while the History tab is (`how` does not matter there); does
// nothing on the other tabs, whose Stats arrays do not exist. Every event
// that changes rounds.csv or what the tables list of it calls this.
void refresh_stats(AppState* app, ClockSample sample, StatsRefresh how);

// While the window shows the Stats or the History tab: the ms until the day
// after the one its figures were computed on begins (0 once it has), so the
// wake-up timer comes then; -1 otherwise.
int64_t until_tables_day_ms(const AppState* app, ClockSample sample);
// A wake-up: the shown tab's figures are computed again when the day of
// `sample` is not the one they were computed on (a "Today" or this week's
// figures moved on); FX_REPAINT then, else 0.
Effects refresh_on_new_day(AppState* app, ClockSample sample);
