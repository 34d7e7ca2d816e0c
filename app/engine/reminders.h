// The notice record's behaviour: the repeating cadence of "Time's up!" and
// "Start the next Round?", the next-Round reminder, the popup's two buttons
// and the global shortcut that turns reminders on and off. Showing, hiding,
// beeping and flashing are effects for the applier.
#pragma once
#include <cstdint>

#include "platform/notification_state.h"
#include "state/app_state.h"

constexpr int64_t REMINDER_FIRST_DELAY_MS = 120000;  // end of a Round (or start-up) to the first reminder
constexpr int64_t REMINDER_VISIBLE_MS = 60000;       // shown for the first minute of each cycle
constexpr int64_t REMINDER_EARLY_PERIOD_MS = 180000;
constexpr int64_t REMINDER_EARLY_PHASE_END_MS = 720000;  // after this the cycles are late ones
constexpr int64_t REMINDER_LATE_PERIOD_MS = 300000;
constexpr int64_t TOGGLE_NOTICE_MS = 2500;  // display time of "Reminders on" / "Reminders off"

struct ReminderPhase {
    int64_t phase_ms;   // position within the current cycle
    int64_t period_ms;  // length of the current cycle
};

// Clears the pending notice: FX_HIDE_NOTICE when it was shown,
// FX_STOP_FLASH when flashing was started for it.
Effects dismiss_notice(AppState* app);

// Clears the notice, then, when "Remind me to start" is on, arms "Start the
// next Round?" due REMINDER_FIRST_DELAY_MS after `sample`.
Effects schedule_next_round_reminder(AppState* app, ClockSample sample);

// Where `now_ms` (not before the due time) lies in the notice's cadence:
// 180 s cycles for the first 720 s after the due time, 300 s cycles after.
ReminderPhase reminder_phase(const Notice* notice, int64_t now_ms);

// Shows or hides a due "Time's up!" or "Start the next Round?" as its
// cadence says: each showing beeps, the first one also starts flashing.
// 0 for other notices, before the due time and when nothing changes.
Effects update_notice_cadence(Notice* notice, int64_t now_ms);

// Re-checks of a notice that waits for the user to become interruptible.
constexpr int64_t NOTICE_WAIT_RECHECK_MS = 5000;

// Holds notices back while the user may not be interrupted, taking
// `effects` of one batch and returning them changed; the applier runs it on
// every batch. `state` is asked only when a notice is to be shown or waits.
// NOTIFY_BLOCKED (a full-screen program, a presentation) holds every
// notice; NOTIFY_QUIET_TIME holds all but "Time's up!", which the user asked
// for by starting the Round. Held: the showing and its beep are dropped,
// the notice waits (notice_waiting 1, any popup hidden) and the window
// repaints to say so. Not held: a waiting notice that is still meant to be
// visible is shown. A waiting notice that was dismissed or whose minute of
// the cadence ended stops waiting.
Effects hold_notice_while_quiet(AppState* app, Effects effects, NotificationState (*state)());

// The popup's first button ("Continue", "Start"): resumes after the idle
// notice, starts a new Round after time's up or at the reminder. A press
// that comes after its notice was cleared does nothing unless the Round is
// finished.
Effects on_notice_primary(AppState* app, ClockSample sample);

// The popup's second button ("Stop", "Keep paused", "Not now"): "Stop" turns
// time's up into the next-Round reminder; the others only clear the notice.
Effects on_notice_secondary(AppState* app, ClockSample sample);

// What the notices do once "Remind me to start" has been switched (the new
// value already stored): switched off, a pending next-Round reminder is
// cleared; switched on while no Round is running or paused and no notice is
// pending, the reminder is armed. Always with FX_REPAINT.
Effects on_reminders_switched(AppState* app, ClockSample sample);

// The global shortcut: flips and saves "Remind me to start" and shows the
// "Reminders on" / "Reminders off" confirmation for TOGGLE_NOTICE_MS
// (FX_TOGGLE_NOTICE).
Effects toggle_reminders(AppState* app, ClockSample sample);
