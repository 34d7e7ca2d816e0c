// When the app's one wake-up timer should fire next. The app sleeps between
// events, so the delay is computed from the state after every batch of
// effects and lands exactly on the next moment something visible or due
// changes.
#pragma once
#include <cstdint>

#include "state/app_state.h"

// Milliseconds from `sample` to the next wake-up, or -1 for none (idle or
// finished, with no notice or confirmation pending). May be 0 when
// something is due now; the applier arms at least 10 ms.
//   pending repeating notice: the next edge of its cadence;
//   running, length reached:  now (its tick finishes the Round);
//   running, shown:           the next change of the displayed second;
//   running, minimized:       the end of the Round, at most 30 s ahead;
//   running, idle rule on:    no later than the moment the idle rule fires;
//   paused, shown:            a 500 ms rhythm counted from the pause;
//   paused, minimized:        when the projected end reaches a whole minute;
//   reminders on/off confirmation: no later than its end.
int32_t next_wakeup_delay(const AppState* app, ClockSample sample);
