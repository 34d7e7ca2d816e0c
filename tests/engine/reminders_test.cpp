// The repeating notices, the popup's buttons and texts, and the shortcut
// that turns reminders on and off.
#include "engine/engine_fixture.h"
#include "engine/notice_text.h"
#include "engine/reminders.h"
#include "engine/round_machine.h"
#include "engine/wakeup_schedule.h"

// Feeds chosen clock times, button presses and shell answers to the reminder code, then checks the
// effect bits it returns and the state it leaves. The shared state is the app's one notice: a tick
// shows and hides it by its due time, the buttons clear or replace it, and the shortcut arms or
// drops it. A last filter holds back a notice that may not interrupt, and the wakeup delay tells
// when the app must look again. Most tests are timelines whose steps rely on the state left by the
// step before, so their order matters.
TEST(Reminders, CadenceShowsTheFirstMinuteOfEachCycle) {
    const int64_t due = 1000000;
    // Times count from the due tick. A showing lasts 60 s; cycles last 180 s up to 720 s and 300 s
    // from there, so showings start at 0, 180, 360, 540, 720, 1020 and 1320 s. A zero means no
    // change, whether the popup is up or not: 59999 falls inside a showing, 179999 between two.
    // The last row lies 120 whole long cycles past 720 s, so it starts a showing too.
    struct Step {
        int64_t after_due_ms;
        Effects effects;
    } steps[] = {
        {-1, 0},
        {0, FX_SHOW_NOTICE | FX_BEEP | FX_FLASH},
        {59999, 0},
        {60000, FX_HIDE_NOTICE},
        {179999, 0},
        {180000, FX_SHOW_NOTICE | FX_BEEP},
        {240000, FX_HIDE_NOTICE},
        {360000, FX_SHOW_NOTICE | FX_BEEP},
        {420000, FX_HIDE_NOTICE},
        {540000, FX_SHOW_NOTICE | FX_BEEP},
        {600000, FX_HIDE_NOTICE},
        {719999, 0},
        {720000, FX_SHOW_NOTICE | FX_BEEP},
        {780000, FX_HIDE_NOTICE},
        {900000, 0},  // 180 s cycles would show again here; from 720 s on they last 300 s
        {1019999, 0},
        {1020000, FX_SHOW_NOTICE | FX_BEEP},
        {1080000, FX_HIDE_NOTICE},
        {1320000, FX_SHOW_NOTICE | FX_BEEP},
        {1379999, 0},
        {1380000, FX_HIDE_NOTICE},
        {36000000 + 720000, FX_SHOW_NOTICE | FX_BEEP},
    };
    for (int kind : {NOTICE_TIMES_UP, NOTICE_NEXT_ROUND}) {
        // One notice goes through all the steps, since an effect is returned only when the shown
        // state changes. Each kind gets a fresh one because the taskbar flash comes only with a
        // notice's first showing.
        Notice notice = {kind, 0, 0, due};
        for (const Step& step : steps) {
            EXPECT_EQ(update_notice_cadence(&notice, due + step.after_due_ms), step.effects)
                << "kind " << kind << " at " << step.after_due_ms;
        }
        EXPECT_EQ(notice.flashed, 1);
    }
    // The idle notice has no cadence.
    Notice idle = {NOTICE_IDLE, 1, 0, due};
    // A cadence would hide the popup at 60 s, as in the steps above; the idle notice stays up
    // until it is answered.
    EXPECT_EQ(update_notice_cadence(&idle, due + 60000), 0u);
    EXPECT_EQ(idle.shown, 1);
    // The phase is the time since the current cycle began. At 900 s that is 900 - 720 = 180 s into
    // a 300 s cycle; at 700 s it is 700 - 3 * 180 = 160 s into a 180 s cycle.
    EXPECT_EQ(reminder_phase(&idle, due + 900000).phase_ms, 180000);
    EXPECT_EQ(reminder_phase(&idle, due + 900000).period_ms, 300000);
    EXPECT_EQ(reminder_phase(&idle, due + 700000).phase_ms, 160000);
    EXPECT_EQ(reminder_phase(&idle, due + 700000).period_ms, 180000);
}

// Follows one Round from its end through both presses of the second button, which means Stop on
// the first notice and "Not now" on the one that replaces it.
TEST_F(EngineTest, StopTurnsTimesUpIntoTheNextRoundReminder) {
    app->round_length_ms = 60000;
    toggle_round(app, at_ms(0));
    const int64_t T = 60000;
    EXPECT_EQ(on_tick(app, at_ms(T)) & (FX_SHOW_NOTICE | FX_BEEP | FX_FLASH), FX_SHOW_NOTICE | FX_BEEP | FX_FLASH);
    // Stop arms the new reminder two minutes after the press, not after the Round's end: T + 10000
    // + 120000 = T + 130000, the first showing below.
    EXPECT_EQ(on_notice_secondary(app, at_ms(T + 10000)), FX_HIDE_NOTICE | FX_STOP_FLASH);
    EXPECT_EQ(app->round_state, ROUND_FINISHED);
    EXPECT_EQ(app->notice.kind, NOTICE_NEXT_ROUND);
    // The replacement is a new notice, so its first showing flashes again. It hides 60 s later and
    // returns without a flash after 180 s, at T + 310000.
    struct Step {
        int64_t at_ms;
        Effects notice_effects;
    } steps[] = {
        {T + 129999, 0},
        {T + 130000, FX_SHOW_NOTICE | FX_BEEP | FX_FLASH},
        {T + 190000, FX_HIDE_NOTICE},
        {T + 310000, FX_SHOW_NOTICE | FX_BEEP},
    };
    // A tick may return other effects as well; the mask keeps the comparison to those that concern
    // the popup, the sound and the flash.
    const Effects NOTICE_BITS = FX_SHOW_NOTICE | FX_HIDE_NOTICE | FX_BEEP | FX_FLASH | FX_STOP_FLASH;
    for (const Step& step : steps) {
        EXPECT_EQ(on_tick(app, at_ms(step.at_ms)) & NOTICE_BITS, step.notice_effects) << step.at_ms;
    }
    // "Not now" ends the reminders until the next one is armed.
    EXPECT_EQ(on_notice_secondary(app, at_ms(T + 320000)), FX_HIDE_NOTICE | FX_STOP_FLASH);
    EXPECT_EQ(app->notice.kind, NOTICE_NONE);
    // A delay of -1 means that no wakeup is needed, so a cleared notice must leave no timer
    // behind.
    EXPECT_EQ(next_wakeup_delay(app, at_ms(T + 320000)), -1);
    EXPECT_EQ(on_tick(app, at_ms(T + 3600000)) & NOTICE_BITS, 0u);
}

// The same press as Stop above, but with the option off no next reminder may take the place of the
// cleared notice.
TEST_F(EngineTest, StopWithRemindersOffOnlyClears) {
    set_option(OPT_REMIND, 0);
    app->round_length_ms = 60000;
    toggle_round(app, at_ms(0));
    on_tick(app, at_ms(60000));
    EXPECT_EQ(on_notice_secondary(app, at_ms(70000)), FX_HIDE_NOTICE | FX_STOP_FLASH);
    EXPECT_EQ(app->notice.kind, NOTICE_NONE);
    EXPECT_EQ(next_wakeup_delay(app, at_ms(70000)), -1);
}

// A press can arrive after its notice has gone. What it does then depends on the Round: a finished
// one is followed by a new one, while an idle or paused one stays as it is. A paused Round resumes
// only through the idle notice.
TEST_F(EngineTest, PrimaryButtonActsOnItsNoticeOrNotAtAll) {
    struct Case {
        const char* name;
        int32_t round_state;
        int32_t notice_kind;
        int32_t state_after;
        bool changes;
    } cases[] = {
        {"Continue after idle resumes", ROUND_PAUSED, NOTICE_IDLE, ROUND_RUNNING, true},
        {"Continue after idle with no paused Round only clears", ROUND_IDLE, NOTICE_IDLE, ROUND_IDLE, true},
        {"Continue after time's up starts a Round", ROUND_FINISHED, NOTICE_TIMES_UP, ROUND_RUNNING, true},
        {"Start at the reminder starts a Round", ROUND_IDLE, NOTICE_NEXT_ROUND, ROUND_RUNNING, true},
        {"queued press with no notice, finished Round: starts", ROUND_FINISHED, NOTICE_NONE, ROUND_RUNNING, true},
        {"queued press with no notice, idle: nothing", ROUND_IDLE, NOTICE_NONE, ROUND_IDLE, false},
        {"queued press with no notice, paused: nothing", ROUND_PAUSED, NOTICE_NONE, ROUND_PAUSED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->round_state = c.round_state;
        // A paused Round needs some counted time to resume from; the other states start with none.
        app->counted_ms = c.round_state == ROUND_PAUSED ? 5000 : 0;
        app->notice = {c.notice_kind, c.notice_kind != NOTICE_NONE, 0, BASE_TICK_MS};
        Effects effects = on_notice_primary(app, at_ms(1000));
        EXPECT_EQ(app->round_state, c.state_after);
        // Whatever the press did, no notice may remain, or its reminders would go on beside the
        // new state.
        EXPECT_EQ(app->notice.kind, NOTICE_NONE);
        if (c.changes) {
            EXPECT_NE(effects, 0u);
        } else {
            EXPECT_EQ(effects, 0u);
        }
    }
    // "Keep paused" leaves the Round paused.
    app->round_state = ROUND_PAUSED;
    app->notice = {NOTICE_IDLE, 1, 0, 0};
    // Unlike the answers to the other two notices, this one returns no FX_STOP_FLASH.
    EXPECT_EQ(on_notice_secondary(app, at_ms(2000)), FX_HIDE_NOTICE);
    EXPECT_EQ(app->round_state, ROUND_PAUSED);
}

TEST_F(EngineTest, NoticeTexts) {
    add_project(2, u"Writing");
    add_project(3, u"Gone", 1);
    // An idle override above zero replaces the option's minutes. Under 60 s the text gives
    // seconds. Above that, idle time is cut to whole minutes, so 90000 ms reads 1 min, while a
    // Round's time is rounded, so 89 s reads 1 min and 90 s reads 2 min. Project id 0 and the
    // unknown id 8 both read "No project", and a kind without a text of its own gets the text for
    // time's up.
    struct Case {
        int32_t kind;
        int64_t idle_override_ms;
        int32_t idle_minutes;
        int32_t last_seconds, last_project;
        const char16_t *title, *body, *button1, *button2;
    } cases[] = {
        {NOTICE_IDLE, 45000, 5, 0, 0, u"Still there?",
         u"No input for 45 sec: the Round is paused and the idle time isn't counted.", u"Continue", u"Keep paused"},
        {NOTICE_IDLE, 0, 5, 0, 0, u"Still there?",
         u"No input for 5 min: the Round is paused and the idle time isn't counted.", u"Continue", u"Keep paused"},
        {NOTICE_IDLE, 90000, 5, 0, 0, u"Still there?",
         u"No input for 1 min: the Round is paused and the idle time isn't counted.", u"Continue", u"Keep paused"},
        {NOTICE_NEXT_ROUND, 0, 5, 0, 0, u"Start the next Round?", u"No Round is running: no time is counted.", u"Start",
         u"Not now"},
        {NOTICE_TIMES_UP, 0, 5, 89, 2, u"Time's up!", u"1 min on Writing. Take a short break.", u"Continue", u"Stop"},
        {NOTICE_TIMES_UP, 0, 5, 90, 2, u"Time's up!", u"2 min on Writing. Take a short break.", u"Continue", u"Stop"},
        {NOTICE_TIMES_UP, 0, 5, 59, 0, u"Time's up!", u"59 sec on No project. Take a short break.", u"Continue",
         u"Stop"},
        {NOTICE_TIMES_UP, 0, 5, 7200, 3, u"Time's up!", u"120 min on Gone. Take a short break.", u"Continue", u"Stop"},
        {NOTICE_NONE, 0, 5, 60, 8, u"Time's up!", u"1 min on No project. Take a short break.", u"Continue", u"Stop"},
    };
    for (const Case& c : cases) {
        app->notice.kind = c.kind;
        app->idle_override_ms = c.idle_override_ms;
        set_option(OPT_IDLE_MINUTES, c.idle_minutes);
        app->last_round.seconds = c.last_seconds;
        app->last_round.project_id = c.last_project;
        app->current_project_id = 2;  // the selection since does not matter
        PopupText text;
        compose_notice(app, &text);
        EXPECT_EQ(text16(text.title), text16(c.title));
        EXPECT_EQ(text16(text.body), text16(c.body));
        EXPECT_EQ(text16(text.button1), text16(c.button1));
        EXPECT_EQ(text16(text.button2), text16(c.button2));
    }
    // The longest project name still fits the body.
    add_project(4, u"A name of exactly forty units, abcdefghi");
    app->notice.kind = NOTICE_TIMES_UP;
    // 1800 s gives the 30 min in the text. The sentence after the name must come out whole, which
    // shows that nothing was cut off.
    app->last_round = {0, 0, 1800, 4};
    PopupText text;
    compose_notice(app, &text);
    EXPECT_EQ(text16(text.body), u"30 min on A name of exactly forty units, abcdefghi. Take a short break.");
}

TEST_F(EngineTest, ShortcutTogglesRemindersWithAShortConfirmation) {
    use_data_folder();
    const Effects NOTICE_BITS = FX_SHOW_NOTICE | FX_HIDE_NOTICE | FX_STOP_FLASH | FX_TOGGLE_NOTICE | FX_REFRESH_NOTICE;
    // Armed at 0, the reminder is due at 120000; the tick at that time puts it on screen, so the
    // shortcut meets a shown notice.
    schedule_next_round_reminder(app, at_ms(0));
    on_tick(app, at_ms(120000));
    ASSERT_EQ(app->notice.shown, 1);

    // Off during a shown reminder: the reminder goes, "Reminders off" shows.
    Effects effects = toggle_reminders(app, at_ms(130000));
    EXPECT_EQ(effects & NOTICE_BITS, FX_HIDE_NOTICE | FX_STOP_FLASH | FX_TOGGLE_NOTICE);
    EXPECT_EQ(effects & FX_REPAINT, FX_REPAINT);
    EXPECT_EQ(app->settings.option_values[OPT_REMIND], 0);
    EXPECT_EQ(app->notice.kind, NOTICE_NONE);
    PopupText text;
    compose_toggle_notice(app, &text);
    EXPECT_EQ(text16(text.title), u"Reminders off");
    EXPECT_EQ(text16(text.body), u"You won't be reminded to start a Round.");
    EXPECT_EQ(text16(text.button1), u"");
    EXPECT_EQ(text16(text.button2), u"");
    Settings saved;
    // Nothing here saves the settings, so finding the new value in the file proves that the
    // shortcut itself wrote it.
    load_settings(&saved, app->projects.dir);
    EXPECT_EQ(saved.option_values[OPT_REMIND], 0);

    // The confirmation gives way after 2.5 s; then nothing is pending.
    EXPECT_EQ(next_wakeup_delay(app, at_ms(130000)), 2500);
    EXPECT_EQ(on_tick(app, at_ms(132499)) & NOTICE_BITS, 0u);
    // The end time is 130000 + 2500 = 132500 and is itself past the confirmation: one millisecond
    // earlier nothing happens. The refresh is returned once, and the end time goes back to 0,
    // which stands for no confirmation.
    EXPECT_EQ(on_tick(app, at_ms(132500)) & NOTICE_BITS, FX_REFRESH_NOTICE);
    EXPECT_EQ(app->toggle_notice_until_ms, 0);
    EXPECT_EQ(next_wakeup_delay(app, at_ms(132500)), -1);

    // On again: "Reminders on", and a new reminder due two minutes later.
    effects = toggle_reminders(app, at_ms(200000));
    EXPECT_EQ(effects & NOTICE_BITS, FX_TOGGLE_NOTICE);
    compose_toggle_notice(app, &text);
    EXPECT_EQ(text16(text.title), u"Reminders on");
    EXPECT_EQ(text16(text.body), u"You'll be reminded to start a Round.");
    EXPECT_EQ(app->notice.kind, NOTICE_NEXT_ROUND);
    // Counted from this press: 200000 + 120000 = 320000. The reminder dropped at 130000 is not
    // taken up again.
    EXPECT_EQ(app->notice.due_tick_ms, BASE_TICK_MS + 320000);
    // Two times are pending, and the nearer one wins: the confirmation ends in 2500 ms, the
    // reminder is due in 120000. Once the confirmation is over, 320000 - 202500 = 117500 remains.
    EXPECT_EQ(next_wakeup_delay(app, at_ms(200000)), 2500);
    EXPECT_EQ(on_tick(app, at_ms(202500)) & NOTICE_BITS, FX_REFRESH_NOTICE);
    EXPECT_EQ(next_wakeup_delay(app, at_ms(202500)), 117500);
    load_settings(&saved, app->projects.dir);
    EXPECT_EQ(saved.option_values[OPT_REMIND], 1);
}

TEST_F(EngineTest, SwitchingRemindersOnArmsOnlyWhenNothingRunsOrIsPending) {
    struct Case {
        const char* name;
        int32_t round_state;
        int32_t notice_kind;
        int32_t notice_after;
    } cases[] = {
        {"idle", ROUND_IDLE, NOTICE_NONE, NOTICE_NEXT_ROUND},
        {"finished after Stop with reminders off", ROUND_FINISHED, NOTICE_NONE, NOTICE_NEXT_ROUND},
        {"finished with time's up pending", ROUND_FINISHED, NOTICE_TIMES_UP, NOTICE_TIMES_UP},
        {"running", ROUND_RUNNING, NOTICE_NONE, NOTICE_NONE},
        {"paused by idle", ROUND_PAUSED, NOTICE_IDLE, NOTICE_IDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from off, so that the first toggle below switches on and the second switches off.
        set_option(OPT_REMIND, 0);
        app->round_state = c.round_state;
        app->notice = {c.notice_kind, 0, 0, 0};
        toggle_reminders(app, at_ms(0));
        EXPECT_EQ(app->notice.kind, c.notice_after);
        // Switching off again clears only a pending reminder.
        toggle_reminders(app, at_ms(1000));
        // A notice about time's up or idle time belongs to the Round, not to the reminders option,
        // so it outlives the switch.
        EXPECT_EQ(app->notice.kind, c.notice_after == NOTICE_NEXT_ROUND ? NOTICE_NONE : c.notice_after);
    }
}

namespace {

// The function below takes no arguments, so the answer it gives and the count of its calls are
// kept out here; each test sets the answer before use.
NotificationState quiet_answer = NOTIFY_FREELY;
int32_t quiet_questions = 0;
NotificationState ask_quiet() {
    quiet_questions++;
    return quiet_answer;
}

}  // namespace

// Asking the shell is limited to batches that show a notice or find one waiting; the count of
// questions checks this.
TEST_F(EngineTest, NoticesWaitWhileTheUserMayNotBeInterrupted) {
    // One notice through quiet hours, batch by batch: what the applier is
    // given, whether the shell is quiet, and what it then carries out.
    struct Step {
        // Holding takes out the show and the beep, lets the flash through, and adds a hide in case
        // an earlier showing is still up. When the quiet ends, the popup comes without its missed
        // beep. A hide ends the waiting without a question, since there is nothing left to show.
        const char* what;
        int32_t shown;  // notice.shown when the batch comes
        Effects given;
        NotificationState quiet;
        Effects carried_out;
        int32_t waiting;
        int32_t questions;  // asked of the shell in this batch
    } steps[] = {
        {"nothing to show, not asked", 0, FX_REPAINT, NOTIFY_BLOCKED, FX_REPAINT, 0, 0},
        {"due while quiet: held, no beep", 1, FX_SHOW_NOTICE | FX_BEEP | FX_FLASH, NOTIFY_BLOCKED,
         FX_FLASH | FX_HIDE_NOTICE | FX_REPAINT, 1, 1},
        {"a tick while still quiet", 1, 0, NOTIFY_BLOCKED, 0, 1, 1},
        {"quiet ends: shown", 1, 0, NOTIFY_FREELY, FX_SHOW_NOTICE | FX_REPAINT, 0, 1},
        {"next showing, not quiet", 1, FX_SHOW_NOTICE | FX_BEEP, NOTIFY_FREELY, FX_SHOW_NOTICE | FX_BEEP, 0, 1},
        {"held again", 1, FX_SHOW_NOTICE | FX_BEEP, NOTIFY_BLOCKED, FX_HIDE_NOTICE | FX_REPAINT, 1, 1},
        {"its minute ends while held", 0, FX_HIDE_NOTICE, NOTIFY_BLOCKED, FX_HIDE_NOTICE | FX_REPAINT, 0, 0},
    };
    app->notice.kind = NOTICE_TIMES_UP;
    for (const Step& step : steps) {
        // No tick runs here, so the test sets this itself. The waiting flag is left alone, because
        // each step must start with what the one before it left.
        app->notice.shown = step.shown;
        quiet_answer = step.quiet;
        quiet_questions = 0;
        EXPECT_EQ(hold_notice_while_quiet(app, step.given, ask_quiet), step.carried_out) << step.what;
        EXPECT_EQ(app->notice_waiting, step.waiting) << step.what;
        EXPECT_EQ(quiet_questions, step.questions) << step.what;
    }
}

TEST_F(EngineTest, OnlyTheNoticeTheUserAskedForPassesTheQuietTime) {
    // The quiet time after a new sign-in holds what the app raises on its
    // own; "Time's up!" ends the Round the user started. A full-screen
    // program or a presentation holds every notice.
    struct Case {
        NoticeKind kind;
        NotificationState state;
        bool held;
    } cases[] = {
        {NOTICE_TIMES_UP, NOTIFY_QUIET_TIME, false}, {NOTICE_NEXT_ROUND, NOTIFY_QUIET_TIME, true},
        {NOTICE_IDLE, NOTIFY_QUIET_TIME, true},      {NOTICE_TIMES_UP, NOTIFY_BLOCKED, true},
        {NOTICE_NEXT_ROUND, NOTIFY_BLOCKED, true},   {NOTICE_TIMES_UP, NOTIFY_FREELY, false},
    };
    for (const Case& c : cases) {
        app->notice = {c.kind, 1, 0, 0};
        // A flag left by the case before would make this one start as a notice already waiting.
        app->notice_waiting = 0;
        quiet_answer = c.state;
        Effects carried_out = hold_notice_while_quiet(app, FX_SHOW_NOTICE | FX_BEEP, ask_quiet);
        // The show bit alone tells whether the notice was held; the other bits are checked in the
        // test above.
        EXPECT_EQ((carried_out & FX_SHOW_NOTICE) == 0, c.held) << c.kind << " in state " << c.state;
        EXPECT_EQ(app->notice_waiting, c.held ? 1 : 0) << c.kind << " in state " << c.state;
    }
}

TEST_F(EngineTest, AWaitingNoticeWakesTheAppToAskAgain) {
    // The idle notice of a paused Round has no cadence: nothing else would
    // wake the minimized app to show it.
    app->notice.kind = NOTICE_IDLE;
    app->notice.shown = 1;
    app->window_visible = 0;
    EXPECT_EQ(next_wakeup_delay(app, at_ms(1000)), -1);
    app->notice_waiting = 1;
    // The quiet state is only learned by asking, so a held notice needs a repeated wakeup where
    // the same state without one gave -1.
    EXPECT_EQ(next_wakeup_delay(app, at_ms(1000)), NOTICE_WAIT_RECHECK_MS);
}
