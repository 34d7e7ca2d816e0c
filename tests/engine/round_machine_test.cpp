// The Round's states driven by scripted sessions: each step is one handler
// call at a moment of the synthetic clock, with the state, counted time and
// effects it must leave, and the session ends with the exact rounds.csv.
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/round_machine.h"

namespace {

// The handler calls a script can make; run() turns each into its call. Keep the two in step: the
// default of the switch there takes DISPLAY_ON, and would silently take a new value that has no
// case of its own.
enum Action {
    TOGGLE,
    FINISH,
    TICK,
    QUIT,
    LOCK,
    UNLOCK,
    SUSPEND,
    RESUME,
    DISPLAY_OFF,
    DISPLAY_ON
};

// One handler call and what must hold right after it. A want or deny of 0 checks nothing, a deny
// of ALL demands no effects, and want FX_DESTROY with deny ~FX_DESTROY demands exactly that bit.
// The last input lies at at_ms - idle_ms.
struct Step {
    int64_t at_ms;
    int action;
    int64_t idle_ms;
    int state;           // RoundState after the step
    int64_t counted_ms;  // counted_now_ms after the step
    Effects want;        // bits that must be set
    Effects deny;        // bits that must be clear
};

// A session run on a fresh app and an empty data folder. csv is the full expected file, without a
// header line since none was put there, and an empty csv also matches a file that was never
// created.
struct Scenario {
    const char* name;
    int64_t length_ms;
    int32_t idle_option;  // "Pause when idle"; the threshold is 5 minutes
    std::vector<Step> steps;
    const char* csv;
};

const Effects ALL = ~(Effects)0;
// A start and a finish change the title; a pause or resume may keep it,
// since the planned end and the end if resumed now can agree.
const Effects VIEW = FX_TITLE | FX_PROGRESS | FX_REPAINT;
// Example: paused at 600000 with 20 minutes left, the end if resumed now is 10:10 + 20 minutes =
// 10:30, the same as planned, so the title may stay as it is.
const Effects MOVED = FX_PROGRESS | FX_REPAINT;

Effects run(AppState* app, const Step& step) {
    ClockSample s = at_ms(step.at_ms, step.idle_ms);
    switch (step.action) {
    case TOGGLE: return toggle_round(app, s);
    case FINISH: return finish_round(app, s);
    case TICK: return on_tick(app, s);
    case QUIT: return quit_and_save(app, s);
    case LOCK: return on_system_event(app, s, SYS_LOCK);
    case UNLOCK: return on_system_event(app, s, SYS_UNLOCK);
    case SUSPEND: return on_system_event(app, s, SYS_SUSPEND);
    case RESUME: return on_system_event(app, s, SYS_RESUME);
    case DISPLAY_OFF: return on_system_event(app, s, SYS_DISPLAY_OFF);
    default: return on_system_event(app, s, SYS_DISPLAY_ON);
    }
}

}  // namespace

// Plays each script from an idle Round and checks the log after its last step. A script may stop
// with the Round still running or paused; then nothing may have been logged.
TEST_F(EngineTest, RoundSessionsChangeStateCountAndLogAsScripted) {
    // Counting adds up the running stretches and drops part seconds. In the first script 600 s
    // before the pause and 300.5 s after it make 900.5, logged as 900, with the end at 10:25:00.
    // In the late tick script 1200 s are left at the resume at 1200000, so the true end is
    // 2400000, 10:40:00, and the 40 s until the tick are not logged. With the idle rule on, 300000
    // ms without input at 420000 puts the last input at 120000: the Round pauses and the count
    // goes back to 120 s.
    const Scenario scenarios[] = {
        {"start, pause, resume, finish early",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, VIEW, 0},
          {600000, TICK, 0, ROUND_RUNNING, 600000, FX_REPAINT_TICK | FX_PROGRESS, FX_TITLE | FX_REPAINT},
          {600000, TOGGLE, 0, ROUND_PAUSED, 600000, MOVED, 0},
          {1200000, TICK, 0, ROUND_PAUSED, 600000, FX_REPAINT_TICK | FX_TITLE, FX_REPAINT},
          {1200000, TOGGLE, 0, ROUND_RUNNING, 600000, MOVED, 0},
          {1500500, FINISH, 0, ROUND_IDLE, 0, VIEW, 0}},
         "2024-05-01T10:00:00,2024-05-01T10:25:00,900,0\n"},
        {"finished within its first second leaves no trace",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0}, {900, FINISH, 0, ROUND_IDLE, 0, FX_REPAINT, 0}},
         ""},
        {"finished while paused ends at the moment of finishing",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {300999, TOGGLE, 0, ROUND_PAUSED, 300999, 0, 0},
          {900000, FINISH, 0, ROUND_IDLE, 0, 0, 0}},
         "2024-05-01T10:00:00,2024-05-01T10:15:00,300,0\n"},
        {"finish does nothing when idle or finished",
         60000,
         0,
         {{0, FINISH, 0, ROUND_IDLE, 0, 0, ALL},
          {0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {60000, TICK, 0, ROUND_FINISHED, 60000, 0, 0},
          {61000, FINISH, 0, ROUND_FINISHED, 60000, 0, ALL}},
         "2024-05-01T10:00:00,2024-05-01T10:01:00,60,0\n"},
        {"a late tick logs the true end and the full length",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {600000, TOGGLE, 0, ROUND_PAUSED, 600000, 0, 0},
          {1200000, TOGGLE, 0, ROUND_RUNNING, 600000, 0, 0},
          {2399999, TICK, 0, ROUND_RUNNING, 1799999, 0, FX_BEEP},
          {2440000, TICK, 0, ROUND_FINISHED, 1800000, FX_SHOW_NOTICE | FX_BEEP | FX_FLASH | FX_REPAINT | FX_PROGRESS,
           0}},
         "2024-05-01T10:00:00,2024-05-01T10:40:00,1800,0\n"},
        {"a new Round after time's up starts from zero and clears the notice",
         60000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {60000, TICK, 0, ROUND_FINISHED, 60000, 0, 0},
          {70000, TOGGLE, 0, ROUND_RUNNING, 0, FX_HIDE_NOTICE | FX_STOP_FLASH | VIEW, 0},
          {75000, FINISH, 0, ROUND_IDLE, 0, 0, 0}},
         "2024-05-01T10:00:00,2024-05-01T10:01:00,60,0\n"
         "2024-05-01T10:01:10,2024-05-01T10:01:15,5,0\n"},
        {"quit while running logs the counted seconds",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0}, {65500, QUIT, 0, ROUND_IDLE, 0, FX_DESTROY, ~FX_DESTROY}},
         "2024-05-01T10:00:00,2024-05-01T10:01:05,65,0\n"},
        {"quit while paused logs the counted seconds at the quit",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {65500, TOGGLE, 0, ROUND_PAUSED, 65500, 0, 0},
          {500000, QUIT, 0, ROUND_IDLE, 0, FX_DESTROY, 0}},
         "2024-05-01T10:00:00,2024-05-01T10:08:20,65,0\n"},
        {"quit after the length but before its tick logs the full Round",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0}, {1805000, QUIT, 0, ROUND_FINISHED, 1800000, FX_DESTROY, ~FX_DESTROY}},
         "2024-05-01T10:00:00,2024-05-01T10:30:00,1800,0\n"},
        {"quit when finished logs nothing more",
         60000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {60000, TICK, 0, ROUND_FINISHED, 60000, 0, 0},
          {90000, QUIT, 0, ROUND_FINISHED, 60000, FX_DESTROY, ~FX_DESTROY}},
         "2024-05-01T10:00:00,2024-05-01T10:01:00,60,0\n"},
        {"idle pause stops counting at the last input",
         1800000,
         1,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {419999, TICK, 299999, ROUND_RUNNING, 419999, 0, FX_SHOW_NOTICE},
          {420000, TICK, 300000, ROUND_PAUSED, 120000, FX_SHOW_NOTICE | FX_TITLE, FX_BEEP | FX_FLASH},
          {900000, FINISH, 0, ROUND_IDLE, 0, 0, 0}},
         "2024-05-01T10:00:00,2024-05-01T10:15:00,120,0\n"},
        {"idle is measured against the stretch, not against input before it",
         1800000,
         1,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {60000, TOGGLE, 0, ROUND_PAUSED, 60000, 0, 0},
          // resumed by a posted command while the user is away
          {1000000, TOGGLE, 940000, ROUND_RUNNING, 60000, 0, 0},
          {1000100, TICK, 940100, ROUND_RUNNING, 60100, 0, FX_SHOW_NOTICE},
          {1300000, TICK, 1240000, ROUND_PAUSED, 60000, FX_SHOW_NOTICE, 0},
          {1400000, QUIT, 0, ROUND_IDLE, 0, FX_DESTROY, 0}},
         "2024-05-01T10:00:00,2024-05-01T10:23:20,60,0\n"},
        {"idle rule off: no pause however long the idle time",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0}, {1000000, TICK, 1000000, ROUND_RUNNING, 1000000, 0, FX_SHOW_NOTICE}},
         ""},
        {"suspend just past the length finishes and logs instead of pausing",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {1800200, SUSPEND, 0, ROUND_FINISHED, 1800000, FX_SHOW_NOTICE | FX_BEEP, 0},
          {1900000, RESUME, 0, ROUND_FINISHED, 1800000, 0, ALL}},
         "2024-05-01T10:00:00,2024-05-01T10:30:00,1800,0\n"},
        {"lock, display on while locked, unlock; the Round stays paused",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {100000, LOCK, 0, ROUND_PAUSED, 100000, MOVED, 0},
          {150000, DISPLAY_OFF, 0, ROUND_PAUSED, 100000, 0, ALL},
          {200000, DISPLAY_ON, 0, ROUND_PAUSED, 100000, 0, ALL},
          {300000, UNLOCK, 0, ROUND_PAUSED, 100000, FX_BRING_FORWARD, ~FX_BRING_FORWARD},
          {310000, DISPLAY_ON, 0, ROUND_PAUSED, 100000, 0, ALL},
          {400000, FINISH, 0, ROUND_IDLE, 0, 0, 0}},
         "2024-05-01T10:00:00,2024-05-01T10:06:40,100,0\n"},
        {"suspend and resume, then display off and on",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {100000, SUSPEND, 0, ROUND_PAUSED, 100000, MOVED, 0},
          {200000, RESUME, 0, ROUND_PAUSED, 100000, FX_BRING_FORWARD, ~FX_BRING_FORWARD},
          {200000, RESUME, 0, ROUND_PAUSED, 100000, 0, ALL},
          {210000, TOGGLE, 0, ROUND_RUNNING, 100000, 0, 0},
          {220000, DISPLAY_OFF, 0, ROUND_PAUSED, 110000, MOVED, 0},
          {230000, DISPLAY_ON, 0, ROUND_PAUSED, 110000, FX_BRING_FORWARD, ~FX_BRING_FORWARD}},
         ""},
        {"the user's own resume ends the system pause",
         1800000,
         0,
         {{0, TOGGLE, 0, ROUND_RUNNING, 0, 0, 0},
          {100000, SUSPEND, 0, ROUND_PAUSED, 100000, 0, 0},
          {150000, TOGGLE, 0, ROUND_RUNNING, 100000, 0, 0},
          {150000, TOGGLE, 0, ROUND_PAUSED, 100000, 0, 0},
          {200000, RESUME, 0, ROUND_PAUSED, 100000, 0, ALL},
          {210000, LOCK, 0, ROUND_PAUSED, 100000, 0, ALL},
          {220000, UNLOCK, 0, ROUND_PAUSED, 100000, 0, ALL}},
         ""},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        // gtest has already run SetUp and will run TearDown at the end, so calling them in this
        // order keeps the pairs matched while each scenario starts afresh.
        TearDown();
        SetUp();
        // A folder for each scenario keeps rows of earlier sessions out of rounds.csv. It lives to
        // the end of the loop body, past the read of the file below.
        TempFolder round_folder;
        text_copy(app->projects.dir, DATA_DIR_CAPACITY, round_folder.path16().c_str());
        app->round_length_ms = sc.length_ms;
        // Idle time counts from the last input or the start of the stretch, whichever is later.
        // Resumed at 1000000 by a command, the Round still runs at 1000100 with 940100 ms idle. It
        // pauses at 1300000, 300000 ms into the stretch, with the count back at 60000.
        set_option(OPT_IDLE, sc.idle_option);
        set_option(OPT_REMIND, 0);
        for (size_t i = 0; i < sc.steps.size(); i++) {
            const Step& step = sc.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i << " at " << step.at_ms << " ms");
            Effects effects = run(app, step);
            EXPECT_EQ(app->round_state, step.state);
            // This sample carries no idle time, so a count taken back to the last input must come
            // from what the handler left in app.
            EXPECT_EQ(counted_now_ms(app, at_ms(step.at_ms)), step.counted_ms);
            EXPECT_EQ(effects & step.want, step.want) << std::hex << effects;
            EXPECT_EQ(effects & step.deny, 0u) << std::hex << effects;
        }
        FileBytes csv = read_file_bytes(round_folder.file("rounds.csv"));
        EXPECT_EQ(csv.found ? csv.bytes : std::string(), sc.csv);
    }
}

TEST_F(EngineTest, TimesUpRemembersTheRoundAndRaisesTheNoticeAtOnce) {
    add_project(4, u"Writing");
    app->current_project_id = 4;
    app->round_length_ms = 90000;
    toggle_round(app, at_ms(0));
    on_tick(app, at_ms(91234));
    EXPECT_EQ(app->last_round.start, BASE_WALL);
    // The tick came 1234 ms late, yet the end is the start plus the 90 s length.
    EXPECT_EQ(app->last_round.end, BASE_WALL + 90);
    EXPECT_EQ(app->last_round.seconds, 90);
    EXPECT_EQ(app->last_round.project_id, 4);
    EXPECT_EQ(app->notice.kind, NOTICE_TIMES_UP);
    EXPECT_EQ(app->notice.shown, 1);
    EXPECT_EQ(app->notice.flashed, 1);
    // The notice, in contrast, is stamped with the tick that found the Round over, since that is
    // when it is raised.
    EXPECT_EQ(app->notice.due_tick_ms, BASE_TICK_MS + 91234);
    // The counted time of the stretches is kept; the Round shows full.
    EXPECT_EQ(app->counted_ms, 0);
    // At 200 s the count is held at the 90 s length. counted_ms is 0 because no pause ever closed
    // the single stretch.
    EXPECT_EQ(counted_now_ms(app, at_ms(200000)), 90000);
}

// A lock pause outlasts a resume and a display coming on, and ends with the unlock. The suspend
// and display-off pauses tried here end at the first wake event.
TEST_F(EngineTest, SystemPauseFlagFollowsTheEventsAndTheUser) {
    struct Case {
        int pause_event, wake_event;
        bool wake_brings_forward;
    } cases[] = {
        {SYS_LOCK, SYS_UNLOCK, true},        {SYS_LOCK, SYS_DISPLAY_ON, false},  // still locked
        {SYS_LOCK, SYS_RESUME, false},       {SYS_SUSPEND, SYS_RESUME, true},
        {SYS_SUSPEND, SYS_DISPLAY_ON, true}, {SYS_DISPLAY_OFF, SYS_DISPLAY_ON, true},
        {SYS_DISPLAY_OFF, SYS_UNLOCK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pause_event << " then " << c.wake_event);
        TearDown();
        SetUp();
        toggle_round(app, at_ms(0));
        on_system_event(app, at_ms(5000), c.pause_event);
        EXPECT_EQ(app->round_state, ROUND_PAUSED);
        EXPECT_EQ(app->system_paused, 1);
        EXPECT_EQ(app->paused_tick_ms, BASE_TICK_MS + 5000);
        Effects effects = on_system_event(app, at_ms(9000), c.wake_event);
        EXPECT_EQ(effects, c.wake_brings_forward ? FX_BRING_FORWARD : 0u);
        // The flag goes together with the bring-forward, so a second wake event for the same pause
        // has no effect, as the repeated RESUME in the scripts above shows.
        EXPECT_EQ(app->system_paused, c.wake_brings_forward ? 0 : 1);
        // Waking brings the window forward but does not resume the Round, which stays paused and
        // counts nothing meanwhile.
        EXPECT_EQ(app->round_state, ROUND_PAUSED);
    }
    // A Round paused by the user is not a system pause; an idle Round ignores them all.
    TearDown();
    SetUp();
    // The loop walks the events by number, so it covers just the values from SYS_LOCK to
    // SYS_DISPLAY_ON; one added outside that range would go untested.
    for (int event = SYS_LOCK; event <= SYS_DISPLAY_ON; event++) EXPECT_EQ(on_system_event(app, at_ms(0), event), 0u);
    EXPECT_EQ(app->round_state, ROUND_IDLE);
}

TEST_F(EngineTest, ToggleClosesEditAndListAndClearsTheNotice) {
    app->edit_kind = EDIT_RENAME_PROJECT;
    app->edit_invalid = 1;
    app->list_open = 1;
    app->notice = {NOTICE_NEXT_ROUND, 1, 1, BASE_TICK_MS};
    Effects effects = toggle_round(app, at_ms(0));
    // Only these bits are compared, because the start of a Round sets others as well, such as the
    // title and the progress.
    EXPECT_EQ(effects & (FX_CLOSE_EDIT | FX_HIDE_NOTICE | FX_STOP_FLASH | FX_REPAINT),
              FX_CLOSE_EDIT | FX_HIDE_NOTICE | FX_STOP_FLASH | FX_REPAINT);
    EXPECT_EQ(app->edit_kind, EDIT_NONE);
    EXPECT_EQ(app->edit_invalid, 0);
    EXPECT_EQ(app->list_open, 0);
    EXPECT_EQ(app->notice.kind, NOTICE_NONE);
    EXPECT_EQ(app->notice.shown, 0);
    EXPECT_EQ(app->notice.flashed, 0);
}

TEST_F(EngineTest, FinishArmsTheNextRoundReminderWhenRemindersAreOn) {
    set_option(OPT_REMIND, 1);
    toggle_round(app, at_ms(0));
    finish_round(app, at_ms(300000));
    EXPECT_EQ(app->notice.kind, NOTICE_NEXT_ROUND);
    EXPECT_EQ(app->notice.shown, 0);
    // Finished at 300000 and due at 420000, two minutes later, so the reminder is armed but not
    // yet shown.
    EXPECT_EQ(app->notice.due_tick_ms, BASE_TICK_MS + 420000);
}

TEST_F(EngineTest, LoggingRecomputesTheOpenStatsTab) {
    use_data_folder();
    app->tab = TAB_STATS;
    app->stats.period = PERIOD_TODAY;
    toggle_round(app, at_ms(0));
    finish_round(app, at_ms(125000));
    EXPECT_EQ(app->stats.total.seconds, 125);
    app->tab = TAB_TIMER;
    toggle_round(app, at_ms(200000));
    finish_round(app, at_ms(210000));
    EXPECT_EQ(app->stats.total.seconds, 125);  // only an open Stats tab follows the log
    // Both Rounds are logged whichever tab is open; the tab decides only whether the totals are
    // computed again.
    EXPECT_EQ(rounds_csv(),
              "2024-05-01T10:00:00,2024-05-01T10:02:05,125,0\n"
              "2024-05-01T10:03:20,2024-05-01T10:03:30,10,0\n");
}

TEST_F(EngineTest, QuitSavesTheSettings) {
    use_data_folder();
    app->current_project_id = 0;
    set_option(OPT_MINUTES, 45);
    EXPECT_EQ(quit_and_save(app, at_ms(0)), FX_DESTROY);
    // Read back from the folder into a separate Settings, so the 45 must come from the file and
    // not from app.
    Settings saved;
    load_settings(&saved, app->projects.dir);
    EXPECT_EQ(saved.option_values[OPT_MINUTES], 45);
}

TEST_F(EngineTest, VisibilityRepaintsWhenRestoredAndEndsShortcutCaptureWhenMinimized) {
    toggle_round(app, at_ms(0));
    // Paused at 10 s with 29:50 left, so the projected end moves on with the clock from here.
    toggle_round(app, at_ms(10000));
    EXPECT_EQ(on_visibility(app, at_ms(20000), 0), 0u);
    EXPECT_EQ(app->window_visible, 0);
    app->capturing_shortcut = 1;
    // The call above already minimized the window, so these effects come from ending the capture.
    EXPECT_EQ(on_visibility(app, at_ms(20000), 0), FX_HOTKEY | FX_REPAINT);
    EXPECT_EQ(app->capturing_shortcut, 0);
    // Restored a minute later: the paused Round's projected end has moved.
    EXPECT_EQ(on_visibility(app, at_ms(80000), 1), FX_TITLE | FX_REPAINT);
    EXPECT_EQ(app->window_visible, 1);
    // Nothing has moved since the last call, so the title bit is gone, but the window is still
    // repainted.
    EXPECT_EQ(on_visibility(app, at_ms(80000), 1), FX_REPAINT);
}
