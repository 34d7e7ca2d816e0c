// When the Stats table is computed. Reading rounds.csv costs in proportion
// to the log, so it happens only when what the table shows can have
// changed: the log or the period changed, or the window shows the table
// again after being minimized. Resizing, DPI changes and painting read
// nothing.
#pragma once

#include "state/app_state.h"

// Recomputes the Stats table (compute_stats for the day of `sample`) while
// the Stats tab is shown; does nothing on the other tabs, whose Stats arrays
// do not exist. Every event that changes rounds.csv or what the table lists
// of it calls this.
void refresh_stats(AppState* app, ClockSample sample);
