// The Stats table as the clipboard takes it: a spreadsheet pastes it as
// columns, one line per table line, times and dates in forms it reads.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/input_handlers.h"
#include "engine/main_window_events.h"
#include "platform/key_codes.h"
#include "ui/table_text.h"

namespace {

class TableTextTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_data_folder();
        add_project(1, u"Writing");
        add_project(2, u"Tabs\there");
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"),
                                     "start,end,seconds,project_id\n"
                                     "2024-04-29T09:00:00,2024-04-29T09:25:00,1500,1\n"
                                     "2024-05-01T08:00:00,2024-05-01T10:05:00,7500,2\n"
                                     "2024-05-01T09:30:00,2024-05-01T09:55:00,1500,1\n"));
    }
    std::u16string table_text() {
        TableText table{};
        EXPECT_TRUE(compose_stats_table_text(&app->stats, day_number_of(BASE_WALL), &table));
        std::u16string text = table.text == nullptr ? u"" : table.text;
        free_table_text(&table);
        return text;
    }
};

TEST_F(TableTextTest, TheTableIsTabSeparatedWithThePeriodAHeaderAndTheListedRounds) {
    compute_custom_range_stats(1);
    EXPECT_EQ(table_text(),
              u"Custom range\t2024-04-28\t2024-05-01\r\n"
              u"Project\tStart\tEnd\tTime\r\n"
              u"Tabs here\t\t\t2:05:00\r\n"
              u"Writing\t\t\t0:50:00\r\n"
              u"Writing\t2024-05-01 09:30:00\t2024-05-01 09:55:00\t0:25:00\r\n"
              u"Writing\t2024-04-29 09:00:00\t2024-04-29 09:25:00\t0:25:00\r\n"
              u"Total\t\t\t2:55:00\r\n");

    app->stats.period = PERIOD_ALL_TIME;
    reset_stats(&app->stats, &app->projects, day_number_of(BASE_WALL));
    std::u16string all_time = table_text();
    EXPECT_EQ(all_time.substr(0, all_time.find(u'\r')), u"All time");

    app->stats.period = PERIOD_TODAY;
    reset_stats(&app->stats, &app->projects, day_number_of(BASE_WALL));
    std::u16string today = table_text();
    EXPECT_EQ(today.substr(0, today.find(u'\r')), u"Today\t2024-05-01\t2024-05-01");
}

TEST_F(TableTextTest, CtrlCCopiesOnTheStatsTabOnly) {
    EXPECT_EQ(key_action_of(VK_CODE_C, SHORTCUT_CTRL), KEY_COPY);
    EXPECT_EQ(key_action_of(VK_CODE_C, 0), 0);
    struct Case {
        int32_t tab;
        Effects effects;
    } cases[] = {{TAB_TIMER, 0}, {TAB_STATS, FX_COPY_TABLE}, {TAB_OPTIONS, 0}};
    for (const Case& c : cases) {
        app->tab = c.tab;
        EXPECT_EQ(on_key(app, at_ms(0), KEY_COPY), c.effects) << c.tab;
    }
}

}  // namespace
