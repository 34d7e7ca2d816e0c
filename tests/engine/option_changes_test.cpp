// Option rules: steps and toggles with their limits, locked rows, what a
// change sets off, and that settings.ini is written exactly when a click
// changed a value.
#include <climits>

#include "engine/option_changes.h"
#include "engine/options_fixture.h"
#include "engine/reminders.h"

// Each case stores a value, steps it once and checks four things together: the returned effects,
// the value in memory, whether settings.ini was written, and what it holds.
TEST_F(OptionsTest, StepsAndTogglesStayInTheirRowsAndSaveOnlyAChange) {
    struct Case {
        int32_t row;
        int32_t stored;
        int32_t delta;
        int32_t expected;
        // Doubles as the save expectation: zero means the value stayed put, so no file may appear.
        // A row at its limit, such as 120 stepped by 1, must return 0 rather than a repaint.
        Effects effects;
    } cases[] = {
        {OPT_MINUTES, 30, 1, 31, FX_REPAINT},
        {OPT_MINUTES, 30, -1, 29, FX_REPAINT},
        {OPT_MINUTES, 120, 1, 120, 0},
        {OPT_MINUTES, 1, -1, 1, 0},
        {OPT_MINUTES, 30, 1000, 120, FX_REPAINT},
        {OPT_MINUTES, 30, INT_MIN, 1, FX_REPAINT},
        {OPT_MINUTES, 119, INT_MAX, 120, FX_REPAINT},
        {OPT_IDLE_MINUTES, 5, 1, 6, FX_REPAINT},
        {OPT_IDLE_MINUTES, 60, 1, 60, 0},
        {OPT_IDLE, 1, 5, 0, FX_REPAINT},  // a toggle flips whatever the delta
        {OPT_IDLE, 0, -1, 1, FX_REPAINT},
        {OPT_AUTOSTART, 0, 1, 1, FX_AUTOSTART | FX_REPAINT},
        {OPT_AUTOSTART, 1, 1, 0, FX_AUTOSTART | FX_REPAINT},
        {OPT_REMIND_KEY, 848, 1, 848, 0},  // only capture changes the shortcut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " from " << c.stored << " by " << c.delta);
        // Without this, a file left by an earlier case would make settings_written() true for a
        // step that changed nothing.
        forget_settings_file();
        set_option(c.row, c.stored);
        EXPECT_EQ(step_option(app, at_ms(0), c.row, c.delta), c.effects);
        EXPECT_EQ(app->settings.option_values[c.row], c.expected);
        EXPECT_EQ(settings_written(), c.effects != 0);
        // The write is expected for every changed row, but the value is read back only for rows
        // that have a key in option_table.
        if (c.effects != 0 && option_table[c.row].key) {
            EXPECT_EQ(saved_option(c.row), c.expected);
        }
    }
    // The last OPT_MINUTES case goes from 119 by INT_MAX, a sum that does not fit in 32 bits, and
    // must end at 120 minutes, or 7200000 ms. The rows stepped after it must leave the length
    // alone.
    EXPECT_EQ(app->round_length_ms, 120 * 60000);  // the last Round length set
    // Rows just outside both ends of the table are refused with no effects.
    EXPECT_EQ(step_option(app, at_ms(0), -1, 1), 0u);
    EXPECT_EQ(step_option(app, at_ms(0), OPTION_COUNT, 1), 0u);
}

TEST_F(OptionsTest, SetOptionValueClampsAndAppliesButDoesNotSave) {
    EXPECT_EQ(set_option_value(app, at_ms(0), OPT_MINUTES, 0), FX_REPAINT);
    EXPECT_EQ(app->settings.option_values[OPT_MINUTES], 1);
    EXPECT_EQ(app->round_length_ms, 60000);
    // -5 clamps to 1, which is already stored from the call with 0, so this counts as no change.
    EXPECT_EQ(set_option_value(app, at_ms(0), OPT_MINUTES, -5), 0u);
    set_option(OPT_IDLE, 0);
    // A toggle accepts any number but keeps it within 0 and 1, so 7 is stored as 1.
    EXPECT_EQ(set_option_value(app, at_ms(0), OPT_IDLE, 7), FX_REPAINT);
    EXPECT_EQ(app->settings.option_values[OPT_IDLE], 1);
    EXPECT_EQ(set_option_value(app, at_ms(0), OPTION_COUNT, 3), 0u);
    // Two values did change above, so a missing file shows that saving is left to the caller,
    // unlike with step_option.
    EXPECT_FALSE(settings_written());
}

TEST_F(OptionsTest, RoundLengthIsLockedWhileARoundRunsOrPauses) {
    struct Case {
        int round_state;
        bool enabled;
    } cases[] = {
        {ROUND_IDLE, true},
        {ROUND_RUNNING, false},
        {ROUND_PAUSED, false},
        {ROUND_FINISHED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.round_state);
        forget_settings_file();
        set_option(OPT_MINUTES, 30);
        // Set by hand to match 30 minutes, so a locked case has a known length that must survive,
        // while an unlocked one must move to 31 * 60000 = 1860000.
        app->round_length_ms = 1800000;
        app->round_state = c.round_state;
        EXPECT_EQ(is_option_enabled(app, OPT_MINUTES), c.enabled);
        // The drag has to follow the same lock as the step, or the value could be dragged in the
        // middle of a Round.
        EXPECT_EQ(is_draggable_value(app, CTL_OPTION_PLUS + OPT_MINUTES), c.enabled);
        EXPECT_EQ(step_option(app, at_ms(0), OPT_MINUTES, 1) != 0, c.enabled);
        EXPECT_EQ(app->settings.option_values[OPT_MINUTES], c.enabled ? 31 : 30);
        EXPECT_EQ(app->round_length_ms, c.enabled ? 31 * 60000 : 1800000);
        EXPECT_EQ(settings_written(), c.enabled);
        // The other rows never lock with the Round.
        for (int32_t row = OPT_IDLE; row < OPTION_COUNT; row++) EXPECT_TRUE(is_option_enabled(app, row)) << row;
    }
}

TEST_F(OptionsTest, IdleMinutesChangeOnlyWhilePauseWhenIdleIsOn) {
    set_option(OPT_IDLE, 0);
    EXPECT_FALSE(is_option_enabled(app, OPT_IDLE_MINUTES));
    EXPECT_FALSE(is_draggable_value(app, CTL_OPTION_ROW + OPT_IDLE_MINUTES));
    EXPECT_EQ(step_option(app, at_ms(0), OPT_IDLE_MINUTES, 1), 0u);  // the wheel too
    EXPECT_EQ(app->settings.option_values[OPT_IDLE_MINUTES], 5);
    EXPECT_FALSE(settings_written());
    // A delta of 0 still flips the toggle, here from 0 to 1, and that unlocks the minutes row for
    // the next step.
    EXPECT_EQ(step_option(app, at_ms(0), OPT_IDLE, 0), FX_REPAINT);
    EXPECT_EQ(step_option(app, at_ms(0), OPT_IDLE_MINUTES, -1), FX_REPAINT);
    EXPECT_EQ(saved_option(OPT_IDLE_MINUTES), 4);
    EXPECT_EQ(saved_option(OPT_IDLE), 1);
    EXPECT_FALSE(is_option_enabled(app, -1));
    EXPECT_FALSE(is_option_enabled(app, OPTION_COUNT));
}

TEST_F(OptionsTest, SwitchingRemindersArmsOrClearsTheNextRoundReminder) {
    // An offset from the fixture's base tick, which is why the armed case expects BASE_TICK_MS +
    // now plus the first delay.
    const int64_t now = 50000;
    struct Case {
        const char* name;
        int32_t from;
        int round_state;
        Notice notice;
        Effects effects;
        int notice_after;
        // The 10 in some cases is a marker: finding it again proves the due time was not
        // rewritten, even where the notice itself was cleared.
        int64_t due_after;
    } cases[] = {
        {"off clears a shown reminder",
         1,
         ROUND_IDLE,
         {NOTICE_NEXT_ROUND, 1, 1, 10},
         FX_HIDE_NOTICE | FX_STOP_FLASH | FX_REPAINT,
         NOTICE_NONE,
         10},
        {"off keeps time's up", 1, ROUND_FINISHED, {NOTICE_TIMES_UP, 1, 1, 10}, FX_REPAINT, NOTICE_TIMES_UP, 10},
        {"on while idle arms it",
         0,
         ROUND_IDLE,
         {NOTICE_NONE, 0, 0, 0},
         FX_REPAINT,
         NOTICE_NEXT_ROUND,
         BASE_TICK_MS + now + REMINDER_FIRST_DELAY_MS},
        {"on with time's up pending arms none",
         0,
         ROUND_FINISHED,
         {NOTICE_TIMES_UP, 1, 1, 10},
         FX_REPAINT,
         NOTICE_TIMES_UP,
         10},
        {"on while running arms none", 0, ROUND_RUNNING, {NOTICE_NONE, 0, 0, 0}, FX_REPAINT, NOTICE_NONE, 0},
        {"on while paused arms none", 0, ROUND_PAUSED, {NOTICE_NONE, 0, 0, 0}, FX_REPAINT, NOTICE_NONE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget_settings_file();
        set_option(OPT_REMIND, c.from);
        // State and notice are set directly, after the option, so that the step alone decides what
        // happens to the notice.
        app->round_state = c.round_state;
        app->notice = c.notice;
        EXPECT_EQ(step_option(app, at_ms(now), OPT_REMIND, 1), c.effects);
        EXPECT_EQ(app->notice.kind, c.notice_after);
        EXPECT_EQ(app->notice.due_tick_ms, c.due_after);
        EXPECT_EQ(saved_option(OPT_REMIND), 1 - c.from);
    }
}

TEST_F(OptionsTest, OnlyNumberRowControlsNameARowAndStartADrag) {
    struct Case {
        int32_t id;
        int32_t row;
    } cases[] = {
        {CTL_OPTION_ROW + 0, 0},  {CTL_OPTION_MINUS + 0, 0}, {CTL_OPTION_PLUS + 0, 0},
        {CTL_OPTION_ROW + 2, 2},  {CTL_OPTION_PLUS + 2, 2},  {CTL_OPTION_ROW + 1, -1},
        {CTL_OPTION_ROW + 5, -1}, {CTL_OPTION_ROW + 6, -1},  {CTL_OPTION_PLUS + 19, -1},
        {CTL_STATS_NAME + 0, -1}, {CTL_LIST_ROW + 0, -1},    {CTL_SCALE_GRIP, -1},
        {CTL_NONE, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(option_row_of_control(c.id), c.row) << c.id;
        // Expecting a drag on both number rows relies on the fixture's starting state, with no
        // Round under way and pause when idle on; otherwise a lock would refuse it.
        EXPECT_EQ(is_draggable_value(app, c.id), c.row >= 0) << c.id;
    }
    // Anything open over the tab, or another tab, stops a drag from starting.
    struct Blocker {
        const char* name;
        void (*apply)(AppState*);
    } blockers[] = {
        {"timer tab", [](AppState* a) { a->tab = TAB_TIMER; }},
        {"confirmation", [](AppState* a) { a->confirm_kind = CONFIRM_QUIT; }},
        {"inline edit", [](AppState* a) { a->edit_kind = EDIT_NEW_PROJECT; }},
        {"list", [](AppState* a) { a->list_open = 1; }},
    };
    for (const Blocker& b : blockers) {
        // The whole state is copied and put back after each blocker, so each one is tested alone
        // and cannot hide behind the one before it.
        AppState saved = *app;
        b.apply(app);
        EXPECT_FALSE(is_draggable_value(app, CTL_OPTION_ROW + OPT_MINUTES)) << b.name;
        *app = saved;
    }
}
