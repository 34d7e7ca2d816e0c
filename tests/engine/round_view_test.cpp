// The window title and the taskbar progress of the Round.
#include "engine/engine_fixture.h"
#include "engine/round_machine.h"
#include "engine/round_view.h"

TEST(RoundView, FormatsTheTimeOfDayOfAnySeconds) {
    // Negative times must wrap into the day before, where the % of C++ would keep the sign: -1 is
    // 23:59, and -90000, 25 hours back, is 23:00. Seconds are cut, so 59 is still 00:00.
    struct Case {
        LocalSeconds t;
        const char16_t* text;
    } cases[] = {
        {0, u"00:00"},     {59, u"00:00"},         {86399, u"23:59"},  {86400, u"00:00"},
        {-1, u"23:59"},    {-86400, u"00:00"},     {-86401, u"23:59"}, {BASE_WALL + 3723, u"11:02"},
        {90061, u"01:01"}, {-3600 * 25, u"23:00"},
    };
    for (const Case& c : cases) {
        char16_t out[CLOCK_TEXT_CAPACITY];
        format_clock_hhmm(out, c.t);
        EXPECT_EQ(text16(out), text16(c.text)) << c.t;
    }
}

TEST_F(EngineTest, TitleNamesTimesAndProjectOfEachState) {
    add_project(3, u"Writing");
    add_project(5, u"Old", 1);
    add_project(7, u"A name of exactly forty units, abcdefghi");
    // Ten minutes of pause move the planned 10:30 to 10:40. Paused with 20 minutes left, 930000
    // gives 10:15:30 + 20:00 = 10:35:30, shown as 10:35. At 600400 the 1199.6 s left count as 1200
    // and give 10:30:00; cut to 1199 they would show 10:29.
    struct Case {
        const char* name;
        int32_t project_id;
        int64_t pause_ms, resume_ms, now_ms;  // -1: no pause or no resume
        const char16_t* title;
    } cases[] = {
        {"running", 0, -1, -1, 5000, u"10:00\u201310:30 \u2014 No project"},
        {"second stretch shows the planned end", 0, 600000, 1200000, 1300000, u"10:00\u201310:40 \u2014 No project"},
        {"paused: the end if resumed now", 3, 600000, -1, 930000, u"10:00\u201310:35 \u2014 Writing"},
        {"paused within a second rounds the rest up", 3, 600400, -1, 600400, u"10:00\u201310:30 \u2014 Writing"},
        {"deleted project keeps its name", 5, -1, -1, 1000, u"10:00\u201310:30 \u2014 Old"},
        {"unknown project", 9, -1, -1, 1000, u"10:00\u201310:30 \u2014 No project"},
        {"longest name", 7, -1, -1, 1000, u"10:00\u201310:30 \u2014 A name of exactly forty units, abcdefghi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // toggle_round pauses or resumes a Round that is under way; from idle it is sure to start
        // a new one for this case.
        app->round_state = ROUND_IDLE;
        app->current_project_id = c.project_id;
        toggle_round(app, at_ms(0));
        if (c.pause_ms >= 0) toggle_round(app, at_ms(c.pause_ms));
        if (c.resume_ms >= 0) toggle_round(app, at_ms(c.resume_ms));
        // Called by hand, as no tick runs between the toggles and now_ms.
        update_title(app, at_ms(c.now_ms));
        EXPECT_EQ(text16(app->title), text16(c.title));
        finish_round(app, at_ms(c.now_ms));
        EXPECT_EQ(text16(app->title), u"Quorimo");
    }
}

TEST_F(EngineTest, FinishedTitleShowsTheLoggedRoundAndItsProject) {
    add_project(3, u"Writing");
    add_project(4, u"Reading");
    app->current_project_id = 3;
    app->round_length_ms = 60000;
    toggle_round(app, at_ms(0));
    on_tick(app, at_ms(95000));  // late: the logged end is 10:01
    // The chosen project and the old project's deleted flag both change after the finish; the
    // title must go on naming the project the Round was logged with.
    app->current_project_id = 4;
    find_project(&app->projects, 3)->deleted = 1;
    update_title(app, at_ms(100000));
    EXPECT_EQ(text16(app->title), u"10:00\u201310:01 \u2014 Writing");
}

TEST_F(EngineTest, TitleReportsOnlyChanges) {
    EXPECT_EQ(update_title(app, at_ms(0)), 0u);  // idle, already "Quorimo"
    EXPECT_EQ(toggle_round(app, at_ms(0)) & FX_TITLE, FX_TITLE);
    EXPECT_EQ(update_title(app, at_ms(400)), 0u);
    EXPECT_EQ(update_title(app, at_ms(900)), 0u);
    EXPECT_EQ(update_title(app, at_ms(600000)), 0u);  // the planned end is fixed while running
    toggle_round(app, at_ms(600000));
    EXPECT_EQ(update_title(app, at_ms(600999)), 0u);
    // The end is worked out in whole seconds: 10:10:59 plus the 20 minutes left is 10:30:59, still
    // 10:30.
    EXPECT_EQ(update_title(app, at_ms(659999)), 0u);
    EXPECT_EQ(update_title(app, at_ms(660000)), FX_TITLE);  // paused a minute: the end moved to 10:31
    EXPECT_EQ(text16(app->title), u"10:00\u201310:31 \u2014 No project");
}

TEST_F(EngineTest, ProgressFollowsStateAndCountedThousandths) {
    // The rows are one running session: each starts from the state the row before it left, so none
    // can be moved or dropped alone. A thousandth of 30 minutes is 1800 ms and part thousandths
    // are cut, so 1799 gives 0. The 900000 ms left at the resume at 999999 run out at 1899999.
    struct Case {
        int64_t at_ms;
        int action;  // 0 none, 1 toggle, 2 tick, 3 finish
        int32_t state, permille;
        Effects effect;
    } cases[] = {
        {0, 0, ROUND_IDLE, 0, 0},
        {0, 1, ROUND_RUNNING, 0, FX_PROGRESS},
        {1799, 0, ROUND_RUNNING, 0, 0},
        {1800, 0, ROUND_RUNNING, 1, FX_PROGRESS},
        {900000, 0, ROUND_RUNNING, 500, FX_PROGRESS},
        {900000, 1, ROUND_PAUSED, 500, FX_PROGRESS},
        {999999, 0, ROUND_PAUSED, 500, 0},
        {999999, 1, ROUND_RUNNING, 500, FX_PROGRESS},
        {1899999, 2, ROUND_FINISHED, 1000, FX_PROGRESS},
        {1999999, 0, ROUND_FINISHED, 1000, 0},
        {2000000, 1, ROUND_RUNNING, 0, FX_PROGRESS},
        {2000000, 3, ROUND_IDLE, 0, FX_PROGRESS},
    };
    set_option(OPT_REMIND, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at_ms);
        ClockSample s = at_ms(c.at_ms);
        Effects effects;
        if (c.action == 1)
            effects = toggle_round(app, s);
        else if (c.action == 2)
            effects = on_tick(app, s);
        else if (c.action == 3)
            effects = finish_round(app, s);
        else
            effects = update_progress(app, s);
        EXPECT_EQ(effects & FX_PROGRESS, c.effect);
        // The call above has stored the state and thousandths it reported, so asking again at the
        // same moment must find no change.
        EXPECT_EQ(update_progress(app, s), 0u);
        EXPECT_EQ(app->progress_state, c.state);
        EXPECT_EQ(app->progress_permille, c.permille);
    }
}
