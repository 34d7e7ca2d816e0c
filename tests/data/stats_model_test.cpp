// The statistics model: period ranges, time per project, the single Rounds
// of expanded projects, the table's line walk and its scroll bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/rounds_log.h"
#include "data/stats_model.h"
#include "support/test_dates.h"
#include "support/test_files.h"
#include "text/utf_convert.h"
#include "text/wide_text.h"

namespace {

// Turns model names into bytes that gtest can compare and print. A failed conversion gives a
// visible marker, so it cannot pass for an empty name.
std::string utf8(const char16_t* text) {
    char buffer[256];
    int32_t n = utf8_from_utf16(buffer, sizeof buffer, text);
    return n < 0 ? "<invalid>" : std::string(buffer, n);
}

// The way back, for names written in the tests as UTF-8. The converter's count sets the length, so
// no terminator is needed.
std::u16string utf16(const std::string& text) {
    char16_t buffer[256];
    int32_t n = utf16_from_utf8(buffer, 256, text.data(), static_cast<int32_t>(text.size()));
    return n < 0 ? u"<invalid>" : std::u16string(buffer, n);
}

// Both ends belong to the period, and the current week, month and year run on to their last day,
// past today: for January 15 this month ends on the 31st. The cases also cross a year end, a leap
// February and a March 31, whose last month has no such day.
TEST(StatsModel, PeriodsAreInclusiveDayRanges) {
    struct Case {
        const char* today;
        int32_t period;
        const char* from;
        const char* to;
    } cases[] = {
        {"2024-05-05", PERIOD_TODAY, "2024-05-05", "2024-05-05"},
        {"2024-05-05", PERIOD_YESTERDAY, "2024-05-04", "2024-05-04"},
        {"2024-05-05", PERIOD_THIS_WEEK, "2024-04-29", "2024-05-05"},  // a Sunday ends its week
        {"2024-05-05", PERIOD_LAST_WEEK, "2024-04-22", "2024-04-28"},
        {"2024-05-06", PERIOD_THIS_WEEK, "2024-05-06", "2024-05-12"},  // a Monday starts one
        {"1969-12-28", PERIOD_THIS_WEEK, "1969-12-22", "1969-12-28"},  // days before day 0
        {"2024-01-15", PERIOD_THIS_MONTH, "2024-01-01", "2024-01-31"},
        {"2024-01-15", PERIOD_LAST_MONTH, "2023-12-01", "2023-12-31"},
        {"2024-02-10", PERIOD_THIS_MONTH, "2024-02-01", "2024-02-29"},
        {"2023-02-10", PERIOD_THIS_MONTH, "2023-02-01", "2023-02-28"},
        {"2024-03-31", PERIOD_LAST_MONTH, "2024-02-01", "2024-02-29"},
        {"2024-12-31", PERIOD_THIS_MONTH, "2024-12-01", "2024-12-31"},
        {"2024-07-01", PERIOD_THIS_YEAR, "2024-01-01", "2024-12-31"},
    };
    for (const Case& c : cases) {
        StatsModel model{};
        model.period = c.period;
        DayNumber from = 0, to = 0;
        stats_period_days(&model, day_of(c.today), &from, &to);
        EXPECT_EQ(from, day_of(c.from)) << c.today << " period " << c.period;
        EXPECT_EQ(to, day_of(c.to)) << c.today << " period " << c.period;
    }

    StatsModel model{};
    DayNumber from = 0, to = 0;
    model.period = PERIOD_ALL_TIME;
    stats_period_days(&model, day_of("2024-05-05"), &from, &to);
    // All time is an ordinary range too, 2^40 days to either side of day 0, so it needs no flag of
    // its own for the caller.
    EXPECT_EQ(from, -(DayNumber{1} << 40));
    EXPECT_EQ(to, DayNumber{1} << 40);
    // A custom range is handed back as set, whatever today is.
    model.period = PERIOD_CUSTOM;
    model.range_from = day_of("2024-04-01");
    model.range_to = day_of("2024-04-03");
    stats_period_days(&model, day_of("2024-05-05"), &from, &to);
    EXPECT_EQ(from, day_of("2024-04-01"));
    EXPECT_EQ(to, day_of("2024-04-03"));
    // The name ends in the single character U+2026, not in three dots.
    EXPECT_EQ(utf8(STATS_PERIODS[PERIOD_CUSTOM].name), "Custom range\u2026");
}

// One project line of the table, with what the tests compare: shown name, seconds and id.
struct Line {
    std::string name;
    int64_t seconds;
    int32_t project_id;
    bool operator==(const Line& o) const {
        return name == o.name && seconds == o.seconds && project_id == o.project_id;
    }
};
// Lets gtest print a differing line readably; it finds the operator because it stands in the same
// namespace as the type.
std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << "{" << l.name << "," << l.seconds << "," << l.project_id << "}";
}

// A Round line of the table: its row_index and the project it is shown under.
struct RoundLine {
    int32_t row_index;
    int32_t project_id;
    bool operator==(const RoundLine& o) const { return row_index == o.row_index && project_id == o.project_id; }
};
std::ostream& operator<<(std::ostream& out, const RoundLine& l) {
    return out << "{row " << l.row_index << ", project " << l.project_id << "}";
}

// Fixture with a project table, a log folder and one model that is reused by each compute of a
// test, so a second compute must replace the results of the first.
class Stats : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
        ASSERT_TRUE(text_copy(projects.dir, DATA_DIR_CAPACITY, folder.path16().c_str()));
    }
    void TearDown() override {
        free_stats(&model);
        free_projects(&projects);
    }

    // Appends without looking for the id, which lets a test add the same id twice.
    void add_project(int32_t id, const std::string& name, int32_t deleted = 0) {
        Project* p = append_project(&projects);
        ASSERT_NE(p, nullptr);
        p->id = id;
        p->deleted = deleted;
        ASSERT_TRUE(text_copy(p->name, PROJECT_NAME_CAPACITY, utf16(name).c_str()));
    }
    // Replaces the whole log and puts the header in front, so the first readable line passed in is
    // row 0.
    void write_log(const std::vector<std::string>& lines) {
        std::string bytes = "start,end,seconds,project_id\n";
        for (const std::string& line : lines) bytes += line + "\n";
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), bytes));
    }
    // Sets just the period; expanded projects and the scroll carry over from the call before.
    void compute(int32_t period, const char* today) {
        model.period = period;
        compute_stats(&model, &projects, day_of(today));
    }

    // Copies the lines in table order, so comparing the result checks the sorting as well.
    std::vector<Line> rows() const {
        std::vector<Line> out;
        for (int32_t i = 0; i < model.row_count; i++)
            out.push_back(Line{utf8(model.rows[i].name), model.rows[i].seconds, model.rows[i].project_id});
        return out;
    }
    std::vector<RoundLine> round_lines() const {
        std::vector<RoundLine> out;
        for (int32_t i = 0; i < model.round_row_count; i++)
            out.push_back(RoundLine{model.round_rows[i].row_index, model.round_rows[i].project_id});
        return out;
    }

    TempFolder folder;
    ProjectTable projects{};
    StatsModel model{};
};

// A Round counts wholly on the day it starts, and time of an id without a project goes to No
// project.
TEST_F(Stats, SumsTimePerProjectOverThePeriod) {
    add_project(1, "Writing");
    add_project(2, "alpha", 1);  // deleted, but its logged time still shows under its name
    add_project(3, "Beta");
    add_project(4, "Idle");    // no time: no row
    add_project(3, "Shadow");  // a repeated id: the first project with it wins
    write_log({
        "2024-05-04T23:50:00,2024-05-05T00:20:00,1800,1",  // belongs wholly to May 4
        "2024-05-05T09:00:00,2024-05-05T09:25:00,1500,1",
        "2024-05-05T10:00:00,2024-05-05T10:10:00,600,3",
        "2024-05-05T11:00:00,2024-05-05T11:10:00,600,2",
        "2024-05-05T12:00:00,2024-05-05T12:05:00,300,99",  // unknown id
        "2024-05-05T13:00:00,2024-05-05T13:01:00,60,0",
        "2024-05-06T00:00:00,2024-05-06T00:30:00,1800,4",  // the next day
        "damaged,row",
    });

    // No project gets 360 seconds: 300 of the unknown id 99 and 60 of id 0. The total is 1500 +
    // 600 + 600 + 360 = 3060.
    compute(PERIOD_TODAY, "2024-05-05");
    // Equal times are ordered by name regardless of case: alpha before Beta.
    EXPECT_EQ(rows(),
              (std::vector<Line>{{"Writing", 1500, 1}, {"alpha", 600, 2}, {"Beta", 600, 3}, {"No project", 360, 0}}));
    EXPECT_EQ(utf8(model.total.name), "Total");
    EXPECT_EQ(model.total.seconds, 3060);
    EXPECT_EQ(model.total.project_id, 0);

    // The Round from 23:50 to 00:20 gives all its 1800 seconds to May 4, none to May 5.
    compute(PERIOD_YESTERDAY, "2024-05-05");
    EXPECT_EQ(rows(), (std::vector<Line>{{"Writing", 1800, 1}}));
    EXPECT_EQ(model.total.seconds, 1800);

    // Adds the Round of May 4 and that of May 6 to the 3060 of today: 3060 + 1800 + 1800 = 6660.
    compute(PERIOD_ALL_TIME, "2024-05-05");
    EXPECT_EQ(
        rows(),
        (std::vector<Line>{
            {"Writing", 3300, 1}, {"Idle", 1800, 4}, {"alpha", 600, 2}, {"Beta", 600, 3}, {"No project", 360, 0}}));
    EXPECT_EQ(model.total.seconds, 6660);
}

TEST_F(Stats, RowsWithABlankForTheTCountAndLinesThatCannotBeReadAreCounted) {
    add_project(1, "Writing");
    write_log({
        "2024-05-05 09:00:00,2024-05-05 09:25:00,1500,1",
        "2024-05-05T10:00:00,2024-05-05T10:10:00,600,1",
        "",
        "damaged,row",
        "2024-05-05T11:00:00,2024-05-05T11:10:00,600",
    });
    compute(PERIOD_TODAY, "2024-05-05");
    // 1500 from the row written with a blank plus 600 from the one with a T.
    EXPECT_EQ(rows(), (std::vector<Line>{{"Writing", 2100, 1}}));
    // The damaged line and the row without a project id count; the empty line does not.
    EXPECT_EQ(model.unreadable_lines, 2);
    // The new log has no bad line, so the count must start afresh on each compute and not add to
    // the 2 from before.
    write_log({"2024-05-05T10:00:00,2024-05-05T10:10:00,600,1"});
    compute(PERIOD_YESTERDAY, "2024-05-05");  // the count is the file's, whatever the period
    EXPECT_EQ(model.unreadable_lines, 0);
}

// The ids are multiples of 128 from 128 to 5120, so they agree in their low seven bits. The last
// id in the log, 5248, is such a multiple as well but belongs to no project, and its 50 seconds
// must end up under No project instead of under a neighbour. The five times differ, so the order
// shows which project got which.
TEST_F(Stats, IdsThatShareAHashPlaceStillFindTheirProjects) {
    for (int32_t i = 1; i <= 40; i++) add_project(i * 128, "P" + std::to_string(i));
    write_log({
        "2024-05-05T09:00:00,2024-05-05T09:00:10,10,5120",  // 40 * 128
        "2024-05-05T09:00:00,2024-05-05T09:00:20,20,128", "2024-05-05T09:00:00,2024-05-05T09:00:30,30,256",
        "2024-05-05T09:00:00,2024-05-05T09:00:40,40,384",
        "2024-05-05T09:00:00,2024-05-05T09:00:50,50,5248",  // 41 * 128: not in the table
    });
    compute(PERIOD_TODAY, "2024-05-05");
    EXPECT_EQ(rows(),
              (std::vector<Line>{
                  {"No project", 50, 0}, {"P3", 40, 384}, {"P2", 30, 256}, {"P1", 20, 128}, {"P40", 10, 5120}}));
}

TEST_F(Stats, NoRoundsMeansAnEmptyTableAndAZeroTotal) {
    add_project(1, "Writing");
    compute(PERIOD_ALL_TIME, "2024-05-05");  // no rounds.csv at all
    EXPECT_EQ(model.row_count, 0);
    EXPECT_EQ(model.total.seconds, 0);
    EXPECT_EQ(utf8(model.total.name), "Total");
    // A log with just its header must give the same empty table as no log, even with a project
    // expanded.
    write_log({});
    set_expanded(&model, 1, true);
    compute(PERIOD_ALL_TIME, "2024-05-05");
    EXPECT_EQ(model.row_count, 0);
    EXPECT_EQ(model.round_row_count, 0);
    int32_t round = 7;
    EXPECT_EQ(stats_line_at(&model, 0, &round), -1);
}

// Row indexes count readable rows only: "not a row" is passed over, so the 11:00 Round is row 1.
// The Round of the missing project 7 is listed under No project, with id 0.
TEST_F(Stats, ExpandedProjectsListTheirRoundsUnderTheirLines) {
    add_project(1, "Writing");
    add_project(2, "Reading");
    write_log({
        "2024-05-05T09:00:00,2024-05-05T09:30:00,1800,1",  // row 0
        "not a row",
        "2024-05-05T11:00:00,2024-05-05T11:10:00,600,0",   // row 1
        "2024-05-05T10:00:00,2024-05-05T10:30:00,1800,1",  // row 2
        "2024-05-05T09:00:00,2024-05-05T09:05:00,300,1",   // row 3: same start as row 0
        "2024-05-05T12:00:00,2024-05-05T12:10:00,600,7",   // row 4: missing project
        "2024-05-04T12:00:00,2024-05-04T12:10:00,600,1",   // row 5: outside the period
        "2024-05-05T08:00:00,2024-05-05T08:50:00,3000,2",  // row 6
    });
    // Ids are expanded in another order than the table shows them; the lines follow the table,
    // Writing first and No project last.
    set_expanded(&model, 0, true);
    set_expanded(&model, 1, true);
    set_expanded(&model, 3, true);  // a project with no line shows nothing
    compute(PERIOD_TODAY, "2024-05-05");
    // Writing has 1800 + 1800 + 300 = 3900 seconds; the 600 of May 4 stay out. No project has 600
    // + 600.
    ASSERT_EQ(rows(), (std::vector<Line>{{"Writing", 3900, 1}, {"Reading", 3000, 2}, {"No project", 1200, 0}}));
    // Later starts first, equal starts by the later row; Reading is collapsed.
    EXPECT_EQ(round_lines(), (std::vector<RoundLine>{{2, 1}, {3, 1}, {0, 1}, {4, 0}, {1, 0}}));
    EXPECT_EQ(model.round_rows[0].start, at("2024-05-05T10:00:00"));
    EXPECT_EQ(model.round_rows[0].end, at("2024-05-05T10:30:00"));
    EXPECT_EQ(model.round_rows[0].seconds, 1800);

    // What each visible line stands for: the project's row, and the Round's index in round_rows,
    // or -1 on the project line itself. The index runs on across projects, so the Rounds of No
    // project are 3 and 4. Three project lines and five Rounds make eight lines.
    struct Expect {
        int32_t row;
        int32_t round;
    } walk[] = {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}, {2, -1}, {2, 3}, {2, 4}};
    for (int32_t line = 0; line < 8; line++) {
        // Starts from a value that no line has, which shows that stats_line_at sets it on project
        // lines too.
        int32_t round = 99;
        EXPECT_EQ(stats_line_at(&model, line, &round), walk[line].row) << line;
        EXPECT_EQ(round, walk[line].round) << line;
    }
    int32_t round = 99;
    // Line numbers past the last line or below zero give -1 for the row.
    EXPECT_EQ(stats_line_at(&model, 8, &round), -1);
    EXPECT_EQ(stats_line_at(&model, -1, &round), -1);

    // Collapsing takes effect with the next compute, which drops Writing's Rounds and moves those
    // of No project to the front of the array.
    set_expanded(&model, 1, false);
    compute(PERIOD_TODAY, "2024-05-05");
    EXPECT_EQ(round_lines(), (std::vector<RoundLine>{{4, 0}, {1, 0}}));
}

// Adding 4 twice counts once, and removing 5, which was not there, changes nothing: three ids,
// then two. Id 0 is a real entry here, No project, so it cannot mean an empty place.
TEST_F(Stats, SetExpandedKeepsEachIdOnce) {
    set_expanded(&model, 4, true);
    set_expanded(&model, 4, true);
    set_expanded(&model, 0, true);
    set_expanded(&model, 9, true);
    EXPECT_EQ(model.expanded_count, 3);
    set_expanded(&model, 4, false);
    set_expanded(&model, 5, false);
    EXPECT_EQ(model.expanded_count, 2);
    EXPECT_FALSE(is_expanded(&model, 4));
    EXPECT_TRUE(is_expanded(&model, 0));
    EXPECT_TRUE(is_expanded(&model, 9));

    // A reset collapses the projects as well.
    reset_stats(&model, &projects, day_of("2024-05-05"));
    EXPECT_EQ(model.expanded_count, 0);
    EXPECT_FALSE(is_expanded(&model, 0));
}

TEST_F(Stats, ScrollIsPulledBackWhenTheTableShrinks) {
    add_project(1, "Writing");
    add_project(2, "Reading");
    std::vector<std::string> log;
    // Ten Rounds of project 1, starting at the full hours from 00 to 09.
    for (int32_t i = 0; i < 10; i++)
        log.push_back("2024-05-05T0" + std::to_string(i % 10) + ":00:00,2024-05-05T09:30:00,60,1");
    log.push_back("2024-05-05T10:00:00,2024-05-05T10:30:00,60,2");
    write_log(log);
    set_expanded(&model, 1, true);
    compute(PERIOD_TODAY, "2024-05-05");
    // Two project lines and ten Rounds. With eight lines visible, the largest scroll is 12 - 8 =
    // 4.
    ASSERT_EQ(model.row_count + model.round_row_count, 12);
    model.scroll = 4;  // the bottom: lines 4..11 visible
    // Computing again at the bound must not move the table.
    compute(PERIOD_TODAY, "2024-05-05");
    EXPECT_EQ(model.scroll, 4);

    set_expanded(&model, 1, false);
    compute(PERIOD_TODAY, "2024-05-05");
    EXPECT_EQ(model.scroll, 0);  // two lines fit without scrolling

    // A reset goes back to the top and does not keep the old position.
    model.scroll = 3;
    reset_stats(&model, &projects, day_of("2024-05-05"));
    EXPECT_EQ(model.scroll, 0);
}

// Moving changes the log, not the model; the new project shows after the next compute.
TEST_F(Stats, AMovedRoundShowsUnderItsNewProject) {
    add_project(1, "Writing");
    add_project(2, "Reading");
    write_log({"2024-05-05T09:00:00,2024-05-05T09:30:00,1800,1", "2024-05-05T10:00:00,2024-05-05T10:30:00,1800,2"});
    set_expanded(&model, 1, true);
    compute(PERIOD_TODAY, "2024-05-05");
    ASSERT_EQ(round_lines(), (std::vector<RoundLine>{{0, 1}}));

    // The row index in the model's Round line is the one reassign_round takes. The last argument
    // is null as the moved row is not wanted back.
    ASSERT_TRUE(reassign_round(projects.dir, model.round_rows[0].row_index, 2, nullptr));
    set_expanded(&model, 2, true);
    compute(PERIOD_TODAY, "2024-05-05");
    EXPECT_EQ(rows(), (std::vector<Line>{{"Reading", 3600, 2}}));
    // The moved Round is still row 0, since its line stays in place in the file, and it comes
    // second because it starts earlier. Project 1 is still expanded but has no line left.
    EXPECT_EQ(round_lines(), (std::vector<RoundLine>{{1, 2}, {0, 2}}));
}

TEST_F(Stats, FreeStatsReleasesTheArraysAndKeepsTheChoices) {
    add_project(1, "Writing");
    write_log({"2024-05-05T09:00:00,2024-05-05T09:30:00,1800,1"});
    set_expanded(&model, 1, true);
    // Plain day numbers that the chosen period does not use, so they can only be found again below
    // if they were kept.
    model.range_from = 10;
    model.range_to = 20;
    compute(PERIOD_THIS_WEEK, "2024-05-05");
    model.scroll = 0;
    ASSERT_EQ(model.round_row_count, 1);
    // Pointers are nulled and counts zeroed along with the release, so the second free_stats in
    // TearDown finds nothing left to free.
    free_stats(&model);
    EXPECT_EQ(model.rows, nullptr);
    EXPECT_EQ(model.round_rows, nullptr);
    EXPECT_EQ(model.expanded, nullptr);
    EXPECT_EQ(model.row_count + model.round_row_count + model.expanded_count, 0);
    EXPECT_EQ(model.period, PERIOD_THIS_WEEK);
    EXPECT_EQ(model.range_from, 10);
    EXPECT_EQ(model.range_to, 20);
}

}  // namespace
