// The wake-up schedule as a property: an hour of each state is simulated by
// firing the timer after the delay that next_wakeup_delay asks for (at least
// 10 ms, as the applier arms it) and running on_tick there.
#include <algorithm>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/reminders.h"
#include "engine/round_keeping.h"
#include "engine/round_machine.h"
#include "engine/wakeup_schedule.h"
#include "platform/file_faults.h"

namespace {

const int64_t HOUR_MS = 3600000;
const int64_t NO_INPUT = -1;  // for last_input_ms: the user keeps typing

struct Wake {
    int64_t at_ms;
    Effects effects;
};

ClockSample sample_with_input(int64_t ms, int64_t last_input_ms) {
    return at_ms(ms, last_input_ms == NO_INPUT ? 0 : ms - last_input_ms);
}

// Every wake-up from `from_ms` up to `until_ms`, with the user's last input
// at `last_input_ms`.
std::vector<Wake> simulate(AppState* app, int64_t from_ms, int64_t until_ms, int64_t last_input_ms = NO_INPUT) {
    std::vector<Wake> wakes;
    int64_t now = from_ms;
    while (wakes.size() < 100000) {
        int32_t delay = next_wakeup_delay(app, sample_with_input(now, last_input_ms));
        if (delay < 0) break;
        now += delay < 10 ? 10 : delay;
        if (now > until_ms) break;
        wakes.push_back({now, on_tick(app, sample_with_input(now, last_input_ms))});
    }
    return wakes;
}

}  // namespace

TEST_F(EngineTest, ShownRunningRoundWakesOncePerDisplayedSecond) {
    app->round_length_ms = 120 * 60000;
    set_option(OPT_IDLE, 1);
    toggle_round(app, at_ms(317));  // off the wall clock's second
    std::vector<Wake> wakes = simulate(app, 317, 317 + HOUR_MS);
    ASSERT_EQ(wakes.size(), 3600u);
    for (size_t i = 0; i < wakes.size(); i++) {
        ASSERT_EQ(counted_now_ms(app, at_ms(wakes[i].at_ms)), (int64_t)(i + 1) * 1000) << i;
        // Only the time moved on: the frame is drawn where it changed.
        ASSERT_EQ(wakes[i].effects & (FX_REPAINT | FX_REPAINT_TICK), FX_REPAINT_TICK) << i;
    }
}

TEST_F(EngineTest, OneMinuteRoundWakesOnEachSecondOfTheRemainingTimeThenFinishes) {
    app->round_length_ms = 60000;
    toggle_round(app, at_ms(0));
    toggle_round(app, at_ms(14700));  // pause with 45.3 s left
    toggle_round(app, at_ms(20000));
    std::vector<Wake> wakes = simulate(app, 20000, 70000);
    ASSERT_EQ(wakes.size(), 46u);
    EXPECT_EQ(wakes[0].at_ms, 20300);
    EXPECT_EQ(wakes[44].at_ms, 64300);
    EXPECT_EQ(wakes[45].at_ms, 65300);
    EXPECT_EQ(app->round_state, ROUND_FINISHED);
    EXPECT_EQ(wakes[45].effects & FX_SHOW_NOTICE, FX_SHOW_NOTICE);
}

TEST_F(EngineTest, MinimizedRunningRoundWakesAtMostEveryThirtySeconds) {
    struct Case {
        int64_t length_ms, pause_at_ms;  // paused for 5 s at pause_at_ms, or never
        std::vector<int64_t> first_gaps;
        size_t wakes;
    } cases[] = {
        {120 * 60000, -1, {30000, 30000}, 120},
        // 45.3 s left after the pause: 30 s, then the rest, then the Round is over.
        {60000, 14700, {30000, 15300}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length_ms);
        TearDown();
        SetUp();
        set_option(OPT_REMIND, 0);
        app->round_length_ms = c.length_ms;
        toggle_round(app, at_ms(0));
        int64_t start = 0;
        if (c.pause_at_ms >= 0) {
            toggle_round(app, at_ms(c.pause_at_ms));
            start = c.pause_at_ms + 5000;
            toggle_round(app, at_ms(start));
        }
        on_visibility(app, at_ms(start), 0);
        // Only while the Round runs: time's up starts its notice's own cadence.
        int64_t left = c.length_ms - counted_now_ms(app, at_ms(start));
        std::vector<Wake> wakes = simulate(app, start, start + (left < HOUR_MS ? left : HOUR_MS));
        ASSERT_EQ(wakes.size(), c.wakes);
        int64_t previous = start;
        for (size_t i = 0; i < wakes.size(); i++) {
            if (i < c.first_gaps.size()) {
                EXPECT_EQ(wakes[i].at_ms - previous, c.first_gaps[i]) << i;
            }
            EXPECT_LE(wakes[i].at_ms - previous, 30000) << i;
            bool finishing = i + 1 == wakes.size() && app->round_state == ROUND_FINISHED;
            if (!finishing) {
                EXPECT_EQ(wakes[i].effects & (FX_REPAINT | FX_REPAINT_TICK), 0u) << i;
            }
            previous = wakes[i].at_ms;
        }
        EXPECT_EQ(counted_now_ms(app, at_ms(start + HOUR_MS)), c.length_ms < HOUR_MS ? c.length_ms : HOUR_MS);
    }
}

TEST_F(EngineTest, PausedRoundWakesForTheBlinkWhenShownAndEachMinuteWhenMinimized) {
    toggle_round(app, at_ms(0));
    toggle_round(app, at_ms(12345));  // 1787.655 s left: the projected end is at :47.655 past
    std::vector<Wake> shown = simulate(app, 12345, 12345 + HOUR_MS);
    ASSERT_EQ(shown.size(), 7200u);
    for (size_t i = 0; i < shown.size(); i++) ASSERT_EQ(shown[i].at_ms, 12345 + (int64_t)(i + 1) * 500) << i;

    int64_t start = 12345 + HOUR_MS;
    on_visibility(app, at_ms(start), 0);
    std::vector<Wake> minimized = simulate(app, start, start + HOUR_MS);
    ASSERT_GE(minimized.size(), 60u);
    ASSERT_LE(minimized.size(), 61u);
    for (size_t i = 0; i < minimized.size(); i++) {
        // Each wake-up is the moment the title's projected end turns to the next minute.
        EXPECT_EQ(minimized[i].effects & FX_TITLE, FX_TITLE) << i;
        if (i > 0) {
            EXPECT_EQ(minimized[i].at_ms - minimized[i - 1].at_ms, 60000) << i;
        }
    }
    EXPECT_EQ(app->round_state, ROUND_PAUSED);
}

TEST_F(EngineTest, NothingPendingMeansNoWakeUp) {
    set_option(OPT_REMIND, 0);
    EXPECT_TRUE(simulate(app, 0, HOUR_MS).empty());  // idle
    app->round_length_ms = 60000;
    toggle_round(app, at_ms(0));
    simulate(app, 0, 60000);
    ASSERT_EQ(app->round_state, ROUND_FINISHED);
    on_notice_secondary(app, at_ms(61000));  // "Stop" with reminders off
    EXPECT_TRUE(simulate(app, 61000, 61000 + HOUR_MS).empty());
}

TEST_F(EngineTest, PendingNoticeWakesOnlyAtTheEdgesOfItsCadence) {
    const int64_t edges_s[] = {0,    60,   180,  240,  360,  420,  540,  600,  720,  780,  1020, 1080, 1320,
                               1380, 1620, 1680, 1920, 1980, 2220, 2280, 2520, 2580, 2820, 2880, 3120, 3180};
    struct Case {
        const char* name;
        bool from_times_up;
    } cases[] = {{"next-Round reminder", false}, {"time's up", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        int64_t due;
        if (c.from_times_up) {
            app->round_length_ms = 60000;
            toggle_round(app, at_ms(0));
            due = 60000;
            simulate(app, 0, due);  // the last wake-up is the time's-up tick
            ASSERT_EQ(app->round_state, ROUND_FINISHED);
        } else {
            schedule_next_round_reminder(app, at_ms(0));
            due = 120000;
            EXPECT_EQ(next_wakeup_delay(app, at_ms(0)), 120000);
        }
        std::vector<Wake> wakes = simulate(app, c.from_times_up ? due : 0, due + 3200000);
        std::vector<int64_t> expected;
        for (int64_t edge : edges_s) {
            if (!c.from_times_up || edge > 0) expected.push_back(due + edge * 1000);
        }
        std::vector<int64_t> got;
        for (const Wake& wake : wakes) {
            got.push_back(wake.at_ms);
            EXPECT_NE(wake.effects & (FX_SHOW_NOTICE | FX_HIDE_NOTICE), 0u) << wake.at_ms;
        }
        EXPECT_EQ(got, expected);
    }
}

TEST_F(EngineTest, IdleRuleFiresOnItsOwnWakeUpAndStopsCountingAtTheLastInput) {
    set_option(OPT_IDLE, 1);
    set_option(OPT_IDLE_MINUTES, 5);
    toggle_round(app, at_ms(0));
    // Last input at 10:02; the user is gone from then on.
    std::vector<Wake> wakes = simulate(app, 0, 420000, 120000);
    ASSERT_FALSE(wakes.empty());
    EXPECT_EQ(wakes.back().at_ms, 420000);
    EXPECT_EQ(app->round_state, ROUND_PAUSED);
    EXPECT_EQ(counted_now_ms(app, at_ms(420000)), 120000);
    EXPECT_EQ(app->notice.kind, NOTICE_IDLE);
    EXPECT_EQ(wakes.back().effects & (FX_SHOW_NOTICE | FX_BEEP | FX_FLASH), FX_SHOW_NOTICE);

    // Minimized, the idle rule still gets its moment; at most 30 s between.
    TearDown();
    SetUp();
    set_option(OPT_IDLE, 1);
    toggle_round(app, at_ms(0));
    on_visibility(app, at_ms(0), 0);
    wakes = simulate(app, 0, 600000, 100000);
    ASSERT_FALSE(wakes.empty());
    EXPECT_EQ(app->round_state, ROUND_PAUSED);
    EXPECT_EQ(counted_now_ms(app, at_ms(600000)), 100000);
    bool paused_at_threshold = false;
    for (const Wake& wake : wakes) paused_at_threshold |= wake.at_ms == 400000 && (wake.effects & FX_SHOW_NOTICE);
    EXPECT_TRUE(paused_at_threshold);
}

TEST_F(EngineTest, RunningDelayTakesTheIdleRuleIntoAccount) {
    set_option(OPT_IDLE, 1);
    toggle_round(app, at_ms(0));
    struct Case {
        int64_t at_ms, idle_ms;
        int32_t delay;
    } cases[] = {
        {400250, 0, 750},       // the next displayed second
        {400250, 299900, 100},  // the idle threshold comes first
        {100250, 299900, 750},  // measured against the stretch: 100.25 s into it
        {400250, 300100, 0},    // already past: now
    };
    for (const Case& c : cases) EXPECT_EQ(next_wakeup_delay(app, at_ms(c.at_ms, c.idle_ms)), c.delay) << c.at_ms;
    set_option(OPT_IDLE, 0);
    EXPECT_EQ(next_wakeup_delay(app, at_ms(400250, 300100)), 750);
}

// Every other message re-arms the timer. While the seconds run that keeps
// the same absolute target; once the length is reached the tick must not be
// pushed back a second, or time's up would never come while messages keep
// arriving.
TEST_F(EngineTest, OtherMessagesNeitherSkipSecondsNorPostponeTimesUp) {
    app->round_length_ms = 60000;
    toggle_round(app, at_ms(0));
    EXPECT_EQ(next_wakeup_delay(app, at_ms(60000)), 0);
    EXPECT_EQ(next_wakeup_delay(app, at_ms(60700)), 0);
    int64_t timer_due = next_wakeup_delay(app, at_ms(0));
    // A message every 400 ms between the seconds, and one exactly when the length is reached.
    std::vector<int64_t> messages;
    for (int64_t t = 130; t < 70000; t += 400) messages.push_back(t);
    messages.insert(std::upper_bound(messages.begin(), messages.end(), 60000), 60000);
    size_t next_message = 0;
    int64_t ticks = 0;
    int64_t finished_at = -1;
    while (finished_at < 0 && next_message < messages.size()) {
        int64_t now;
        if (messages[next_message] <= timer_due) {  // WM_TIMER comes last among due messages
            now = messages[next_message++];
        } else {
            now = timer_due;
            ticks++;
            on_tick(app, at_ms(now));
            if (app->round_state == ROUND_FINISHED) finished_at = now;
        }
        int32_t delay = next_wakeup_delay(app, at_ms(now));
        ASSERT_GE(delay, 0);
        timer_due = now + (delay < 10 ? 10 : delay);
    }
    EXPECT_EQ(ticks, 60);
    EXPECT_GE(finished_at, 60000);
    EXPECT_LE(finished_at, 60010);
}

TEST_F(EngineTest, OnlyTheMinimizedRefreshWakeUpsMayComeLate) {
    set_option(OPT_REMIND, 0);
    struct Case {
        const char* label;
        bool paused, minimized, idle_rule;
        int64_t at_ms;
        int32_t tolerance;
    } cases[] = {
        {"shown running", false, false, false, 5000, 0},
        {"shown paused", true, false, false, 5000, 0},
        {"minimized running, far from its end", false, true, false, 5000, WAKEUP_TOLERANCE_MS},
        {"minimized running, the wake-up at its end", false, true, false, 1800000 - 20000, 0},
        {"minimized running, its end just after", false, true, false, 1800000 - 30400, 400},
        {"minimized running, the idle rule just after", false, true, true, 5000, 200},
        {"minimized paused", true, true, false, 5000, WAKEUP_TOLERANCE_MS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        set_option(OPT_REMIND, 0);
        set_option(OPT_IDLE, c.idle_rule ? 1 : 0);
        // With no input since, the idle rule fires 30.2 s on: 0.2 s after the progress wake-up.
        app->idle_override_ms = 30200;
        toggle_round(app, at_ms(0));
        if (c.paused) toggle_round(app, at_ms(c.at_ms));
        if (c.minimized) on_visibility(app, at_ms(c.at_ms), 0);
        EXPECT_EQ(next_wakeup_tolerance(app, at_ms(c.at_ms)), c.tolerance);
    }
    TearDown();
    SetUp();
    EXPECT_EQ(next_wakeup_tolerance(app, at_ms(0)), 0);  // idle: no wake-up at all
}

// Every wake-up of a minimized Round delivered as late as allowed: it wakes
// no more often than on time and ends on the moment its length is reached.
TEST_F(EngineTest, LateMinimizedWakeUpsStillEndTheRoundOnTime) {
    set_option(OPT_REMIND, 0);
    int32_t wakes[2] = {0, 0};
    int64_t end[2] = {0, 0};
    for (int late = 0; late < 2; late++) {
        TearDown();
        SetUp();
        set_option(OPT_REMIND, 0);
        app->round_length_ms = 25 * 60000 + 400;
        toggle_round(app, at_ms(0));
        on_visibility(app, at_ms(0), 0);
        int64_t now = 0;
        while (app->round_state == ROUND_RUNNING && wakes[late] < 1000) {
            int32_t delay = next_wakeup_delay(app, at_ms(now));
            now += (delay < 10 ? 10 : delay) + (late ? next_wakeup_tolerance(app, at_ms(now)) : 0);
            on_tick(app, at_ms(now));
            wakes[late]++;
        }
        EXPECT_EQ(app->round_state, ROUND_FINISHED) << late;
        end[late] = now;
    }
    EXPECT_EQ(end[0], 25 * 60000 + 400);
    EXPECT_EQ(end[1], end[0]);
    EXPECT_LE(wakes[1], wakes[0]);
}

// A crash loses at most the minute since the last checkpoint: shown or
// minimized, with every wake-up as late as it may come, the checkpoint is
// never more than a minute old, and the shown window needs no wake-up for it
// beyond those on the Round's seconds; while saves fail, the wake-ups keep their
// pace instead of trying again at once.
TEST_F(EngineTest, TheCheckpointIsNeverMoreThanAMinuteOldWhateverTheWakeUpsDo) {
    for (bool minimized : {false, true}) {
        SCOPED_TRACE(minimized ? "minimized" : "shown");
        TearDown();
        SetUp();
        use_data_folder();
        set_option(OPT_REMIND, 0);
        app->round_length_ms = 20 * 60000;
        // Paused half a second in: the shown wake-ups on the Round's seconds
        // fall half a second off the checkpoint of the resume.
        toggle_round(app, at_ms(0));
        toggle_round(app, at_ms(500));
        toggle_round(app, at_ms(5000));
        on_visibility(app, at_ms(5000), minimized ? 0 : 1);
        int64_t now = 5000, last_checkpoint = app->checkpoint_tick_ms, oldest = 0;
        int32_t wakeups = 0;
        while (app->round_state == ROUND_RUNNING) {
            wakeups++;
            int32_t delay = next_wakeup_delay(app, at_ms(now));
            int64_t next = now + (delay < 10 ? 10 : delay) + next_wakeup_tolerance(app, at_ms(now));
            oldest = std::max(oldest, BASE_TICK_MS + next - last_checkpoint);
            now = next;
            on_tick(app, at_ms(now));
            last_checkpoint = app->checkpoint_tick_ms;
        }
        EXPECT_LE(oldest, CHECKPOINT_PERIOD_MS);
        // 1199.5 counted seconds were left: one wake-up on each second.
        if (!minimized) {
            EXPECT_EQ(wakeups, 1200);
        }
    }
    toggle_round(app, at_ms(2000000));
    arm_file_fault_as(FAULT_OPEN_WRITE, 0, -1, FILE_ERROR_DISK_FULL);
    on_tick(app, at_ms(2000000 + CHECKPOINT_PERIOD_MS));
    EXPECT_GE(next_wakeup_delay(app, at_ms(2000000 + CHECKPOINT_PERIOD_MS)), 1000);
    clear_file_faults();
}
