// The History tab by pointer and by keys: its place in the tab strip and
// the Tab order, the view, span and filter controls (the view and the
// filter kept in settings.ini), the arrows, pages and Home on the chart, a
// bar's click landing on the Stats tab with exactly its days, and when its
// figures are read again.
#include <string>

#include "data/rounds_log.h"
#include "engine/engine_fixture.h"
#include "engine/input_handlers.h"
#include "engine/round_machine.h"
#include "engine/wakeup_schedule.h"
#include "layout/layout.h"
#include "state/list_entries.h"
#include "ui/focus_order.h"
#include "ui/hit_test.h"
#include "ui/history_paint.h"

namespace {

// 2024-05-01, the fixture's day, is a Wednesday: its week is Apr 29 .. May 5.
const DayNumber TODAY = day_number_of(BASE_WALL);

class HistoryTab : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        compute_layout(&app->layout, 96, 1.0f);
        use_data_folder();
        add_project(1, u"Writing");
        add_project(2, u"Reading");
        write_rounds(
            "2024-04-29T09:00:00,2024-04-29T09:30:00,1800,1\n"
            "2024-04-30T23:50:00,2024-05-01T00:15:00,1500,2\n"  // Tuesday's, though it ends on Wednesday
            "2024-05-01T08:00:00,2024-05-01T08:25:00,1500,1\n"
            "2024-05-01T08:30:00,2024-05-01T08:55:00,1500,2\n"
            "2024-04-22T09:00:00,2024-04-22T10:00:00,3600,1\n");
    }
    void write_rounds(const std::string& rows) {
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), std::string(ROUNDS_HEADER) + rows));
    }
    Effects key(int32_t action) { return on_key(app, at_ms(0), action); }
    Effects click(int32_t id) { return on_click(app, at_ms(0), id); }
    void open_history() {
        click(CTL_TAB_HISTORY);
        ASSERT_EQ(app->tab, TAB_HISTORY);
    }
    std::string settings_ini() const {
        FileBytes file = read_file_bytes(folder.file("settings.ini"));
        return file.found ? file.bytes : std::string();
    }
    // The centre of bar `bar`, as the pointer would press it.
    int32_t hit_bar(int32_t bar) {
        Rect r{};
        EXPECT_TRUE(history_bar_rect(&app->layout, &app->history, bar, &r));
        return hit_test(app, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(HistoryTab, OpensOnTodaysWeekAndEachBarsClickShowsItsDayInStats) {
    key(KEY_NEXT_TAB);
    key(KEY_NEXT_TAB);  // Timer, Stats, History
    ASSERT_EQ(app->tab, TAB_HISTORY);
    EXPECT_EQ(app->history.span_first, TODAY - 2);
    ASSERT_EQ(app->history.bar_count, 7);
    EXPECT_EQ(app->history.bars[0].seconds, 1800);
    EXPECT_EQ(app->history.bars[1].seconds, 1500);
    EXPECT_EQ(app->history.bars[2].seconds, 3000);
    EXPECT_EQ(app->history.bars[2].rounds, 2);
    EXPECT_EQ(app->history.streak, 3);

    for (int32_t bar = 0; bar < 7; bar++) EXPECT_EQ(hit_bar(bar), CTL_HISTORY_BAR + bar) << bar;
    click(hit_bar(1));
    ASSERT_EQ(app->tab, TAB_STATS);
    EXPECT_EQ(app->stats.period, PERIOD_CUSTOM);
    EXPECT_EQ(app->stats.range_from, TODAY - 1);
    EXPECT_EQ(app->stats.range_to, TODAY - 1);
    EXPECT_EQ(app->stats.total.seconds, 1500);

    // The Year view's month opens as a range of the whole month.
    open_history();
    click(CTL_HISTORY_VIEW + HISTORY_YEAR);
    EXPECT_EQ(app->history.span_first, days_from_civil(2024, 1, 1));
    click(CTL_HISTORY_BAR + 3);
    EXPECT_EQ(app->stats.range_from, days_from_civil(2024, 4, 1));
    EXPECT_EQ(app->stats.range_to, days_from_civil(2024, 4, 30));
    EXPECT_EQ(app->stats.total.seconds, 1800 + 1500 + 3600);
}

TEST_F(HistoryTab, KeysReachEveryControlAndWalkTheChart) {
    open_history();
    int32_t ids[FOCUS_ORDER_CAPACITY];
    int32_t count = focus_order(app, ids);
    EXPECT_EQ(std::vector<int32_t>(ids, ids + count),
              (std::vector<int32_t>{CTL_TAB_TIMER, CTL_TAB_STATS, CTL_TAB_HISTORY, CTL_TAB_OPTIONS, CTL_HISTORY_VIEW,
                                    CTL_HISTORY_VIEW + 1, CTL_HISTORY_VIEW + 2, CTL_HISTORY_FILTER,
                                    CTL_HISTORY_PREVIOUS, CTL_HISTORY_NEXT, CTL_HISTORY_BAR + 2, CTL_SCALE_GRIP}));
    app->focus_control = CTL_HISTORY_NEXT;
    key(KEY_NEXT_CONTROL);
    EXPECT_EQ(app->focus_control, CTL_HISTORY_BAR + 2);  // today's bar
    key(KEY_RIGHT);
    EXPECT_EQ(app->focus_control, CTL_HISTORY_BAR + 3);
    key(KEY_LEFT);
    key(KEY_LEFT);
    key(KEY_LEFT);
    key(KEY_LEFT);
    EXPECT_EQ(app->focus_control, CTL_HISTORY_BAR + 0);  // stops at Monday
    key(KEY_PAGE_UP);
    EXPECT_EQ(app->history.span_first, TODAY - 9);
    EXPECT_EQ(app->history.bars[0].seconds, 3600);
    key(KEY_PAGE_DOWN);
    key(KEY_PAGE_DOWN);
    EXPECT_EQ(app->history.span_first, TODAY + 5);
    EXPECT_EQ(app->history.total_seconds, 0);
    key(KEY_HOME);
    EXPECT_EQ(app->history.span_first, TODAY - 2);
    EXPECT_EQ(app->focus_control, CTL_HISTORY_BAR + 2);
    key(KEY_ACTIVATE);
    ASSERT_EQ(app->tab, TAB_STATS);
    EXPECT_EQ(app->stats.range_from, TODAY);
    EXPECT_EQ(app->stats.total.seconds, 3000);

    // In the Month view Up and Down move a week.
    open_history();
    click(CTL_HISTORY_VIEW + HISTORY_MONTH);
    EXPECT_EQ(app->history.span_first, days_from_civil(2024, 5, 1));
    app->focus_control = CTL_HISTORY_BAR + 0;
    key(KEY_DOWN);
    EXPECT_EQ(app->focus_control, CTL_HISTORY_BAR + 7);
    key(KEY_UP);
    key(KEY_UP);
    EXPECT_EQ(app->focus_control, CTL_HISTORY_BAR + 0);
    click(CTL_HISTORY_PREVIOUS);
    EXPECT_EQ(app->history.span_first, days_from_civil(2024, 4, 1));
    EXPECT_EQ(app->history.bar_count, 30);
}

TEST_F(HistoryTab, TheViewAndTheFilterAreKeptInSettings) {
    open_history();
    click(CTL_HISTORY_VIEW + HISTORY_MONTH);
    click(CTL_HISTORY_FILTER);
    ASSERT_TRUE(app->list_open);
    ASSERT_EQ(app->list_kind, LIST_HISTORY_FILTER);
    const char16_t* text = nullptr;
    EXPECT_EQ(list_entry(app, 0, &text), ENTRY_ALL_PROJECTS);
    EXPECT_EQ(text16(text), u"All projects");
    EXPECT_EQ(list_entry(app, 1, nullptr), 0);
    EXPECT_EQ(list_entry(app, 3, nullptr), 2);
    EXPECT_EQ(list_entry_count(app), 4);
    click(CTL_LIST_ROW + 3);  // Reading
    EXPECT_FALSE(app->list_open);
    EXPECT_EQ(app->history.project_id, 2);
    EXPECT_EQ(app->history.total_seconds, 1500);  // May: only Reading's Round of the morning
    EXPECT_NE(settings_ini().find("history_view=1\nhistory_project=2\n"), std::string::npos) << settings_ini();

    Settings back;
    load_settings(&back, folder.path16().c_str());
    EXPECT_EQ(back.history_view, HISTORY_MONTH);
    EXPECT_EQ(back.history_project, 2);
    click(CTL_HISTORY_FILTER);
    click(CTL_LIST_ROW + 0);
    EXPECT_EQ(app->history.project_id, HISTORY_ALL_PROJECTS);
    EXPECT_NE(settings_ini().find("history_project=-1\n"), std::string::npos) << settings_ini();
}

TEST_F(HistoryTab, FiguresAreReadAgainWhenTheWindowShowsAgainNotOnATick) {
    open_history();
    int64_t before = app->history.total_seconds;
    write_rounds("2024-05-01T07:00:00,2024-05-01T07:10:00,600,1\n");
    on_tick(app, at_ms(1000));
    EXPECT_EQ(app->history.total_seconds, before);
    on_visibility(app, at_ms(2000), 0);
    on_visibility(app, at_ms(3000), 1);
    EXPECT_EQ(app->history.total_seconds, 600);
    // A Round logged while the tab is shown counts at once.
    toggle_round(app, at_ms(4000));
    finish_round(app, at_ms(4000 + 300000));
    EXPECT_EQ(app->history.total_seconds, 900);
    EXPECT_EQ(app->history.total_rounds, 2);
}

TEST_F(HistoryTab, ANewDayWhileATableIsShownComputesItAgain) {
    constexpr int64_t UNTIL_MIDNIGHT_MS = 14 * 3600 * 1000;  // from 10:00
    EXPECT_EQ(next_wakeup_delay(app, at_ms(0)), -1);         // the Timer tab, idle: nothing is due
    open_history();
    EXPECT_EQ(next_wakeup_delay(app, at_ms(0)), UNTIL_MIDNIGHT_MS);
    EXPECT_EQ(on_tick(app, at_ms(UNTIL_MIDNIGHT_MS - 1000)) & FX_REPAINT, 0u);
    EXPECT_EQ(on_tick(app, at_ms(UNTIL_MIDNIGHT_MS)) & FX_REPAINT, FX_REPAINT);
    EXPECT_EQ(app->tables_today, TODAY + 1);
    EXPECT_EQ(next_wakeup_delay(app, at_ms(UNTIL_MIDNIGHT_MS)), 24 * 3600 * 1000);
    on_visibility(app, at_ms(UNTIL_MIDNIGHT_MS), 0);
    EXPECT_EQ(next_wakeup_delay(app, at_ms(UNTIL_MIDNIGHT_MS)), -1);  // minimized: showing it again computes it
    on_visibility(app, at_ms(UNTIL_MIDNIGHT_MS), 1);

    // The Stats tab's "Today" moves on too.
    click(CTL_TAB_STATS);
    app->stats.period = PERIOD_TODAY;
    on_tick(app, at_ms(2 * UNTIL_MIDNIGHT_MS));
    EXPECT_EQ(app->stats.total.seconds, 0);
    on_visibility(app, at_ms(0), 0);
    on_visibility(app, at_ms(0), 1);  // back on the first day, as the clock was set back
    EXPECT_EQ(app->stats.total.seconds, 3000);
}

}  // namespace
