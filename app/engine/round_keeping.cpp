// Keeping every Round; see round_keeping.h.
#include "engine/round_keeping.h"

#include "data/leftovers.h"
#include "data/round_checkpoint.h"
#include "data/rounds_summary.h"
#include "engine/round_view.h"
#include "engine/settings_saving.h"
#include "engine/stats_refresh.h"
#include "state/state_queries.h"
#include "text/wide_text.h"

Effects show_data_notice(AppState* app, ClockSample sample, int32_t kind) {
    // Another data notice is showing: this one follows it, so each is read.
    if (app->toggle_notice_until_ms != 0 && app->brief_notice != kind && app->brief_notice != BRIEF_REMINDERS) {
        app->data_notices_waiting |= 1u << kind;
        return 0;
    }
    app->brief_notice = kind;
    app->toggle_notice_until_ms = sample.tick_ms + DATA_NOTICE_MS;
    return FX_TOGGLE_NOTICE;
}

Effects show_next_data_notice(AppState* app, ClockSample sample) {
    while (app->data_notices_waiting != 0) {
        int32_t kind = __builtin_ctz(app->data_notices_waiting);
        app->data_notices_waiting &= app->data_notices_waiting - 1;
        // What changed since it was queued makes these two untrue.
        if (kind == BRIEF_NOT_SAVED && app->pending.count == 0) continue;
        if (kind == BRIEF_SAVED && app->pending.count > 0) continue;
        app->toggle_notice_until_ms = 0;
        return show_data_notice(app, sample, kind);
    }
    return 0;
}

// Queues a notice for each thing a take-over did, and keeps what their
// texts name.
static Effects tell_leftover_news(AppState* app, ClockSample sample, const LeftoverNews* news) {
    LeftoverNews* told = &app->leftover_news;
    Effects effects = 0;
    if (news->set_aside_to[0] != 0) {
        text_copy(told->set_aside_from, LEFTOVER_NAME_CAPACITY, news->set_aside_from);
        text_copy(told->set_aside_to, LEFTOVER_NAME_CAPACITY, news->set_aside_to);
        effects |= show_data_notice(app, sample, BRIEF_SET_ASIDE);
    }
    if (news->held_name[0] != 0) {
        text_copy(told->held_name, LEFTOVER_NAME_CAPACITY, news->held_name);
        effects |= show_data_notice(app, sample, BRIEF_LEFT_KEPT);
    }
    if (news->recovered_seconds > 0) {
        told->recovered_seconds = news->recovered_seconds;
        effects |= show_data_notice(app, sample, BRIEF_RECOVERED);
    }
    if (news->rounds_taken_over > 0) {
        told->rounds_taken_over = news->rounds_taken_over;
        effects |= show_data_notice(app, sample, BRIEF_TAKEN_OVER);
    }
    return effects;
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
    // Never over a checkpoint an earlier run left that waits to be taken over.
    int32_t slot = app->has_checkpoint ? app->checkpoint_slot : free_checkpoint_slot(&app->leftovers);
    if (slot < 0) return;
    RoundCheckpoint checkpoint{app->round_start_wall, sample.wall, (int32_t)(counted_now_ms(app, sample) / 1000),
                               app->current_project_id, (int32_t)(app->round_length_ms / 1000)};
    // A failed checkpoint keeps the last one; the next chance writes it.
    if (save_round_checkpoint(app->projects.dir, slot, &checkpoint)) {
        app->has_checkpoint = 1;
        app->checkpoint_slot = slot;
        app->checkpoint_tick_ms = sample.tick_ms;
    }
}

// Removes the checkpoint of the Round that ended, once its row is safe.
static void drop_checkpoint(AppState* app) {
    if (app->has_checkpoint && remove_round_checkpoint(app->projects.dir, app->checkpoint_slot))
        app->has_checkpoint = 0;
}

Effects keep_ended_round(AppState* app, ClockSample sample, bool flag, const RoundRecord* record) {
    if (!flag) {
        drop_checkpoint(app);
        return 0;
    }
    int32_t count_before = app->pending.count;
    note_own_append(&app->rounds_summary);
    LogOutcome outcome = log_round_record(&app->pending, app->projects.dir, record);
    app->pending_tried_tick_ms = sample.tick_ms;
    // While the row is only in memory, or nowhere, the checkpoint stays: a
    // crash or the next start then still recovers the Round up to it.
    if (outcome == LOG_SAVED || outcome == LOG_PENDING) drop_checkpoint(app);
    refresh_stats(app, sample, STATS_KEEP_VIEW);
    if (app->pending.count == count_before && count_before == 0) return 0;
    return pending_changed(app, sample, count_before);
}

static Effects retry(AppState* app, ClockSample sample) {
    int32_t count_before = app->pending.count;
    app->pending_tried_tick_ms = sample.tick_ms;
    if (app->settings_unsaved) save_app_settings(app);
    LeftoverNews news{};
    bool waited = leftovers_wait(&app->leftovers);
    note_own_append(&app->rounds_summary);
    retry_leftovers(&app->leftovers, &app->pending, app->projects.dir, &news);
    bool changed = retry_pending_rounds(&app->pending, app->projects.dir, nullptr);
    changed |= waited && !leftovers_wait(&app->leftovers);
    Effects effects = tell_leftover_news(app, sample, &news);
    if (!changed && effects == 0) return 0;
    return effects | pending_changed(app, sample, count_before);
}

int64_t pending_retry_period_ms(const AppState* app) {
    return app->retry_override_ms > 0 ? app->retry_override_ms : PENDING_RETRY_MS;
}

int64_t checkpoint_period_ms(const AppState* app) {
    return app->checkpoint_override_ms > 0 ? app->checkpoint_override_ms : CHECKPOINT_PERIOD_MS;
}

// The running Round's checkpoint is a period old, or would be by the next
// wake-up of the shown window, which comes on the Round's next second: taken
// then, it never needs a wake-up of its own while the window is shown.
static bool checkpoint_due(const AppState* app, ClockSample sample) {
    if (app->round_state != ROUND_RUNNING) return false;
    int64_t age = sample.tick_ms - app->checkpoint_tick_ms;
    int64_t period = checkpoint_period_ms(app);
    if (age >= period) return true;
    return app->window_visible && age + (1000 - counted_now_ms(app, sample) % 1000) > period;
}

Effects on_keeping_wakeup(AppState* app, ClockSample sample) {
    if (checkpoint_due(app, sample)) checkpoint_round(app, sample);
    bool waiting = app->pending.count > 0 || app->settings_unsaved || leftovers_wait(&app->leftovers);
    if (!waiting || sample.tick_ms - app->pending_tried_tick_ms < pending_retry_period_ms(app)) return 0;
    return retry(app, sample);
}

Effects retry_pending_now(AppState* app, ClockSample sample) {
    if (app->pending.count == 0 && !app->pending.file_left && !app->settings_unsaved &&
        !leftovers_wait(&app->leftovers))
        return 0;
    return retry(app, sample);
}

int64_t checkpoint_due_delay(const AppState* app, ClockSample sample) {
    if (app->round_state != ROUND_RUNNING) return -1;
    int64_t delay = app->checkpoint_tick_ms + checkpoint_period_ms(app) - sample.tick_ms;
    return delay > 0 ? delay : -1;
}

int64_t pending_retry_delay(const AppState* app, ClockSample sample) {
    if (app->pending.count == 0 && !leftovers_wait(&app->leftovers)) return -1;
    int64_t delay = app->pending_tried_tick_ms + pending_retry_period_ms(app) - sample.tick_ms;
    return delay < 0 ? 0 : delay;
}

Effects take_over_left_rounds(AppState* app, ClockSample sample) {
    const char16_t* dir = app->projects.dir;
    if (dir[0] == 0) return 0;
    LeftoverNews news{};
    note_own_append(&app->rounds_summary);
    take_over_leftovers(&app->leftovers, &app->pending, dir, &news);
    app->pending_tried_tick_ms = sample.tick_ms;
    Effects effects = update_title(app, sample) | tell_leftover_news(app, sample, &news);
    if (app->pending.count > 0) effects |= show_data_notice(app, sample, BRIEF_NOT_SAVED);
    return effects;
}
