// The Round state machine: start, pause, resume, finish early, time's up and
// quit; the counted time that leaves idle time out; the wake-up tick with
// the idle rule; and the reaction to lock, sleep and display-off. Every
// handler is a plain function of the state and one clock sample and returns
// the effects for the applier.
#pragma once
#include <cstdint>

#include "state/app_state.h"
#include "state/state_queries.h"

// The idle threshold in ms: --idle-seconds when given, else the option
// "Idle after" in minutes.
int64_t idle_threshold_ms(const AppState* app);

// Starts a Round (idle or finished), pauses a running one or resumes a
// paused one. Closes an open inline edit and list and clears the notice.
Effects toggle_round(AppState* app, ClockSample sample);

// Ends a running or paused Round early and logs its counted whole seconds
// (nothing within its first second), then arms the next-Round reminder.
// Returns 0 and changes nothing when idle or finished.
Effects finish_round(AppState* app, ClockSample sample);

// Builds the record of a running or paused Round ended at `sample` and
// resets the Round to idle. Returns true when `out_record` was filled and is
// to be logged (at least one whole second counted); false, changing nothing,
// when no Round is running or paused.
bool end_round_early(AppState* app, ClockSample sample, RoundRecord* out_record);

// Finishes a running Round whose counted time reached its length and fills
// its record, ending at the wall time of the moment the length was reached:
// `sample.wall` less the counted time past the length (a late tick still
// logs the true end). False, changing nothing, otherwise.
bool check_times_up(AppState* app, ClockSample sample, RoundRecord* out_record);

// The Round ended: when `flag` is true, `record` is appended to rounds.csv
// (kept pending when it can't be; nothing without a data folder) and the
// open Stats tab recomputed; either way the Round's checkpoint goes once
// that is safe. Returns what telling the user about pending Rounds takes.
Effects log_round(AppState* app, ClockSample sample, bool flag, const RoundRecord* record);

// Logs a Round in progress (at full length when its time is up) and saves
// the settings. Always FX_DESTROY.
Effects quit_and_save(AppState* app, ClockSample sample);

// The wake-up timer: time's up, the notice cadence, the end of the reminders
// on/off confirmation, the idle rule, repaint and title while shown.
Effects on_tick(AppState* app, ClockSample sample);

// `event` is a SystemEvent. Lock, suspend and display-off pause a running
// Round (finishing it first when its time is up); unlock, resume and
// display-on never resume it, but bring the window forward when it was
// paused that way.
Effects on_system_event(AppState* app, ClockSample sample, int32_t event);

// The window was minimized (`visible` 0) or restored (1). Restored: the
// title is brought up to date and the frame repainted; the Stats table is
// recomputed only when the window was minimized before (window_visible 0),
// so repeated reports of a shown window read nothing.
Effects on_visibility(AppState* app, ClockSample sample, int32_t visible);
