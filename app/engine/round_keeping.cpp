// Keeping every Round; see round_keeping.h.
#include "engine/round_keeping.h"

#include "data/round_checkpoint.h"
#include "engine/round_view.h"
#include "engine/settings_saving.h"
#include "engine/stats_refresh.h"
#include "state/state_queries.h"

Effects show_data_notice(AppState* app, ClockSample sample, int32_t kind) {
    app->brief_notice = kind;
    app->toggle_notice_until_ms = sample.tick_ms + DATA_NOTICE_MS;
    return FX_TOGGLE_NOTICE;
}

// What the user sees of a change in the pending Rounds: the title, the
// Timer tab, the open Stats tab, and a notice when the first Round became
// pending or the last one got saved.
static Effects pending_changed(AppState* app, ClockSample sample, int32_t count_before) {
    Effects effects = update_title(app, sample) | FX_REPAINT;
    refresh_stats(app, sample, STATS_KEEP_VIEW);
    if (count_before == 0 && app->pending.count > 0) effects |= show_data_notice(app, sample, BRIEF_NOT_SAVED);
    if (count_before > 0 && app->pending.count == 0) effects |= show_data_notice(app, sample, BRIEF_SAVED);
    return effects;
}

void checkpoint_round(AppState* app, ClockSample sample) {
    if (!round_in_progress(app)) return;
    RoundCheckpoint checkpoint{app->round_start_wall, sample.wall, (int32_t)(counted_now_ms(app, sample) / 1000),
                               app->current_project_id, (int32_t)(app->round_length_ms / 1000)};
    // A failed checkpoint keeps the last one; the next chance writes it.
    if (save_round_checkpoint(app->projects.dir, &checkpoint)) app->checkpoint_tick_ms = sample.tick_ms;
}

Effects keep_ended_round(AppState* app, ClockSample sample, bool flag, const RoundRecord* record) {
    if (!flag) {
        remove_round_checkpoint(app->projects.dir);
        return 0;
    }
    int32_t count_before = app->pending.count;
    LogOutcome outcome = log_round_record(&app->pending, app->projects.dir, record);
    app->pending_tried_tick_ms = sample.tick_ms;
    // While the row is only in memory, or nowhere, the checkpoint stays: a
    // crash or the next start then still recovers the Round up to it.
    if (outcome == LOG_SAVED || outcome == LOG_ALREADY || outcome == LOG_PENDING)
        remove_round_checkpoint(app->projects.dir);
    refresh_stats(app, sample, STATS_KEEP_VIEW);
    if (app->pending.count == count_before && count_before == 0) return 0;
    return pending_changed(app, sample, count_before);
}

static Effects retry(AppState* app, ClockSample sample) {
    int32_t count_before = app->pending.count;
    app->pending_tried_tick_ms = sample.tick_ms;
    if (app->settings_unsaved) save_app_settings(app);
    if (!retry_pending_rounds(&app->pending, app->projects.dir)) return 0;
    return pending_changed(app, sample, count_before);
}

// The running Round's checkpoint is a minute old, or would be by the next
// wake-up of the shown window, which comes on the Round's next second: taken
// then, it never needs a wake-up of its own while the window is shown.
static bool checkpoint_due(const AppState* app, ClockSample sample) {
    if (app->round_state != ROUND_RUNNING) return false;
    int64_t age = sample.tick_ms - app->checkpoint_tick_ms;
    if (age >= CHECKPOINT_PERIOD_MS) return true;
    return app->window_visible && age + (1000 - counted_now_ms(app, sample) % 1000) > CHECKPOINT_PERIOD_MS;
}

Effects on_keeping_wakeup(AppState* app, ClockSample sample) {
    if (checkpoint_due(app, sample)) checkpoint_round(app, sample);
    bool waiting = app->pending.count > 0 || app->settings_unsaved;
    if (!waiting || sample.tick_ms - app->pending_tried_tick_ms < PENDING_RETRY_MS) return 0;
    return retry(app, sample);
}

Effects retry_pending_now(AppState* app, ClockSample sample) {
    if (app->pending.count == 0 && !app->pending.file_left && !app->settings_unsaved) return 0;
    return retry(app, sample);
}

int64_t checkpoint_due_delay(const AppState* app, ClockSample sample) {
    if (app->round_state != ROUND_RUNNING) return -1;
    int64_t delay = app->checkpoint_tick_ms + CHECKPOINT_PERIOD_MS - sample.tick_ms;
    return delay > 0 ? delay : -1;
}

int64_t pending_retry_delay(const AppState* app, ClockSample sample) {
    if (app->pending.count == 0) return -1;
    int64_t delay = app->pending_tried_tick_ms + PENDING_RETRY_MS - sample.tick_ms;
    return delay < 0 ? 0 : delay;
}

Effects take_over_left_rounds(AppState* app, ClockSample sample) {
    const char16_t* dir = app->projects.dir;
    if (dir[0] == 0) return 0;
    take_over_pending_file(&app->pending, dir);
    app->recovered_seconds = recover_round_checkpoint(&app->pending, dir);
    app->pending_tried_tick_ms = sample.tick_ms;
    Effects effects = update_title(app, sample);
    if (app->pending.count > 0) effects |= show_data_notice(app, sample, BRIEF_NOT_SAVED);
    // The recovery is the news worth the notice; the Timer tab and the
    // title show what is still pending.
    if (app->recovered_seconds > 0) effects |= show_data_notice(app, sample, BRIEF_RECOVERED);
    return effects;
}
