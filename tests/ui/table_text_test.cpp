// The Stats table and the History figures as the clipboard takes them: a
// spreadsheet pastes them as columns, one line per table line, times and
// dates in forms it reads.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/input_handlers.h"
#include "engine/main_window_events.h"
#include "platform/key_codes.h"
#include "ui/table_text.h"

namespace {

// Runs the table composers against a real rounds.csv in the fixture's data folder, so the expected
// strings also depend on the reading and summing of Rounds. Each test sets the period or view,
// recomputes the model and compares the whole text or its first line.
class TableTextTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_data_folder();
        // The tab inside this name would split a column when pasted; the expected texts show it
        // turned into a space.
        add_project(1, u"Writing");
        add_project(2, u"Tabs\there");
        // Written after the data folder is set up and before a test computes figures. A failure
        // here is fatal, so the test body does not run on missing data.
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"),
                                     "start,end,seconds,project_id\n"
                                     "2024-04-29T09:00:00,2024-04-29T09:25:00,1500,1\n"
                                     "2024-05-01T08:00:00,2024-05-01T10:05:00,7500,2\n"
                                     "2024-05-01T09:30:00,2024-05-01T09:55:00,1500,1\n"));
    }
    std::u16string table_text() {
        TableText table{};
        EXPECT_TRUE(compose_stats_table_text(&app->stats, day_number_of(BASE_WALL), &table));
        // The text is copied before free_table_text releases it, and a null text compares as an
        // empty string.
        std::u16string text = table.text == nullptr ? u"" : table.text;
        free_table_text(&table);
        return text;
    }
};

TEST_F(TableTextTest, TheTableIsTabSeparatedWithThePeriodAHeaderAndTheListedRounds) {
    compute_custom_range_stats(1);
    // Projects come by time, longest first: 7500 s is 2:05:00, then 1500 + 1500 = 3000 s is
    // 0:50:00. Only Writing has its Rounds listed, the later first, yet the total counts both
    // projects: 10500 s is 2:55:00.
    EXPECT_EQ(table_text(),
              u"Custom range\t2024-04-28\t2024-05-01\r\n"
              u"Project\tStart\tEnd\tTime\r\n"
              u"Tabs here\t\t\t2:05:00\r\n"
              u"Writing\t\t\t0:50:00\r\n"
              u"Writing\t2024-05-01 09:30:00\t2024-05-01 09:55:00\t0:25:00\r\n"
              u"Writing\t2024-04-29 09:00:00\t2024-04-29 09:25:00\t0:25:00\r\n"
              u"Total\t\t\t2:55:00\r\n");

    app->stats.period = PERIOD_ALL_TIME;
    // The period alone changes no figures; the model is recomputed for it before the text is
    // composed.
    reset_stats(&app->stats, &app->projects, day_number_of(BASE_WALL));
    std::u16string all_time = table_text();
    // Cutting at the first carriage return leaves the period line, which carries no dates for all
    // time.
    EXPECT_EQ(all_time.substr(0, all_time.find(u'\r')), u"All time");

    app->stats.period = PERIOD_TODAY;
    reset_stats(&app->stats, &app->projects, day_number_of(BASE_WALL));
    std::u16string today = table_text();
    EXPECT_EQ(today.substr(0, today.find(u'\r')), u"Today\t2024-05-01\t2024-05-01");
}

TEST_F(TableTextTest, TheHistoryFiguresAreOneLinePerDayOrMonthWithTheirRounds) {
    struct Case {
        int32_t view;
        int32_t project_id;
        const char16_t* filter;
        std::u16string text;
    } cases[] = {
        {HISTORY_WEEK, HISTORY_ALL_PROJECTS, u"All projects",
         u"Week\t2024-04-29\t2024-05-05\tAll projects\r\nDay\tTime\tRounds\r\n"
         u"2024-04-29\t0:25:00\t1\r\n2024-04-30\t0:00:00\t0\r\n2024-05-01\t2:30:00\t2\r\n"
         u"2024-05-02\t0:00:00\t0\r\n2024-05-03\t0:00:00\t0\r\n2024-05-04\t0:00:00\t0\r\n"
         u"2024-05-05\t0:00:00\t0\r\nTotal\t2:55:00\t3\r\n"},
        {HISTORY_YEAR, 2, u"Tabs\there",
         u"Year\t2024-01-01\t2024-12-31\tTabs here\r\nMonth\tTime\tRounds\r\n"
         u"2024-01\t0:00:00\t0\r\n2024-02\t0:00:00\t0\r\n2024-03\t0:00:00\t0\r\n2024-04\t0:00:00\t0\r\n"
         u"2024-05\t2:05:00\t1\r\n2024-06\t0:00:00\t0\r\n2024-07\t0:00:00\t0\r\n2024-08\t0:00:00\t0\r\n"
         u"2024-09\t0:00:00\t0\r\n2024-10\t0:00:00\t0\r\n2024-11\t0:00:00\t0\r\n2024-12\t0:00:00\t0\r\n"
         u"Total\t2:05:00\t1\r\n"},
    };
    for (const Case& c : cases) {
        app->history.view = c.view;
        app->history.project_id = c.project_id;
        // View and project are set before the span and the figures are worked out. On 2024-05-01
        // the week holds 7500 + 1500 = 9000 s, 2:30:00 in two Rounds.
        set_history_span(&app->history, day_number_of(BASE_WALL));
        compute_history(&app->history, &app->projects, day_number_of(BASE_WALL));
        TableText table{};
        // Fatal on failure, because the next line reads table.text.
        ASSERT_TRUE(compose_history_table_text(&app->history, c.filter, &table));
        EXPECT_EQ(std::u16string(table.text), c.text);
        free_table_text(&table);
    }
}

TEST_F(TableTextTest, CtrlCCopiesOnTheStatsAndHistoryTabsOnly) {
    EXPECT_EQ(key_action_of(VK_CODE_C, SHORTCUT_CTRL), KEY_COPY);
    EXPECT_EQ(key_action_of(VK_CODE_C, 0), 0);
    struct Case {
        int32_t tab;
        Effects effects;
    } cases[] = {{TAB_TIMER, 0}, {TAB_STATS, FX_COPY_TABLE}, {TAB_HISTORY, FX_COPY_TABLE}, {TAB_OPTIONS, 0}};
    for (const Case& c : cases) {
        app->tab = c.tab;
        // The handler is checked by the effects it returns, compared whole, so an additional
        // effect would fail too.
        EXPECT_EQ(on_key(app, at_ms(0), KEY_COPY), c.effects) << c.tab;
    }
}

}  // namespace
