// The History model: its spans, its bars measured against the Stats model's
// custom ranges over the same days, and the summary (total, average per day
// worked, best bar, streak) over a table of logs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/history_model.h"
#include "data/stats_model.h"
#include "support/test_dates.h"
#include "support/test_files.h"
#include "text/wide_text.h"

namespace {

// Each case takes the start of the span that holds `day`, moves it by `steps` whole spans and
// gives the result to set_history_span, so a wrong start and a wrong step both show up in
// span_first. For 2024-12-05 in the month view the start is 2024-12-01, two steps lead to
// 2025-02-01, and the span ends on the 28th.
TEST(HistorySpan, StartsOnMondayTheFirstOrJanuaryFirstAndSteps) {
    struct Case {
        int32_t view;
        const char* day;
        int32_t steps;
        const char* first;  // of the span `steps` after the one holding `day`
        const char* last;
    } cases[] = {
        {HISTORY_WEEK, "2026-12-20", 0, "2026-12-14", "2026-12-20"},  // a Sunday ends its week
        {HISTORY_WEEK, "2026-12-14", 0, "2026-12-14", "2026-12-20"},
        {HISTORY_WEEK, "2026-12-31", 1, "2027-01-04", "2027-01-10"},
        {HISTORY_WEEK, "1970-01-01", -1, "1969-12-22", "1969-12-28"},
        {HISTORY_MONTH, "2024-02-29", 0, "2024-02-01", "2024-02-29"},
        {HISTORY_MONTH, "2024-01-31", -1, "2023-12-01", "2023-12-31"},
        {HISTORY_MONTH, "2024-12-05", 2, "2025-02-01", "2025-02-28"},
        {HISTORY_YEAR, "2026-07-04", 0, "2026-01-01", "2026-12-31"},
        {HISTORY_YEAR, "2026-07-04", -3, "2023-01-01", "2023-12-31"},
    };
    for (const Case& c : cases) {
        HistoryModel model{};
        model.view = c.view;
        set_history_span(&model, history_span_step(c.view, history_span_start(c.view, day_of(c.day)), c.steps));
        EXPECT_EQ(model.span_first, day_of(c.first)) << c.day << " view " << c.view << " steps " << c.steps;
        EXPECT_EQ(model.span_last, day_of(c.last)) << c.day << " view " << c.view << " steps " << c.steps;
        // A year has one bar for each month, a week or month one for each day. Both ends belong to
        // the span, hence the + 1: December 14 to 20 gives 20 - 14 + 1 = 7 bars.
        int32_t bars = c.view == HISTORY_YEAR ? 12 : static_cast<int32_t>(model.span_last - model.span_first + 1);
        // Fatal on a mismatch, because the lines below index bars with the expected count.
        ASSERT_EQ(model.bar_count, bars);
        EXPECT_EQ(model.bars[0].first_day, model.span_first);
        EXPECT_EQ(model.bars[bars - 1].last_day, model.span_last);
        // Neighbouring bars must meet with no gap and no overlap, or a Round would be counted in
        // no bar or in two.
        for (int32_t i = 1; i < bars; i++) EXPECT_EQ(model.bars[i].first_day, model.bars[i - 1].last_day + 1);
    }
}

class History : public ::testing::Test {
protected:
    // A fatal failure here, also one inside add_project, keeps googletest from running the test
    // body on a half-built fixture.
    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
        ASSERT_TRUE(text_copy(projects.dir, DATA_DIR_CAPACITY, folder.path16().c_str()));
        add_project(1, u"Writing");
        add_project(2, u"Reading", 1);  // deleted: its Rounds still count under it
    }
    // Runs even when an ASSERT has left the test body early, so the tables are released on that
    // path too. The models history() returns only point at `pending` and need no release of their
    // own here.
    void TearDown() override {
        free_stats(&stats);
        free_projects(&projects);
        free_pending_rounds(&pending);
    }
    // The null check must come before the fields are written. ASSERT_NE returns from this helper
    // alone, not from its caller.
    void add_project(int32_t id, const char16_t* name, int32_t deleted = 0) {
        Project* p = append_project(&projects);
        ASSERT_NE(p, nullptr);
        p->id = id;
        p->deleted = deleted;
        ASSERT_TRUE(text_copy(p->name, PROJECT_NAME_CAPACITY, name));
    }
    // Lines are given without their line end. An empty list leaves just the header, which is the
    // log of the "empty log" case.
    void write_log(const std::vector<std::string>& lines) {
        std::string bytes = "start,end,seconds,project_id\n";
        for (const std::string& line : lines) bytes += line + "\n";
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), bytes));
    }
    // The Round goes into the pending list in memory and not into rounds.csv, so it reaches a
    // total only if the model adds both sources. Its end is start plus seconds, as if no clock
    // change fell within it.
    void add_pending(const char* start, int32_t seconds, int32_t project_id) {
        RoundRecord record{at(start), at(start) + seconds, seconds, project_id};
        ASSERT_TRUE(take_in_left_rounds(&pending, &record, 1));
    }
    // `day` can be any day of the wanted span: for Wednesday 2026-12-16 in the week view, bar 0 is
    // still Monday the 14th. The returned model keeps a pointer to the fixture's pending list, so
    // it must not outlive the fixture.
    HistoryModel history(int32_t view, const char* day, int32_t project_id, const char* today) {
        HistoryModel model{};
        model.view = view;
        model.project_id = project_id;
        model.pending = &pending;
        // The view has to be set before this, since it decides how long the span is and how many
        // bars it has; compute_history then fills those bars.
        set_history_span(&model, day_of(day));
        compute_history(&model, &projects, day_of(today));
        return model;
    }
    // What the Stats tab shows for a custom range: the total, or the line of
    // the project filtered (0 when it has none).
    int64_t stats_seconds(DayNumber from, DayNumber to, int32_t project_id) {
        stats.period = PERIOD_CUSTOM;
        stats.range_from = from;
        stats.range_to = to;
        stats.pending = &pending;
        // This "today" is later than every Round in these tests and differs from the one the
        // History model gets, so the comparison also expects range totals not to depend on it.
        compute_stats(&stats, &projects, day_of("2030-01-01"));
        if (project_id == HISTORY_ALL_PROJECTS) return stats.total.seconds;
        for (int32_t i = 0; i < stats.row_count; i++)
            if (stats.rows[i].project_id == project_id) return stats.rows[i].seconds;
        return 0;
    }

    TempFolder folder;
    ProjectTable projects{};
    // Both models read this one list, so a pending Round has to show in both of their totals.
    PendingRounds pending{};
    StatsModel stats{};
};

// No expected numbers are written down here; the Stats model supplies them. For the week of
// 2026-12-16 under filter 0, the bars hold 1800 s on the 14th, 3600 s on the 15th (the row with id
// 99) and 1200 s pending on the 16th, 6600 s in total.
TEST_F(History, EveryBarAndSpanEqualsTheStatsTotalOfTheSameDays) {
    write_log({
        "2026-11-30T23:50:00,2026-12-01T00:40:00,3000,1",  // past midnight: November's
        "2026-12-01T09:00:00,2026-12-01T09:25:00,1500,1",
        "2026-12-01T10:00:00,2026-12-01T10:25:00,1500,2",
        "2026-12-14T08:00:00,2026-12-14T08:30:00,1800,0",
        "2026-12-15T08:00:00,2026-12-15T09:00:00,3600,99",  // an id not in the table: No project
        "2026-12-20T23:59:59,2026-12-21T00:24:59,1500,1",   // a Sunday's, though it ends on Monday
        "2026-12-31T12:00:00,2026-12-31T12:10:00,600,2",
        "2027-01-01T00:00:00,2027-01-01T00:10:00,600,1",
        "damaged,row",
        "2026-10-25T02:30:00,2026-10-25T02:10:00,2400,1",  // in the hour a clock change repeats
        "2025-12-31T23:00:00,2025-12-31T23:30:00,1800,1",
    });
    // Falls on the same day as a logged row, so with no filter the bar of the 15th must add both:
    // 3600 + 900 = 4500 s.
    add_pending("2026-12-15T10:00:00", 900, 1);
    add_pending("2026-12-16T23:30:00", 1200, 0);
    struct Span {
        int32_t view;
        const char* day;
    } spans[] = {
        {HISTORY_WEEK, "2026-12-16"},  {HISTORY_WEEK, "2026-12-21"},  {HISTORY_WEEK, "2026-12-29"},
        {HISTORY_MONTH, "2026-12-01"}, {HISTORY_MONTH, "2026-11-15"}, {HISTORY_MONTH, "2026-10-25"},
        {HISTORY_YEAR, "2026-06-01"},  {HISTORY_YEAR, "2025-01-01"},  {HISTORY_YEAR, "2027-03-01"},
    };
    const int32_t filters[] = {HISTORY_ALL_PROJECTS, 1, 2, 0, 99};
    for (const Span& span : spans) {
        for (int32_t filter : filters) {
            HistoryModel model = history(span.view, span.day, filter, "2026-12-16");
            // An id not in the table counts under No project, in both tabs.
            int32_t stats_id = filter == 99 ? 0 : filter;
            // In the year view a bar covers a whole month, so this compares ranges of many days as
            // well as single days.
            for (int32_t i = 0; i < model.bar_count; i++)
                EXPECT_EQ(model.bars[i].seconds,
                          stats_seconds(model.bars[i].first_day, model.bars[i].last_day, stats_id))
                    << "view " << span.view << " of " << span.day << ", project " << filter << ", bar " << i;
            // Checked apart from the bars, since the total could be wrong while each bar is right.
            EXPECT_EQ(model.total_seconds, stats_seconds(model.span_first, model.span_last, stats_id))
                << "view " << span.view << " of " << span.day << ", project " << filter;
        }
    }
}

TEST_F(History, SummaryGivesTotalAverageBestAndStreak) {
    struct Case {
        const char* name;
        std::vector<std::string> log;
        int32_t view;
        // Serves twice: it picks the span shown, and it is the day the streak is counted back
        // from.
        const char* today;
        int64_t total;
        // Counts Rounds that start inside the span. In the case with the gap, the row of December
        // 12 lies in the week before, so 2 of the 3 rows count.
        int32_t rounds;
        // Counts days, not Rounds or bars. Two Rounds on December 15 make one day, and the year
        // case has 4 days worked in only 3 months.
        int32_t days_worked;
        // Total divided by days worked, not by the days of the span: 7800 s over 3 days gives
        // 2600.
        int64_t average;
        // An index into bars, or -1 when nothing was worked. A tie goes to the earlier bar: May
        // has 3600 + 1800 = 5400 s, July has 5400 s too, and index 4, May, is expected.
        int32_t best_bar;
        // Consecutive days with a Round, ending today or, if today has none yet, yesterday. A last
        // Round two days ago gives 0.
        int32_t streak;
    } cases[] = {
        {"empty log", {}, HISTORY_WEEK, "2026-12-16", 0, 0, 0, 0, -1, 0},
        {"today with a Round, and the two days before",
         {"2026-12-14T09:00:00,2026-12-14T10:00:00,3600,1", "2026-12-15T09:00:00,2026-12-15T09:30:00,1800,1",
          "2026-12-15T11:00:00,2026-12-15T11:30:00,1800,0", "2026-12-16T09:00:00,2026-12-16T09:10:00,600,1"},
         HISTORY_WEEK,
         "2026-12-16",
         7800,
         4,
         3,
         2600,
         0,
         3},
        {"today without a Round: the streak ends yesterday",
         {"2026-12-14T09:00:00,2026-12-14T10:00:00,3600,1", "2026-12-15T09:00:00,2026-12-15T10:00:00,3600,1"},
         HISTORY_WEEK,
         "2026-12-16",
         7200,
         2,
         2,
         3600,
         0,
         2},
        {"a gap of a day before yesterday ends the streak",
         {"2026-12-12T09:00:00,2026-12-12T10:00:00,3600,1", "2026-12-14T09:00:00,2026-12-14T10:00:00,3600,1",
          "2026-12-15T09:00:00,2026-12-15T11:00:00,7200,1"},
         HISTORY_WEEK,
         "2026-12-15",
         10800,
         2,
         2,
         5400,
         1,
         2},
        {"two days without a Round: no streak",
         {"2026-12-13T09:00:00,2026-12-13T10:00:00,3600,1"},
         HISTORY_WEEK,
         "2026-12-15",
         0,
         0,
         0,
         0,
         -1,
         0},
        {"the streak reaches back past the span, and a future Round is not in it",
         {"2026-11-29T09:00:00,2026-11-29T09:01:00,60,1", "2026-11-30T09:00:00,2026-11-30T09:01:00,60,1",
          "2026-12-01T09:00:00,2026-12-01T09:01:00,60,1", "2026-12-03T09:00:00,2026-12-03T09:01:00,60,1"},
         HISTORY_MONTH,
         "2026-12-01",
         120,
         2,
         2,
         60,
         0,
         3},
        {"a Round past midnight counts on the day it started",
         {"2026-12-14T23:30:00,2026-12-15T00:30:00,3600,1", "2026-12-16T10:00:00,2026-12-16T10:10:00,600,1"},
         HISTORY_WEEK,
         "2026-12-16",
         4200,
         2,
         2,
         2100,
         0,
         1},
        {"a Round in the repeated hour of a clock change is its start day's",
         {"2026-10-24T22:00:00,2026-10-24T22:30:00,1800,1", "2026-10-25T02:30:00,2026-10-25T02:10:00,2400,1"},
         HISTORY_WEEK,
         "2026-10-25",
         4200,
         2,
         2,
         2100,
         6,
         2},
        {"the best month of a year, equal months the first",
         {"2026-03-02T09:00:00,2026-03-02T10:00:00,3600,1", "2026-05-02T09:00:00,2026-05-02T10:00:00,3600,1",
          "2026-05-09T09:00:00,2026-05-09T09:30:00,1800,1", "2026-07-01T09:00:00,2026-07-01T10:30:00,5400,1"},
         HISTORY_YEAR,
         "2026-12-16",
         14400,
         4,
         4,
         3600,
         4,
         0},
    };
    for (const Case& c : cases) {
        // Replaces the table of the case before. Nothing is added to the pending list in this
        // test, so the rows written here are the only Rounds.
        write_log(c.log);
        HistoryModel model = history(c.view, c.today, HISTORY_ALL_PROJECTS, c.today);
        EXPECT_EQ(model.total_seconds, c.total) << c.name;
        EXPECT_EQ(model.total_rounds, c.rounds) << c.name;
        EXPECT_EQ(model.days_worked, c.days_worked) << c.name;
        // The empty case has 0 days worked and expects an average of 0, so the division must not
        // be reached there.
        EXPECT_EQ(history_average_seconds(&model), c.average) << c.name;
        EXPECT_EQ(model.best_bar, c.best_bar) << c.name;
        EXPECT_EQ(model.streak, c.streak) << c.name;
    }
}

TEST_F(History, FilterCountsOneProjectsRoundsAndItsStreak) {
    write_log({"2026-12-14T09:00:00,2026-12-14T10:00:00,3600,1", "2026-12-15T09:00:00,2026-12-15T10:00:00,3600,0",
               "2026-12-16T09:00:00,2026-12-16T09:10:00,600,1"});
    add_pending("2026-12-15T12:00:00", 300, 2);
    HistoryModel all = history(HISTORY_WEEK, "2026-12-16", HISTORY_ALL_PROJECTS, "2026-12-16");
    EXPECT_EQ(all.total_rounds, 4);
    // Three days only because the 15th counts through Rounds of other projects; under filter 1
    // that day is a gap, and the streak falls to 1.
    EXPECT_EQ(all.streak, 3);
    HistoryModel writing = history(HISTORY_WEEK, "2026-12-16", 1, "2026-12-16");
    EXPECT_EQ(writing.total_seconds, 4200);
    // Bar 1 is Tuesday the 15th, which has a logged and a pending Round, neither of them of
    // project 1.
    EXPECT_EQ(writing.bars[1].rounds, 0);
    EXPECT_EQ(writing.streak, 1);
    HistoryModel reading = history(HISTORY_WEEK, "2026-12-16", 2, "2026-12-16");
    EXPECT_EQ(reading.total_seconds, 300);  // the pending Round of a deleted project
    EXPECT_EQ(reading.bars[1].rounds, 1);
    EXPECT_EQ(reading.streak, 1);  // yesterday's Round, none today
}

}  // namespace
