// The cadence of the repeating notices and the actions of the popup's
// buttons. A repeating notice shows for the first minute of each cycle,
// counted from its due time, and keeps the taskbar button flashing from its
// first showing until it is cleared.
#include "engine/reminders.h"

#include "engine/round_machine.h"
#include "engine/settings_saving.h"
#include "state/state_queries.h"

// Drives one notice record through arming, showing, hiding and clearing, and returns the work to
// be done as effect bits instead of doing it. Arming stores a due time, update_notice_cadence
// compares the clock with it and flips `shown` at the edges of a cycle, and
// hold_notice_while_quiet then filters the bits of the batch. `shown` and `flashed` remember what
// was asked for, so clearing returns just the undo bits that are needed and a second clearing
// returns 0.
Effects dismiss_notice(AppState* app) {
    Effects effects = 0;
    if (app->notice.shown) effects |= FX_HIDE_NOTICE;
    if (app->notice.flashed) effects |= FX_STOP_FLASH;
    app->notice.shown = 0;
    app->notice.flashed = 0;
    app->notice.kind = NOTICE_NONE;
    return effects;
}

namespace {

bool notice_held(const Notice* notice, NotificationState state) {
    if (state == NOTIFY_QUIET_TIME) return notice->kind != NOTICE_TIMES_UP;
    return state == NOTIFY_BLOCKED;
}

}  // namespace

Effects hold_notice_while_quiet(AppState* app, Effects effects, NotificationState (*state)()) {
    // `shown` fell back to 0 while the notice waited, through a dismissal or the end of its
    // minute, so there is nothing left to show later.
    if (app->notice_waiting && !app->notice.shown) {
        app->notice_waiting = 0;
        effects |= FX_REPAINT;
    }
    if (!(effects & FX_SHOW_NOTICE) && !app->notice_waiting) return effects;
    if (notice_held(&app->notice, state())) {
        // FX_FLASH stays in the batch, so the taskbar button can flash for a held notice. `shown`
        // also stays 1, which keeps the cadence from asking again within the same minute.
        effects &= ~(FX_SHOW_NOTICE | FX_BEEP);
        // Only the batch that begins the wait hides and repaints; later batches find
        // notice_waiting set and add nothing.
        if (!app->notice_waiting) effects |= FX_HIDE_NOTICE | FX_REPAINT;
        app->notice_waiting = 1;
        return effects;
    }
    if (app->notice_waiting) {
        app->notice_waiting = 0;
        // The late showing adds no FX_BEEP; the beep was dropped when the wait began.
        effects |= FX_SHOW_NOTICE | FX_REPAINT;
    }
    return effects;
}

Effects schedule_next_round_reminder(AppState* app, ClockSample sample) {
    Effects effects = dismiss_notice(app);
    if (!app->settings.option_values[OPT_REMIND]) return effects;
    app->notice.kind = NOTICE_NEXT_ROUND;
    app->notice.shown = 0;
    app->notice.flashed = 0;
    app->notice.due_tick_ms = sample.tick_ms + REMINDER_FIRST_DELAY_MS;
    return effects | update_notice_cadence(&app->notice, sample.tick_ms);
}

ReminderPhase reminder_phase(const Notice* notice, int64_t now_ms) {
    int64_t elapsed = now_ms - notice->due_tick_ms;
    // 400 s after the due time gives 400000 % 180000 = 40000, inside the visible minute; 800 s
    // gives 80000 of a 300000 cycle, hidden. The early phase is exactly four cycles long, so the
    // switch falls on a cycle's start.
    if (elapsed < REMINDER_EARLY_PHASE_END_MS) return {elapsed % REMINDER_EARLY_PERIOD_MS, REMINDER_EARLY_PERIOD_MS};
    return {(elapsed - REMINDER_EARLY_PHASE_END_MS) % REMINDER_LATE_PERIOD_MS, REMINDER_LATE_PERIOD_MS};
}

Effects update_notice_cadence(Notice* notice, int64_t now_ms) {
    if (notice->kind != NOTICE_TIMES_UP && notice->kind != NOTICE_NEXT_ROUND) return 0;
    if (now_ms < notice->due_tick_ms) return 0;
    int32_t visible = reminder_phase(notice, now_ms).phase_ms < REMINDER_VISIBLE_MS ? 1 : 0;
    if (visible == notice->shown) return 0;
    notice->shown = visible;
    if (!visible) return FX_HIDE_NOTICE;
    // `flashed` outlives the hiding between cycles, so FX_FLASH is returned once until the notice
    // is cleared.
    if (notice->flashed) return FX_SHOW_NOTICE | FX_BEEP;
    notice->flashed = 1;
    return FX_SHOW_NOTICE | FX_BEEP | FX_FLASH;
}

Effects on_notice_primary(AppState* app, ClockSample sample) {
    if (app->notice.kind == NOTICE_IDLE) {
        if (app->round_state == ROUND_PAUSED) return toggle_round(app, sample);  // also clears the notice
        return dismiss_notice(app);
    }
    if (app->round_state == ROUND_FINISHED || app->notice.kind == NOTICE_NEXT_ROUND) return toggle_round(app, sample);
    return 0;
}

Effects on_notice_secondary(AppState* app, ClockSample sample) {
    // "Stop" leaves the Round finished; the reminder follows when reminders are on.
    if (app->notice.kind == NOTICE_TIMES_UP) return schedule_next_round_reminder(app, sample);
    return dismiss_notice(app);
}

Effects on_reminders_switched(AppState* app, ClockSample sample) {
    if (!app->settings.option_values[OPT_REMIND]) {
        Effects effects = app->notice.kind == NOTICE_NEXT_ROUND ? dismiss_notice(app) : 0;
        return effects | FX_REPAINT;
    }
    // Another pending notice must be left alone here, because arming the reminder would dismiss
    // it.
    if (!round_in_progress(app) && app->notice.kind == NOTICE_NONE)
        return schedule_next_round_reminder(app, sample) | FX_REPAINT;
    return FX_REPAINT;
}

Effects toggle_reminders(AppState* app, ClockSample sample) {
    // The flip comes first because on_reminders_switched reads the stored value to decide between
    // arming and clearing.
    app->settings.option_values[OPT_REMIND] = app->settings.option_values[OPT_REMIND] ? 0 : 1;
    Effects effects = on_reminders_switched(app, sample);
    save_app_settings(app);
    app->brief_notice = BRIEF_REMINDERS;
    app->toggle_notice_until_ms = sample.tick_ms + TOGGLE_NOTICE_MS;
    return effects | FX_TOGGLE_NOTICE;
}
