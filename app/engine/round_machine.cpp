// The Round's states and the operations between them. A Round's counted time
// is kept as completed stretches plus the running one, so pauses and idle
// time are left out without any periodic bookkeeping.
#include "engine/round_machine.h"

#include "engine/inline_edit_field.h"
#include "engine/reminders.h"
#include "engine/round_keeping.h"
#include "engine/round_view.h"
#include "engine/settings_saving.h"
#include "engine/shortcut_capture.h"
#include "engine/stats_refresh.h"

int64_t idle_threshold_ms(const AppState* app) {
    if (app->idle_override_ms > 0) return app->idle_override_ms;
    return (int64_t)app->settings.option_values[OPT_IDLE_MINUTES] * 60000;
}

Effects toggle_round(AppState* app, ClockSample sample) {
    Effects effects = end_inline_edit(app);
    effects |= dismiss_notice(app);
    app->list_open = 0;
    app->system_paused = 0;
    switch (app->round_state) {
    case ROUND_RUNNING:
        app->counted_ms += sample.tick_ms - app->stretch_tick_ms;
        app->paused_tick_ms = sample.tick_ms;
        app->round_state = ROUND_PAUSED;
        break;
    case ROUND_PAUSED:
        app->stretch_tick_ms = sample.tick_ms;
        app->stretch_wall = sample.wall;
        app->round_state = ROUND_RUNNING;
        break;
    default:
        app->stretch_tick_ms = sample.tick_ms;
        app->round_start_wall = sample.wall;
        app->stretch_wall = sample.wall;
        app->counted_ms = 0;
        app->round_state = ROUND_RUNNING;
        break;
    }
    checkpoint_round(app, sample);
    return refresh_round_view(app, sample, effects);
}

bool end_round_early(AppState* app, ClockSample sample, RoundRecord* out_record) {
    if (!round_in_progress(app)) return false;
    int64_t seconds = counted_now_ms(app, sample) / 1000;
    if (seconds > 0) {
        out_record->start = app->round_start_wall;
        out_record->end = sample.wall;  // the moment of finishing, also from a pause
        out_record->seconds = (int32_t)seconds;
        out_record->project_id = app->current_project_id;
    }
    app->round_state = ROUND_IDLE;
    app->counted_ms = 0;
    return seconds > 0;
}

Effects log_round(AppState* app, ClockSample sample, bool flag, const RoundRecord* record) {
    return keep_ended_round(app, sample, flag, record);
}

Effects finish_round(AppState* app, ClockSample sample) {
    if (!round_in_progress(app)) return 0;
    app->system_paused = 0;
    RoundRecord record;
    bool logged = end_round_early(app, sample, &record);
    Effects effects = log_round(app, sample, logged, &record);
    return refresh_round_view(app, sample, effects | schedule_next_round_reminder(app, sample));
}

bool check_times_up(AppState* app, ClockSample sample, RoundRecord* out_record) {
    if (app->round_state != ROUND_RUNNING) return false;
    if (counted_now_ms(app, sample) < app->round_length_ms) return false;
    // A late tick still logs the true end: the moment the length was reached,
    // read back from this sample's wall clock, so a clock change during the
    // Round (daylight saving, the user's) never moves it off the clock. An
    // end that lay before the last pause is logged at the resume.
    int64_t stretch_ms = sample.tick_ms - app->stretch_tick_ms;
    int64_t past_length_ms = app->counted_ms + stretch_ms - app->round_length_ms;
    out_record->start = app->round_start_wall;
    out_record->end = sample.wall - (past_length_ms < stretch_ms ? past_length_ms : stretch_ms) / 1000;
    out_record->seconds = (int32_t)(app->round_length_ms / 1000);
    out_record->project_id = app->current_project_id;
    app->round_state = ROUND_FINISHED;
    return true;
}

Effects quit_and_save(AppState* app, ClockSample sample) {
    RoundRecord record;
    if (check_times_up(app, sample, &record)) {
        // Time is up but its tick has not come: logged at full length, no notice.
        (void)log_round(app, sample, true, &record);
    } else if (round_in_progress(app)) {
        bool logged = end_round_early(app, sample, &record);
        (void)log_round(app, sample, logged, &record);
    } else {
        // Logging tries the pending Rounds first; without a Round to log
        // they get their last try here.
        (void)retry_pending_now(app, sample);
    }
    save_app_settings(app);
    return FX_DESTROY;
}

Effects on_tick(AppState* app, ClockSample sample) {
    Effects effects = 0;
    RoundRecord record;
    if (check_times_up(app, sample, &record)) {
        app->last_round = record;
        effects |= log_round(app, sample, true, &record);
        app->notice.kind = NOTICE_TIMES_UP;
        app->notice.shown = 0;
        app->notice.flashed = 0;
        app->notice.due_tick_ms = sample.tick_ms;
        effects |=
            update_notice_cadence(&app->notice, sample.tick_ms) | update_title(app, sample) | FX_BEEP | FX_REPAINT;
    }
    effects |= update_notice_cadence(&app->notice, sample.tick_ms) | refresh_on_new_day(app, sample);
    if (app->toggle_notice_until_ms != 0 && sample.tick_ms >= app->toggle_notice_until_ms) {
        app->toggle_notice_until_ms = 0;
        Effects next = show_next_data_notice(app, sample);
        effects |= next != 0 ? next : FX_REFRESH_NOTICE;
    }
    if (app->settings.option_values[OPT_IDLE] && app->round_state == ROUND_RUNNING) {
        // Input from before the stretch began does not count against it.
        int64_t idle = sample.idle_ms;
        int64_t stretch = sample.tick_ms - app->stretch_tick_ms;
        if (stretch < idle) idle = stretch;
        if (idle >= idle_threshold_ms(app)) {
            // Counting stops at the last input, so the idle time is not counted.
            app->counted_ms += (sample.tick_ms - idle) - app->stretch_tick_ms;
            app->paused_tick_ms = sample.tick_ms;
            app->system_paused = 0;
            app->round_state = ROUND_PAUSED;
            app->notice.kind = NOTICE_IDLE;
            app->notice.shown = 1;
            checkpoint_round(app, sample);
            effects |= update_title(app, sample) | FX_SHOW_NOTICE;
        }
    }
    effects |= on_keeping_wakeup(app, sample);
    if (app->window_visible && app->round_state != ROUND_IDLE) effects |= FX_REPAINT_TICK;
    if (app->round_state == ROUND_PAUSED) effects |= update_title(app, sample);
    effects |= update_progress(app, sample);
    return effects;
}

Effects on_system_event(AppState* app, ClockSample sample, int32_t event) {
    switch (event) {
    case SYS_LOCK:
    case SYS_SUSPEND:
    case SYS_DISPLAY_OFF: {
        if (event == SYS_LOCK) app->session_locked = 1;
        if (app->round_state != ROUND_RUNNING) return 0;
        // A Round whose time is up is finished and logged, not paused.
        Effects effects = on_tick(app, sample);
        if (app->round_state != ROUND_RUNNING) return effects;
        app->counted_ms += sample.tick_ms - app->stretch_tick_ms;
        app->round_state = ROUND_PAUSED;
        app->paused_tick_ms = sample.tick_ms;
        app->system_paused = 1;
        checkpoint_round(app, sample);
        return refresh_round_view(app, sample, effects);
    }
    case SYS_UNLOCK:
        app->session_locked = 0;
        if (!app->system_paused) return 0;
        app->system_paused = 0;
        return FX_BRING_FORWARD;
    case SYS_RESUME:
    case SYS_DISPLAY_ON:
        // The Round stays paused: the user resumes it.
        if (!app->system_paused || app->session_locked) return 0;
        app->system_paused = 0;
        return FX_BRING_FORWARD;
    default: return 0;
    }
}

Effects on_visibility(AppState* app, ClockSample sample, int32_t visible) {
    bool shown_again = visible && !app->window_visible;
    app->window_visible = visible;
    if (visible) {
        // Every restored or maximized WM_SIZE reports visibility, a grip drag
        // many times a second; only a window that was minimized can have
        // missed a change of the log.
        if (shown_again) refresh_stats(app, sample, STATS_KEEP_VIEW);
        return update_title(app, sample) | FX_REPAINT;
    }
    return end_shortcut_capture(app);
}
