// Keeping every Round: logging one that ended (pending when rounds.csv can't
// take it), trying pending Rounds again, the checkpoint of the Round under
// way, the hand-over of what an earlier run left behind, and the brief
// notices that tell the user. Retries ride on wake-ups that happen anyway
// and add a wake-up of their own only while something is pending.
#pragma once
#include <cstdint>

#include "state/app_state.h"

constexpr int64_t PENDING_RETRY_MS = 30000;      // at most one timed retry this often
constexpr int64_t CHECKPOINT_PERIOD_MS = 60000;  // at most this much of a running Round lost to a crash
constexpr int64_t DATA_NOTICE_MS = 6000;         // display time of the saved / not saved notices

// The period of the timed retries: --retry-seconds when given, else
// PENDING_RETRY_MS.
int64_t pending_retry_period_ms(const AppState* app);
// The period of the running Round's checkpoint: --checkpoint-seconds when
// given, else CHECKPOINT_PERIOD_MS.
int64_t checkpoint_period_ms(const AppState* app);

// Saves the checkpoint of the Round under way at `sample`: after a start,
// pause, resume or change of project. Nothing when no Round is in progress.
void checkpoint_round(AppState* app, ClockSample sample);

// Logs a Round that just ended (`flag` false: it ended without a record),
// then removes its checkpoint once its row is safe in rounds.csv or the
// pending file. Tells the user when Rounds became pending or got saved.
Effects keep_ended_round(AppState* app, ClockSample sample, bool flag, const RoundRecord* record);

// Shows the brief notice `kind` (a BriefNotice of data) for DATA_NOTICE_MS;
// while another data notice shows, `kind` waits to follow it.
Effects show_data_notice(AppState* app, ClockSample sample, int32_t kind);
// When the brief notice has ended: the next data notice that waits, if any
// is still true; 0 when none.
Effects show_next_data_notice(AppState* app, ClockSample sample);

// A wake-up that happens anyway: a running Round's checkpoint when the last
// is checkpoint_period_ms old, and a retry of pending Rounds, of unsaved
// settings and of what an earlier run left that waits, when the last try is
// pending_retry_period_ms old.
Effects on_keeping_wakeup(AppState* app, ClockSample sample);

// Tries the pending Rounds and unsaved settings again now (activation,
// quit); nothing when nothing waits.
Effects retry_pending_now(AppState* app, ClockSample sample);

// Milliseconds until the running Round's next checkpoint is due, so that
// a wake-up comes then and a crash loses at most checkpoint_period_ms; -1
// when no Round runs or the checkpoint is overdue (a failed save, tried
// again on the wake-ups that come anyway).
int64_t checkpoint_due_delay(const AppState* app, ClockSample sample);

// Milliseconds until the next timed retry, at least 0; -1 while nothing is
// pending and nothing an earlier run left waits.
int64_t pending_retry_delay(const AppState* app, ClockSample sample);

// Start-up, once the data folder is known: the pending file and the
// checkpoints that an earlier run left are taken into rounds.csv, and the
// user is told what was taken over, kept or set aside.
Effects take_over_left_rounds(AppState* app, ClockSample sample);
