// The app's state as one line of JSON for scripts and status bars:
// {"state":"running","counted_s":754,"length_s":1500,"project":"Alpha","reminders":true}
// state is "idle", "running", "paused" or "finished"; counted_s the whole
// seconds counted so far (the length once finished, 0 when idle);
// project the selected project's name ("No project" for none).
#pragma once
#include <cstdint>

#include "state/app_state.h"

// Enough for any project name with every unit escaped.
constexpr int32_t STATUS_REPORT_CAPACITY = 512;

// What --status prints when no instance runs.
extern const char STATUS_NOT_RUNNING[];  // {"state":"not running"}

// The report into `out` (STATUS_REPORT_CAPACITY bytes), UTF-8 without a
// line end. Returns its length.
int32_t format_status_report(char* out, AppState* app, ClockSample sample);
