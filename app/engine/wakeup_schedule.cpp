// The wake-up timer's schedule. A pending repeating notice rules it alone:
// while one is pending no Round runs.
#include "engine/wakeup_schedule.h"

#include "engine/reminders.h"
#include "engine/round_keeping.h"
#include "engine/round_machine.h"
#include "engine/stats_refresh.h"

// Time until the idle rule pauses the running Round; input from before the
// stretch began does not count against it.
static int64_t until_idle_rule_ms(const AppState* app, ClockSample sample) {
    int64_t idle = sample.idle_ms;
    int64_t stretch = sample.tick_ms - app->stretch_tick_ms;
    if (stretch < idle) idle = stretch;
    return idle_threshold_ms(app) - idle;
}

static int64_t running_delay(const AppState* app, ClockSample sample) {
    int64_t left = app->round_length_ms - counted_now_ms(app, sample);
    int64_t delay;
    if (left <= 0) {
        // The length is reached and its tick is due now. Re-arming a whole
        // second ahead here would let every other message push time's up
        // back again.
        delay = 0;
    } else if (app->window_visible) {
        delay = left % 1000;
        if (delay == 0) delay = 1000;
    } else {
        delay = left < 30000 ? left : 30000;
    }
    if (app->settings.option_values[OPT_IDLE]) {
        int64_t until_idle = until_idle_rule_ms(app, sample);
        if (until_idle < delay) delay = until_idle < 0 ? 0 : until_idle;
    }
    int64_t until_checkpoint = checkpoint_due_delay(app, sample);
    if (until_checkpoint >= 0 && until_checkpoint < delay) delay = until_checkpoint;
    return delay;
}

static int64_t paused_delay(const AppState* app, ClockSample sample) {
    if (app->window_visible) return 500 - (sample.tick_ms - app->paused_tick_ms) % 500;
    // The title shows the end if resumed now, in whole minutes.
    LocalSeconds end = sample.wall + (app->round_length_ms - counted_now_ms(app, sample) + 999) / 1000;
    int64_t second_of_minute = end % 60;
    if (second_of_minute < 0) second_of_minute += 60;
    return (60 - second_of_minute) * 1000;
}

int32_t next_wakeup_delay(const AppState* app, ClockSample sample) {
    int64_t delay;
    int32_t kind = app->notice.kind;
    if (kind == NOTICE_TIMES_UP || kind == NOTICE_NEXT_ROUND) {
        if (sample.tick_ms < app->notice.due_tick_ms) {
            delay = app->notice.due_tick_ms - sample.tick_ms;
        } else {
            ReminderPhase at = reminder_phase(&app->notice, sample.tick_ms);
            delay = at.phase_ms < REMINDER_VISIBLE_MS ? REMINDER_VISIBLE_MS - at.phase_ms : at.period_ms - at.phase_ms;
        }
    } else if (app->round_state == ROUND_RUNNING) {
        delay = running_delay(app, sample);
    } else if (app->round_state == ROUND_PAUSED) {
        delay = paused_delay(app, sample);
    } else {
        delay = -1;
    }
    // Pending Rounds are tried again on the wake-ups above; only when none
    // comes in time does their retry wake the app.
    int64_t retry = pending_retry_delay(app, sample);
    if (retry >= 0 && (delay < 0 || retry < delay)) delay = retry;
    // A new day moves the shown statistics on.
    int64_t new_day = until_tables_day_ms(app, sample);
    if (new_day >= 0 && (delay < 0 || new_day < delay)) delay = new_day;
    // A waiting notice asks again whether the user may be interrupted.
    if (app->notice_waiting && (delay < 0 || delay > NOTICE_WAIT_RECHECK_MS)) delay = NOTICE_WAIT_RECHECK_MS;
    if (app->toggle_notice_until_ms != 0) {
        int64_t until = app->toggle_notice_until_ms - sample.tick_ms;
        if (until < 0) until = 0;
        if (delay < 0 || delay > until) delay = until;
    }
    return (int32_t)delay;
}

int32_t next_wakeup_tolerance(const AppState* app, ClockSample sample) {
    int32_t kind = app->notice.kind;
    if (app->window_visible || kind == NOTICE_TIMES_UP || kind == NOTICE_NEXT_ROUND || app->toggle_notice_until_ms != 0)
        return 0;
    int64_t delay = next_wakeup_delay(app, sample);
    if (delay < 0) return 0;
    int64_t slack = WAKEUP_TOLERANCE_MS;  // past `delay`, how long nothing is due at a moment
    if (app->round_state == ROUND_RUNNING) {
        slack = app->round_length_ms - counted_now_ms(app, sample) - delay;
        if (app->settings.option_values[OPT_IDLE] && until_idle_rule_ms(app, sample) - delay < slack)
            slack = until_idle_rule_ms(app, sample) - delay;
        // The checkpoint's wake-up comes on time.
        int64_t until_checkpoint = checkpoint_due_delay(app, sample);
        if (until_checkpoint >= 0 && until_checkpoint - delay < slack) slack = until_checkpoint - delay;
    }
    if (slack < 0) slack = 0;
    return (int32_t)(slack < WAKEUP_TOLERANCE_MS ? slack : WAKEUP_TOLERANCE_MS);
}
