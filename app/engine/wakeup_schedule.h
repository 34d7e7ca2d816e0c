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
//   a notice waiting for quiet hours to end: at most NOTICE_WAIT_RECHECK_MS ahead;
//   reminders on/off confirmation: no later than its end.
int32_t next_wakeup_delay(const AppState* app, ClockSample sample);

// How late the system may deliver that wake-up, in ms, so that it can merge
// it with other timers: WAKEUP_TOLERANCE_MS at most, and only for the
// wake-ups of a minimized window that refresh what it shows outside itself
// (the taskbar progress of a running Round, the title's minute of a paused
// one, retries of pending Rounds); never past anything due at a moment (the
// Round's end, the idle rule, a notice, the reminders confirmation's end).
// 0 (exact) for every wake-up of a shown window and when there is none.
constexpr int32_t WAKEUP_TOLERANCE_MS = 1000;
int32_t next_wakeup_tolerance(const AppState* app, ClockSample sample);
