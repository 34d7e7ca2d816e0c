// Keeping Rounds in the engine: a Round that rounds.csv can't take stays
// pending, is counted, shown and told, and is retried on the wake-ups of
// the Round and by its own 30 s wake-up only while pending; the checkpoint
// follows the Round; the user's quit asks before losing a Round, another
// program's quit never waits.
#include <gtest/gtest.h>

#include "data/round_checkpoint.h"
#include "engine/inline_edit_field.h"
#include "engine/main_window_events.h"
#include "engine/settings_saving.h"
#include "engine/notice_text.h"
#include "engine/round_keeping.h"
#include "engine/round_machine.h"
#include "engine/start_up.h"
#include "engine/input_handlers.h"
#include "engine/stats_handlers.h"
#include "engine/wakeup_schedule.h"
#include "layout/layout.h"
#include "ui/stats_paint.h"
#include "engine/engine_fixture.h"
#include "platform/file_faults.h"

namespace {

// Runs the engine against files in a temporary folder, with rounds.csv holding just its header
// when a test begins. The tests make chosen file operations fail and then compare the app's state
// with what is on disk.
class RoundKeepingTest : public EngineTest {
protected:
    // The base set-up comes first because it provides `app` and `folder`, which the lines after it
    // use.
    void SetUp() override {
        EngineTest::SetUp();
        use_data_folder();
        // Links the statistics to the pending list, so that compute_stats can count Rounds that
        // rounds.csv has not taken yet. The first test depends on this for its total of 600 s.
        app->stats.pending = &app->pending;
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), "start,end,seconds,project_id\n"));
    }
    // Armed faults outlive the code that armed them: the quit test ends with two still in force.
    // They are cleared before the base tear-down, so that neither it nor the next test meets a
    // failing file operation.
    void TearDown() override {
        clear_file_faults();
        EngineTest::TearDown();
    }
    bool has_file(const char* name) const { return read_file_bytes(folder.file(name)).found; }
};

// The row of a Round from at_ms(0) to at_ms(600000) without a project: 600 s, so 10:00:00 to
// 10:10:00.
constexpr char ROW_TEN_MINUTES[] = "2024-05-01T10:00:00,2024-05-01T10:10:00,600,0\n";

// Follows one Round through a failed append, a failed retry and a successful one. The time is
// passed in with at_ms, so the steps are exact and nothing waits: failure at 600000, retries at
// 630000 and 660000.
TEST_F(RoundKeepingTest, AHeldRoundsFileKeepsTheRoundPendingUntilARetryWritesItOnce) {
    set_option(OPT_REMIND, 0);  // no reminder to wake the app
    toggle_round(app, at_ms(0));
    // The count of -1 refuses appends until clear_file_faults, so the try at the finish and the
    // retry at 630000 both fail. A count of 1, as used further down, lets the next try through.
    arm_file_fault_as(FAULT_OPEN_APPEND, 0, -1, FILE_ERROR_IN_USE);
    Effects effects = finish_round(app, at_ms(600000));
    EXPECT_NE(effects & FX_TOGGLE_NOTICE, 0u);
    EXPECT_EQ(app->brief_notice, BRIEF_NOT_SAVED);
    EXPECT_EQ(text16(app->title), u"Quorimo \u2014 1 Round not saved");
    EXPECT_EQ(rounds_csv(), "start,end,seconds,project_id\n");
    EXPECT_FALSE(has_file("round-checkpoint.csv")) << "the pending file holds the Round";
    PopupText text;
    compose_toggle_notice(app, &text);
    EXPECT_EQ(text16(text.body), u"It's kept and tried again: rounds.csv is open in another program.");

    // Counted in the Stats tab as if written.
    compute_stats(&app->stats, &app->projects, day_number_of(at_ms(0).wall));
    // rounds.csv still has only its header, so these 600 s can come only from the pending list.
    EXPECT_EQ(app->stats.total.seconds, 600);

    // Idle, nothing else wakes the app once the notice is gone: the retry's
    // own wake-up, 30 s on.
    app->toggle_notice_until_ms = 0;
    // The failed try was at 600000, so the retry is due at 630000: 630000 - 601000 = 29000.
    int32_t delay = next_wakeup_delay(app, at_ms(601000));
    EXPECT_EQ(delay, 29000);
    EXPECT_EQ(on_tick(app, at_ms(620000)) & FX_TOGGLE_NOTICE, 0u) << "no retry before 30 s";
    on_tick(app, at_ms(630000));  // tried, still held
    EXPECT_EQ(app->pending.count, 1);
    // A failed retry starts the period anew, so the next one is due at 660000, a full 30000 ms on.
    EXPECT_EQ(next_wakeup_delay(app, at_ms(630000)), 30000);

    clear_file_faults();
    effects = on_tick(app, at_ms(660000));
    EXPECT_NE(effects & FX_TOGGLE_NOTICE, 0u);
    EXPECT_EQ(app->brief_notice, BRIEF_SAVED);
    EXPECT_EQ(text16(app->title), u"Quorimo");
    // Three tries, yet one row: a try that fails must leave nothing behind in rounds.csv, or the
    // next one would log the Round twice.
    EXPECT_EQ(rounds_csv(), std::string("start,end,seconds,project_id\n") + ROW_TEN_MINUTES);
    EXPECT_FALSE(has_file("pending-rounds.csv"));
    // Nothing pending: no wake-up of its own once the notice is gone.
    app->toggle_notice_until_ms = 0;
    // -1 stands for no wake-up at all, so an idle app with nothing to retry is left asleep.
    EXPECT_EQ(next_wakeup_delay(app, at_ms(661000)), -1);
}

TEST_F(RoundKeepingTest, TheCheckpointFollowsTheRoundAndGoesOnceTheRowIsSafe) {
    toggle_round(app, at_ms(0));
    RoundCheckpoint checkpoint{};
    // The checkpoint is on disk from the start with 0 seconds, so a Round cut off before its first
    // minute already has its start and length recorded.
    ASSERT_TRUE(load_round_checkpoint(app->projects.dir, 0, &checkpoint));
    EXPECT_EQ(checkpoint.seconds, 0);
    EXPECT_EQ(checkpoint.length_seconds, 1800);
    on_tick(app, at_ms(59000));
    ASSERT_TRUE(load_round_checkpoint(app->projects.dir, 0, &checkpoint));
    EXPECT_EQ(checkpoint.seconds, 0) << "not before a minute";
    on_tick(app, at_ms(60000));
    ASSERT_TRUE(load_round_checkpoint(app->projects.dir, 0, &checkpoint));
    EXPECT_EQ(checkpoint.seconds, 60);
    EXPECT_EQ(checkpoint.taken, at_ms(60000).wall);
    // A pause takes a checkpoint at once, 30.5 s after the last one, without waiting for the
    // minute. The 90.5 s run so far are cut to whole seconds, hence 90.
    toggle_round(app, at_ms(90500));  // pause
    ASSERT_TRUE(load_round_checkpoint(app->projects.dir, 0, &checkpoint));
    EXPECT_EQ(checkpoint.seconds, 90);
    app->current_project_id = 0;

    // Neither rounds.csv nor the pending file takes the Round: the
    // checkpoint stays, so a crash still recovers it.
    arm_file_fault_as(FAULT_OPEN_APPEND, 0, 1, FILE_ERROR_DENIED);
    // Both faults fire once: the append to rounds.csv and the write of the pending file fail at
    // the finish, and the retry below meets neither.
    arm_file_fault_as(FAULT_OPEN_WRITE, 0, 1, FILE_ERROR_DENIED);
    finish_round(app, at_ms(100000));
    EXPECT_TRUE(has_file("round-checkpoint.csv"));
    EXPECT_TRUE(pending_rounds_unsaved(&app->pending));
    // This call doesn't wait for the retry period: it comes 1 s after the failure and still writes
    // the row.
    retry_pending_now(app, at_ms(101000));
    // The Round was paused at 90500 and finished at 100000. The row therefore ends at 10:01:40,
    // the wall clock of the finish, while its seconds stay at 90 because the pause isn't counted.
    EXPECT_EQ(rounds_csv(), "start,end,seconds,project_id\n2024-05-01T10:00:00,2024-05-01T10:01:40,90,0\n");

    toggle_round(app, at_ms(200000));
    EXPECT_TRUE(has_file("round-checkpoint.csv"));
    finish_round(app, at_ms(200500));  // under a second: nothing logged, nothing left
    EXPECT_FALSE(has_file("round-checkpoint.csv"));
}

// The two ways out differ: on_close_request may hold the quit back with a question, while
// quit_and_save goes through even when both files refuse the Round.
TEST_F(RoundKeepingTest, TheUsersQuitAsksBeforeLosingARoundAndOtherQuitsNeverWait) {
    toggle_round(app, at_ms(0));
    arm_file_fault_as(FAULT_OPEN_APPEND, 0, -1, FILE_ERROR_DISK_FULL);
    arm_file_fault_as(FAULT_OPEN_WRITE, 0, -1, FILE_ERROR_DISK_FULL);
    finish_round(app, at_ms(600000));
    Effects effects = on_close_request(app, at_ms(601000));
    EXPECT_EQ(effects & FX_DESTROY, 0u);
    EXPECT_EQ(app->confirm_kind, CONFIRM_QUIT_UNSAVED);
    // "Try again" while the disk is still full: the question stays.
    EXPECT_EQ(on_click(app, at_ms(602000), CTL_CONFIRM_OK) & FX_DESTROY, 0u);
    // The OK button means a new try, not consent to lose the Round, so a failed try must neither
    // quit nor drop the question.
    EXPECT_EQ(app->confirm_kind, CONFIRM_QUIT_UNSAVED);
    clear_file_faults();
    // The same click now writes the Round and asks for the quit in one call.
    EXPECT_NE(on_click(app, at_ms(603000), CTL_CONFIRM_OK) & FX_DESTROY, 0u);
    EXPECT_EQ(rounds_csv(), std::string("start,end,seconds,project_id\n") + ROW_TEN_MINUTES);

    // A quit sent by another program goes ahead whatever is pending.
    toggle_round(app, at_ms(700000));
    arm_file_fault_as(FAULT_OPEN_APPEND, 0, -1, FILE_ERROR_DISK_FULL);
    arm_file_fault_as(FAULT_OPEN_WRITE, 0, -1, FILE_ERROR_DISK_FULL);
    // Compared as a whole and not through a mask: the result holds FX_DESTROY and no other effect,
    // so no notice comes with it.
    EXPECT_EQ(quit_and_save(app, at_ms(760000)), FX_DESTROY);
}

// Start-up finds two leftovers: a pending file with one Round and the checkpoint of another that
// was cut off. One call brings both into rounds.csv, and two notices tell of them one after the
// other.
TEST_F(RoundKeepingTest, StartUpHandsOverLeftRoundsAndTellsOfARecoveredOne) {
    ASSERT_TRUE(write_file_bytes(folder.file("pending-rounds.csv"),
                                 std::string("start,end,seconds,project_id\n") + ROW_TEN_MINUTES));
    // Start, moment taken, seconds counted, project and length. 1440 s are 24 minutes, so the
    // Round ran from 11:00:00 to 11:24:00, and the moment the checkpoint was taken becomes the end
    // in its row.
    const RoundCheckpoint left{BASE_WALL + 3600, BASE_WALL + 3600 + 1440, 1440, 0, 1800};
    ASSERT_TRUE(save_round_checkpoint(app->projects.dir, 0, &left));
    Effects effects = take_over_left_rounds(app, at_ms(0));
    EXPECT_NE(effects & FX_TOGGLE_NOTICE, 0u);
    PopupText text;
    compose_toggle_notice(app, &text);
    EXPECT_EQ(text16(text.body), u"Recovered a 24-minute Round from the last session.");
    EXPECT_EQ(rounds_csv(), std::string("start,end,seconds,project_id\n") + ROW_TEN_MINUTES +
                                "2024-05-01T11:00:00,2024-05-01T11:24:00,1440,0\n");
    // Both files must be gone once their rows are written, since a file left behind would be taken
    // over again at the next start.
    EXPECT_FALSE(has_file("pending-rounds.csv"));
    EXPECT_FALSE(has_file("round-checkpoint.csv"));
    // The taken-over pending Round is told too, once the first notice ends.
    EXPECT_EQ(on_tick(app, at_ms(DATA_NOTICE_MS - 1)) & FX_TOGGLE_NOTICE, 0u);
    // The second notice comes at the very tick the first one ends; 1 ms earlier nothing new is
    // announced.
    EXPECT_NE(on_tick(app, at_ms(DATA_NOTICE_MS)) & FX_TOGGLE_NOTICE, 0u);
    compose_toggle_notice(app, &text);
    EXPECT_EQ(text16(text.title), u"Round saved");
    EXPECT_EQ(text16(text.body), u"1 Round from the last session is in rounds.csv now.");
    Effects last = on_tick(app, at_ms(2 * DATA_NOTICE_MS));
    EXPECT_EQ(last & FX_TOGGLE_NOTICE, 0u);
    // Both notices have been told, so the end of the second brings a refresh without another
    // notice.
    EXPECT_NE(last & FX_REFRESH_NOTICE, 0u);
}

// The leftover checkpoint can't be read at first, so it can't be logged yet. A Round started
// meanwhile must not overwrite it, and a later wake-up must take it over while that Round still
// runs.
TEST_F(RoundKeepingTest, AHeldLeftoverCheckpointIsKeptToldAndTakenOverOnAWakeUpWhileTheRunUsesTheSpare) {
    const RoundCheckpoint left{BASE_WALL + 3600, BASE_WALL + 3600 + 600, 600, 0, 1800};
    ASSERT_TRUE(save_round_checkpoint(app->projects.dir, 0, &left));
    const std::string left_bytes = read_file_bytes(folder.file("round-checkpoint.csv")).bytes;
    arm_file_fault_as(FAULT_READ, 0, 1, FILE_ERROR_IN_USE);
    EXPECT_NE(take_over_left_rounds(app, at_ms(0)) & FX_TOGGLE_NOTICE, 0u);
    clear_file_faults();
    PopupText text;
    compose_toggle_notice(app, &text);
    EXPECT_EQ(text16(text.body),
              u"round-checkpoint.csv of the last session is kept and taken over as soon as it can be.");
    EXPECT_EQ(pending_retry_delay(app, at_ms(0)), PENDING_RETRY_MS) << "a retry wake-up while it waits";

    set_option(OPT_REMIND, 0);
    toggle_round(app, at_ms(1000));
    // Equal bytes show that the new Round left this file alone and went to the spare. Overwriting
    // it would lose 600 s that are not logged yet.
    EXPECT_EQ(read_file_bytes(folder.file("round-checkpoint.csv")).bytes, left_bytes);
    EXPECT_TRUE(has_file("round-checkpoint-2.csv"));

    (void)on_keeping_wakeup(app, at_ms(PENDING_RETRY_MS));
    // Only the leftover is logged here: the Round begun at 1000 is still running and has no row
    // before its own finish.
    EXPECT_EQ(rounds_csv(), "start,end,seconds,project_id\n2024-05-01T11:00:00,2024-05-01T11:10:00,600,0\n");
    EXPECT_FALSE(has_file("round-checkpoint.csv"));
    EXPECT_EQ(pending_retry_delay(app, at_ms(PENDING_RETRY_MS)), -1);
    (void)finish_round(app, at_ms(PENDING_RETRY_MS + 1000));
    // The finish removes the spare too, so rounds.csv is the one file left in the folder.
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"rounds.csv"});
}

TEST_F(RoundKeepingTest, RoundsStillPendingAfterTheHandOverAreToldAsNotSaved) {
    const std::string second_row = "2024-05-01T10:20:00,2024-05-01T10:30:00,600,0\n";
    struct Case {
        const char* what;
        // Rows below the header of the pending file. While rounds.csv is held, their number is
        // what `pending` and the title must show.
        std::string left_rows;
        bool held;  // rounds.csv open in another program
        int32_t pending;
        const char16_t* title;
    } cases[] = {
        {"one Round, rounds.csv held", ROW_TEN_MINUTES, true, 1, u"Quorimo \u2014 1 Round not saved"},
        {"two Rounds, rounds.csv held", ROW_TEN_MINUTES + second_row, true, 2, u"Quorimo \u2014 2 Rounds not saved"},
        {"rounds.csv takes it", ROW_TEN_MINUTES, false, 0, u"Quorimo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case needs a fresh app and folder, since the one before leaves Rounds and files
        // behind. gtest's own SetUp and TearDown enclose the loop, so this pair keeps the calls
        // balanced.
        TearDown();
        SetUp();
        ASSERT_TRUE(
            write_file_bytes(folder.file("pending-rounds.csv"), "start,end,seconds,project_id\n" + c.left_rows));
        if (c.held) arm_file_fault_as(FAULT_OPEN_APPEND, 0, -1, FILE_ERROR_IN_USE);
        Effects effects = take_over_left_rounds(app, at_ms(0));
        clear_file_faults();
        EXPECT_EQ(app->pending.count, c.pending);
        EXPECT_EQ(text16(app->title), c.title);
        // Taken over, the Round is told as saved instead.
        EXPECT_NE(effects & FX_TOGGLE_NOTICE, 0u);
        // The same effect is raised either way, so the kind of notice is what tells a failed
        // hand-over from a finished one.
        EXPECT_EQ(app->brief_notice, c.pending > 0 ? BRIEF_NOT_SAVED : BRIEF_TAKEN_OVER);
        EXPECT_EQ(app->toggle_notice_until_ms, at_ms(0).tick_ms + DATA_NOTICE_MS);
    }
}

// Minimized, no wake-up on the Round's seconds takes the checkpoint for it:
// its own wake-up is asked for even when it is a millisecond away, and comes
// on time, and the checkpoint is taken when it is exactly a minute old.
TEST_F(RoundKeepingTest, ACheckpointDueInAMillisecondIsTakenOnTheNextWakeUp) {
    // A reminder could ask for an earlier wake-up and hide the checkpoint's own.
    set_option(OPT_REMIND, 0);
    toggle_round(app, at_ms(0));
    app->window_visible = 0;
    EXPECT_EQ(checkpoint_due_delay(app, at_ms(59999)), 1);
    EXPECT_EQ(next_wakeup_delay(app, at_ms(59999)), 1);
    // With any tolerance the system could put the timer off, and the checkpoint would be taken
    // late.
    EXPECT_EQ(next_wakeup_tolerance(app, at_ms(59999)), 0);
    on_tick(app, at_ms(59999));
    EXPECT_EQ(app->checkpoint_tick_ms, at_ms(0).tick_ms) << "not before a minute";
    on_tick(app, at_ms(60000));
    EXPECT_EQ(app->checkpoint_tick_ms, at_ms(60000).tick_ms);
    RoundCheckpoint checkpoint{};
    ASSERT_TRUE(load_round_checkpoint(app->projects.dir, 0, &checkpoint));
    EXPECT_EQ(checkpoint.seconds, 60);
}

// The start-up options for tests replace both periods, so a test waits
// seconds for what the user's app does each minute or half minute.
TEST_F(RoundKeepingTest, StartUpOptionsSetTheCheckpointAndRetryPeriods) {
    CommandLine options = read_command_line(u"q.exe --checkpoint-seconds 5 --retry-seconds 3");
    load_app_state(app, &options);
    set_option(OPT_REMIND, 0);
    toggle_round(app, at_ms(0));
    app->window_visible = 0;
    // The checkpoint is due 5000 ms after the start, so 4000 ms remain at 1000.
    EXPECT_EQ(checkpoint_due_delay(app, at_ms(1000)), 4000);
    on_tick(app, at_ms(4999));
    EXPECT_EQ(app->checkpoint_tick_ms, at_ms(0).tick_ms);
    on_tick(app, at_ms(5000));
    RoundCheckpoint checkpoint{};
    ASSERT_TRUE(load_round_checkpoint(app->projects.dir, 0, &checkpoint));
    EXPECT_EQ(checkpoint.seconds, 5);

    arm_file_fault_as(FAULT_OPEN_APPEND, 0, -1, FILE_ERROR_IN_USE);
    (void)finish_round(app, at_ms(8000));
    ASSERT_EQ(app->pending.count, 1);
    app->toggle_notice_until_ms = 0;
    // The failed try was at 8000 and the period is 3000 ms: 8000 + 3000 - 9000 = 2000.
    EXPECT_EQ(next_wakeup_delay(app, at_ms(9000)), 2000);
    clear_file_faults();
    EXPECT_EQ(on_tick(app, at_ms(10999)) & FX_TOGGLE_NOTICE, 0u) << "no retry before 3 s";
    EXPECT_NE(on_tick(app, at_ms(11000)) & FX_TOGGLE_NOTICE, 0u);
    EXPECT_EQ(app->brief_notice, BRIEF_SAVED);
    EXPECT_EQ(app->pending.count, 0);
}

TEST_F(RoundKeepingTest, ARoundThatCannotBeMovedStaysWhereItWasAndTheStatsTabSaysWhy) {
    add_project(3, u"Writing");
    const std::string before = std::string("start,end,seconds,project_id\n") + ROW_TEN_MINUTES;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), before));
    app->tab = TAB_STATS;
    // The cases share one file and depend on their order: the first two must leave it as it was,
    // and the last one changes it. A case added after that would start from the moved row.
    struct Case {
        int32_t row;
        int32_t failures;  // of the replace, as sharing violations; -1 for all
        // Either a file error or the app's own REASSIGN_OF_PENDING_ROUND; 0 means that the Round
        // was moved.
        int32_t error;
        const char16_t* note;
    } cases[] = {
        {0, -1, FILE_ERROR_IN_USE, u"Not moved: rounds.csv is open in another program"},
        {-1, 0, REASSIGN_OF_PENDING_ROUND, u"Not moved: the Round isn't saved yet"},
        {0, 2, 0, u""},  // a brief lock is waited out
    };
    for (const Case& c : cases) {
        app->reassign_row = c.row;
        app->reassign_project_id = 0;
        // With 2 failures a further try of the replace succeeds and the user sees no note. With -1
        // no try can succeed, so the error is reported.
        if (c.failures != 0) arm_file_fault_as(FAULT_MOVE, 0, c.failures, FILE_ERROR_IN_USE);
        reassign_listed_round(app, at_ms(0), 3);
        clear_file_faults();
        EXPECT_EQ(app->reassign_error, c.error);
        StatsSnapshot snapshot;
        gather_stats_snapshot(app, &snapshot);
        EXPECT_EQ(text16(snapshot.note), c.note);
        EXPECT_EQ(rounds_csv(), c.error == 0
                                    ? "start,end,seconds,project_id\n2024-05-01T10:00:00,2024-05-01T10:10:00,600,3\n"
                                    : before);
    }
}

TEST_F(RoundKeepingTest, ProjectsAndSettingsThatCannotBeSavedAreNotShownAsDoneAndTriedAgain) {
    app->edit_kind = EDIT_NEW_PROJECT;
    // New content is put in place by a move, so refusing moves keeps both projects.csv and
    // settings.ini from being saved.
    arm_file_fault_as(FAULT_MOVE, 0, -1, FILE_ERROR_DENIED);
    Effects effects = commit_edit(app, at_ms(0), u"Writing");
    EXPECT_NE(effects & FX_TOGGLE_NOTICE, 0u);
    EXPECT_EQ(app->projects.count, 0) << "a project that could not be saved is not added";
    // The edit field stays open and marked invalid, so the user isn't led to think that the
    // project exists.
    EXPECT_EQ(app->edit_kind, EDIT_NEW_PROJECT);
    EXPECT_EQ(app->edit_invalid, 1);
    PopupText text;
    compose_toggle_notice(app, &text);
    EXPECT_EQ(text16(text.title), u"Project not saved");
    EXPECT_EQ(text16(text.body), u"projects.csv can't take it: the data folder can't be written.");

    save_app_settings(app);
    // The flag remembers the failed save, so that a later retry knows the settings still have to
    // be written.
    EXPECT_EQ(app->settings_unsaved, 1);
    clear_file_faults();
    EXPECT_FALSE(has_file("settings.ini"));
    // The retry for pending Rounds covers unsaved settings as well, even with no Round pending.
    retry_pending_now(app, at_ms(1000));  // as on activation
    EXPECT_EQ(app->settings_unsaved, 0);
    EXPECT_TRUE(has_file("settings.ini"));
}

// Being denied access counts as another instance, because a mutex has to exist before access to it
// can be refused. Any other failure to open it says nothing about a second instance, so the answer
// is no.
TEST(StartUp, AMutexThatCannotBeOpenedMeansAnotherInstance) {
    struct Case {
        bool opened, existed, denied, other;
    } cases[] = {{true, false, false, false},
                 {true, true, false, true},
                 {false, false, true, true},
                 {false, false, false, false}};
    for (const Case& c : cases) EXPECT_EQ(is_other_instance(c.opened, c.existed, c.denied), c.other);
}

}  // namespace
