// The --report command: its options as the command line gives them, its
// figures over a small data folder (names beyond ASCII and with a comma and
// quotes, a Round past midnight, an unknown project id, a line that is no
// row, pending Rounds), each grouping and form to the byte, and the exit
// codes of a filter naming no project and of a folder that is not there. A
// pending Round that rounds.csv holds already counts once.
#include <string>

#include "data/local_time.h"
#include "data/stats_model.h"
#include "engine/engine_fixture.h"
#include "engine/remote_request.h"
#include "engine/report_command.h"
#include "support/test_files.h"

namespace {

// The word reported depends on the fault: a bad value or a repeated option comes with its value,
// as in "--by week", while a missing value, a missing partner date or a clash names the option
// alone. A bad value wins over --help, and --period as the value of --data-dir is no option.
TEST(ReportOptions, CommandLinesGiveTheirOptionsOrTheUsage) {
    // The period, grouping and format columns are compared for report rows only; the zeros in the
    // other rows are fillers.
    struct Case {
        const char16_t* cmdline;
        int32_t kind;
        int32_t period;
        int32_t grouping;
        int32_t format;
        const char16_t* bad_word;
    } cases[] = {
        {u"q.exe --report", REMOTE_REPORT, PERIOD_THIS_WEEK, REPORT_BY_PROJECT, REPORT_TEXT, u""},
        {u"q.exe --report --period last-month --by day --format csv", REMOTE_REPORT, PERIOD_LAST_MONTH, REPORT_BY_DAY,
         REPORT_CSV, u""},
        {u"q.exe --format json --by round --period all-time --report --data-dir --period", REMOTE_REPORT,
         PERIOD_ALL_TIME, REPORT_BY_ROUND, REPORT_JSON, u""},
        {u"q.exe --report --from 2026-12-01 --to 2026-12-01 --project \"a, \\\"b\\\"\"", REMOTE_REPORT, PERIOD_CUSTOM,
         REPORT_BY_PROJECT, REPORT_TEXT, u""},
        {u"q.exe --report --period today --help", REMOTE_HELP, 0, 0, 0, u""},
        {u"q.exe --report --period fortnight", REMOTE_USAGE, 0, 0, 0, u"--period fortnight"},
        {u"q.exe --report --period Today", REMOTE_USAGE, 0, 0, 0, u"--period Today"},
        {u"q.exe --report --by week", REMOTE_USAGE, 0, 0, 0, u"--by week"},
        {u"q.exe --report --format xml --help", REMOTE_USAGE, 0, 0, 0, u"--format xml"},
        {u"q.exe --report --by day --by round", REMOTE_USAGE, 0, 0, 0, u"--by round"},
        {u"q.exe --report --period", REMOTE_USAGE, 0, 0, 0, u"--period"},
        {u"q.exe --report --from 2026-02-30 --to 2026-03-01", REMOTE_USAGE, 0, 0, 0, u"--from 2026-02-30"},
        {u"q.exe --report --from 2026-1-05 --to 2026-03-01", REMOTE_USAGE, 0, 0, 0, u"--from 2026-1-05"},
        {u"q.exe --report --from 2026-03-02 --to 2026-03-01", REMOTE_USAGE, 0, 0, 0, u"--from"},
        {u"q.exe --report --from 2026-03-01", REMOTE_USAGE, 0, 0, 0, u"--from"},
        {u"q.exe --report --to 2026-03-01", REMOTE_USAGE, 0, 0, 0, u"--to"},
        {u"q.exe --report --period today --from 2026-03-01 --to 2026-03-02", REMOTE_USAGE, 0, 0, 0, u"--period"},
        {u"q.exe --period today", REMOTE_USAGE, 0, 0, 0, u"--period"},
        {u"q.exe --status --by day", REMOTE_USAGE, 0, 0, 0, u"--by"},
        {u"q.exe --report --status", REMOTE_USAGE, 0, 0, 0, u"--status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cmdline, c.cmdline + text16(c.cmdline).size()));
        RemoteRequest request = read_remote_request(c.cmdline);
        EXPECT_EQ(request.kind, c.kind);
        // Checked for each kind, so a report or help row must also leave bad_word empty.
        EXPECT_EQ(text16(request.bad_word), text16(c.bad_word));
        if (c.kind != REMOTE_REPORT) continue;
        EXPECT_EQ(request.report.period, c.period);
        EXPECT_EQ(request.report.grouping, c.grouping);
        EXPECT_EQ(request.report.format, c.format);
    }
    // A date followed by more blanks than a word holds, then a letter, is no date.
    std::u16string cut = u"q.exe --report --to 2026-12-31 --from \"2026-12-01" + std::u16string(300, u' ') + u"x\"";
    EXPECT_EQ(read_remote_request(cut.c_str()).kind, REMOTE_USAGE);
    // The two dates may come in either order on the line; from and to are told apart by their
    // option, not by their place.
    RemoteRequest range = read_remote_request(u"q.exe --report --to 2026-12-31 --from 2026-12-01");
    EXPECT_EQ(range.report.from, days_from_civil(2026, 12, 1));
    EXPECT_EQ(range.report.to, days_from_civil(2026, 12, 31));
    // Inside a quoted value a backslash before a quote gives a plain quote, so the name arrives as
    // a, "b" with its comma kept.
    RemoteRequest filtered = read_remote_request(u"q.exe --report --project \"a, \\\"b\\\"\"");
    EXPECT_EQ(filtered.has_project, 1);
    EXPECT_EQ(text16(filtered.project), u"a, \"b\"");
}

// Wednesday 2026-12-16; this week is 2026-12-14 to 2026-12-20.
const DayNumber TODAY = days_from_civil(2026, 12, 16);

// Gives each test its own small data folder. In the week of TODAY, Alpha has 1500 seconds, the
// second project 1800, the deleted third 2400, and "No project" 600 + 1800 = 2400, since the
// unknown id 9 is counted there with id 0. That makes 8100, or 2:15:00. The Round of 13 December
// falls in the week before.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The second name is quoted in the file, with its inner quotes doubled. The third literal
        // is split after \x9C because the "be" of "ber" would otherwise be read as more hex
        // digits.
        ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"),
                                     "id,name,deleted\n"
                                     "1,Alpha,0\n"
                                     "2,\"Caf\xC3\xA9, \"\"Z\"\"\",0\n"
                                     "3,\xC3\x9C"
                                     "ber,1\n"));
        // The line that is no row stands in the middle, so the Rounds after it show that reading
        // goes on past it. The Round from 23:50 to 00:20 is one row of 1800 seconds, which the
        // reports by day put whole on 14 December, the day it starts.
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"),
                                     "start,end,seconds,project_id\n"
                                     "2026-12-13T10:00:00,2026-12-13T10:15:00,900,1\n"
                                     "2026-12-14T09:00:00,2026-12-14T09:25:00,1500,1\n"
                                     "2026-12-14T23:50:00,2026-12-15T00:20:00,1800,2\n"
                                     "not,a,row\n"
                                     "2026-12-15T10:00:00,2026-12-15T10:10:00,600,0\n"
                                     "2026-12-15T11:00:00,2026-12-15T11:30:00,1800,9\n"));
        // The first row is found in no other file, so project 3 appears in a report only if
        // pending Rounds are read. The second repeats a row of rounds.csv exactly; counting it
        // twice would give Alpha 3000 seconds instead of 1500.
        ASSERT_TRUE(write_file_bytes(folder.file("pending-rounds.csv"),
                                     "start,end,seconds,project_id\n"
                                     "2026-12-16T08:00:00,2026-12-16T08:40:00,2400,3\n"
                                     // Logged already, as a hand-over cut short leaves it: counted once.
                                     "2026-12-14T09:00:00,2026-12-14T09:25:00,1500,1\n"));
    }

    // The report of `cmdline`'s options over the folder: its exit code, and
    // its standard output and error into `out` and `error`.
    int report(const char16_t* cmdline, std::string* out, std::string* error = nullptr) {
        RemoteRequest request = read_remote_request(cmdline);
        // This check cannot be a fatal one, since gtest's ASSERT macros return without a value and
        // this method returns an int.
        EXPECT_EQ(request.kind, REMOTE_REPORT);
        // Both start zeroed, so a text that run_report leaves alone keeps null bytes and is handed
        // on as an empty string.
        ReportText text = {}, message = {};
        // The day is passed in, so "today" and "this week" mean the same dates whenever the test
        // runs.
        int code = run_report(&request, folder.path16().c_str(), TODAY, &text, &message);
        *out = text.bytes == nullptr ? "" : text.bytes;
        if (error != nullptr) *error = message.bytes == nullptr ? "" : message.bytes;
        // The bytes were copied into the strings above, so both texts can be released here,
        // whether the run succeeded or not.
        free_report_text(&text);
        free_report_text(&message);
        return code;
    }

    // gtest builds a new fixture object for each test, so a test that removes or replaces files
    // does not disturb the next.
    TempFolder folder;
};

// Projects are sorted by time, longest first, within the whole period or within each day, and
// Rounds by their start. Text columns are padded by characters, not bytes: the four letters of the
// third name take five bytes but get eight blanks to reach the same column as "No project". In CSV
// only the grouping by project has a Total line.
TEST_F(ReportTest, EachGroupingAndFormIsExact) {
    // The expected text is the whole output, line ends included. Among the rows, " alpha " finds
    // Alpha despite blanks and case, "No Project" selects the Rounds without a known project, and
    // a filter that matches no Round still gives the CSV header.
    struct Case {
        const char16_t* cmdline;
        const char* expected;
    } cases[] = {
        {u"q.exe --report",
         "From 2026-12-14 to 2026-12-20\r\n"
         "Project        Time\r\n"
         "No project  0:40:00\r\n"
         "\xC3\x9C"
         "ber        0:40:00\r\n"
         "Caf\xC3\xA9, \"Z\"   0:30:00\r\n"
         "Alpha       0:25:00\r\n"
         "Total       2:15:00\r\n"},
        {u"q.exe --report --format csv",
         "project,seconds\r\n"
         "No project,2400\r\n"
         "\xC3\x9C"
         "ber,2400\r\n"
         "\"Caf\xC3\xA9, \"\"Z\"\"\",1800\r\n"
         "Alpha,1500\r\n"
         "Total,8100\r\n"},
        {u"q.exe --report --format json",
         "{\"period\":\"this-week\",\"from\":\"2026-12-14\",\"to\":\"2026-12-20\",\"by\":\"project\",\"rows\":["
         "{\"project\":\"No project\",\"seconds\":2400},{\"project\":\"\xC3\x9C"
         "ber\",\"seconds\":2400},"
         "{\"project\":\"Caf\xC3\xA9, \\\"Z\\\"\",\"seconds\":1800},{\"project\":\"Alpha\",\"seconds\":1500}],"
         "\"total_seconds\":8100}\r\n"},
        {u"q.exe --report --by day",
         "From 2026-12-14 to 2026-12-20\r\n"
         "Date        Project        Time\r\n"
         "2026-12-14  Caf\xC3\xA9, \"Z\"   0:30:00\r\n"
         "2026-12-14  Alpha       0:25:00\r\n"
         "2026-12-15  No project  0:40:00\r\n"
         "2026-12-16  \xC3\x9C"
         "ber        0:40:00\r\n"
         "Total                   2:15:00\r\n"},
        {u"q.exe --report --by day --format csv",
         "date,project,seconds\r\n"
         "2026-12-14,\"Caf\xC3\xA9, \"\"Z\"\"\",1800\r\n"
         "2026-12-14,Alpha,1500\r\n"
         "2026-12-15,No project,2400\r\n"
         "2026-12-16,\xC3\x9C"
         "ber,2400\r\n"},
        {u"q.exe --report --by day --format json --period last-week",
         "{\"period\":\"last-week\",\"from\":\"2026-12-07\",\"to\":\"2026-12-13\",\"by\":\"day\",\"rows\":["
         "{\"date\":\"2026-12-13\",\"project\":\"Alpha\",\"seconds\":900}],\"total_seconds\":900}\r\n"},
        {u"q.exe --report --by round --from 2026-12-15 --to 2026-12-16",
         "From 2026-12-15 to 2026-12-16\r\n"
         "Start                End                     Time  Project\r\n"
         "2026-12-15T10:00:00  2026-12-15T10:10:00  0:10:00  No project\r\n"
         "2026-12-15T11:00:00  2026-12-15T11:30:00  0:30:00  No project\r\n"
         "2026-12-16T08:00:00  2026-12-16T08:40:00  0:40:00  \xC3\x9C"
         "ber\r\n"
         "Total                                     1:20:00\r\n"},
        {u"q.exe --report --by round --format csv --period this-week",
         "start,end,seconds,project\r\n"
         "2026-12-14T09:00:00,2026-12-14T09:25:00,1500,Alpha\r\n"
         "2026-12-14T23:50:00,2026-12-15T00:20:00,1800,\"Caf\xC3\xA9, \"\"Z\"\"\"\r\n"
         "2026-12-15T10:00:00,2026-12-15T10:10:00,600,No project\r\n"
         "2026-12-15T11:00:00,2026-12-15T11:30:00,1800,No project\r\n"
         "2026-12-16T08:00:00,2026-12-16T08:40:00,2400,\xC3\x9C"
         "ber\r\n"},
        {u"q.exe --report --by round --format json --period all-time --project \" alpha \"",
         "{\"period\":\"all-time\",\"from\":null,\"to\":null,\"by\":\"round\",\"rows\":["
         "{\"start\":\"2026-12-13T10:00:00\",\"end\":\"2026-12-13T10:15:00\",\"project\":\"Alpha\",\"seconds\":900},"
         "{\"start\":\"2026-12-14T09:00:00\",\"end\":\"2026-12-14T09:25:00\",\"project\":\"Alpha\",\"seconds\":1500}],"
         "\"total_seconds\":2400}\r\n"},
        {u"q.exe --report --period yesterday --project \"No Project\"",
         "From 2026-12-15 to 2026-12-15\r\n"
         "Project        Time\r\n"
         "No project  0:40:00\r\n"
         "Total       0:40:00\r\n"},
        {u"q.exe --report --period today --by day --format csv --project Alpha", "date,project,seconds\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cmdline, c.cmdline + text16(c.cmdline).size()));
        std::string out;
        // An empty result is still a success: the last row has no Rounds and must also give
        // EXIT_DONE.
        EXPECT_EQ(report(c.cmdline, &out), EXIT_DONE);
        EXPECT_EQ(out, c.expected);
    }
}

// The lines of every grouping add up to the Stats tab's total of the same
// period, pending Round included, and the folder is left as it was.
TEST_F(ReportTest, TotalsAreTheStatsTabsAndNothingIsWritten) {
    // Taken before the first report, so the comparison at the end covers the runs of all periods
    // and groupings together.
    std::vector<std::string> before = list_file_names(folder.path);
    std::string rounds_before = read_file_bytes(folder.file("rounds.csv")).bytes;
    // Counts through the periods by number. Each value in this range needs a name from
    // report_period_name that --period accepts.
    for (int32_t period = PERIOD_TODAY; period <= PERIOD_ALL_TIME; period++) {
        ProjectTable projects = {};
        // load_projects finds its files through dir, so the folder has to be set first.
        text_copy(projects.dir, DATA_DIR_CAPACITY, folder.path16().c_str());
        load_projects(&projects);
        PendingRounds pending = {};
        // The same Round as the first row of pending-rounds.csv, built by hand. The repeated
        // second row is left out here, so the report must drop it by itself for the sums to agree.
        RoundRecord left = {local_seconds_from_calendar(2026, 12, 16, 8, 0, 0),
                            local_seconds_from_calendar(2026, 12, 16, 8, 40, 0), 2400, 3};
        ASSERT_TRUE(take_in_left_rounds(&pending, &left, 1));
        StatsModel stats = {};
        // The period and the pending Rounds are inputs of compute_stats and must be set before the
        // call.
        stats.period = period;
        stats.pending = &pending;
        compute_stats(&stats, &projects, TODAY);
        std::u16string line = u"q.exe --report --format csv --period " + std::u16string(report_period_name(period));
        for (const char16_t* by : {u" --by project", u" --by day", u" --by round"}) {
            SCOPED_TRACE(std::string(line.begin(), line.end()) + std::string(by, by + text16(by).size()));
            std::string out;
            ASSERT_EQ(report((line + by).c_str(), &out), EXIT_DONE);
            int64_t sum = 0;
            size_t at = out.find("\r\n") + 2;  // after the header
            while (at < out.size()) {
                size_t end = out.find("\r\n", at);
                std::string row = out.substr(at, end - at);
                // Seconds come last but by round, where they follow the two times.
                bool by_round = texts_equal(by, u" --by round");
                // A project name may hold commas, so the comma is sought from the side away from
                // the name. By round, the second comma from the left stands before the seconds; in
                // the other groupings the last one does.
                size_t seconds_at = by_round ? row.find(',', row.find(',') + 1) : row.rfind(',');
                // The Total line is skipped, or the week by project would add up to 16200 instead
                // of 8100. stoll stops at the first character that is no digit, so "1500,Alpha"
                // gives 1500.
                if (row.rfind("Total,", 0) != 0) sum += std::stoll(row.substr(seconds_at + 1));
                // Steps over the line end. This relies on the last line ending in \r\n too, as the
                // exact outputs above require.
                at = end + 2;
            }
            // For this week both sides are 8100 seconds, whichever grouping the rows came from.
            EXPECT_EQ(sum, stats.total.seconds);
        }
        // The stats point to the pending Rounds, so they are released first.
        free_stats(&stats);
        free_pending_rounds(&pending);
        free_projects(&projects);
    }
    // The name list would show a file added or removed; the bytes are compared for rounds.csv
    // alone.
    EXPECT_EQ(list_file_names(folder.path), before);
    EXPECT_EQ(read_file_bytes(folder.file("rounds.csv")).bytes, rounds_before);
}

// Two exit codes are told apart: EXIT_NO_PROJECT when the folder reads well but the name matches
// no project in use, and EXIT_NO_DATA when the folder or its log cannot be read. The reason goes
// into the message, not into the report.
TEST_F(ReportTest, FailuresSayWhyWithTheirExitCodes) {
    std::string out, error;
    EXPECT_EQ(report(u"q.exe --report --project Beta", &out, &error), EXIT_NO_PROJECT);
    EXPECT_EQ(out, "");
    EXPECT_EQ(error, "There is no project named \"Beta\".\r\n");
    // A deleted project is named by nothing, as for --toggle --project.
    EXPECT_EQ(report(u"q.exe --report --project \xDC"
                     u"ber",
                     &out, &error),
              EXIT_NO_PROJECT);

    RemoteRequest request = read_remote_request(u"q.exe --report");
    std::u16string missing = folder.path16() + u"\\missing";
    ReportText text = {}, message = {};
    EXPECT_EQ(run_report(&request, missing.c_str(), TODAY, &text, &message), EXIT_NO_DATA);
    // On failure no report text is made at all, so a caller must test bytes before using it.
    EXPECT_EQ(text.bytes, nullptr);
    EXPECT_NE(std::string(message.bytes).find("does not exist"), std::string::npos);
    // message is used again for the next call, so its bytes are released first.
    free_report_text(&message);
    // An empty path gives the same answer as a missing folder, here checked to the last byte.
    EXPECT_EQ(run_report(&request, u"", TODAY, &text, &message), EXIT_NO_DATA);
    EXPECT_EQ(std::string(message.bytes), "The data folder does not exist.\r\n");
    free_report_text(&message);

    // A folder where rounds.csv should be is a file that cannot be read.
    std::filesystem::remove(folder.file("rounds.csv"));
    // The name now exists but cannot be opened as a file. That is an error, unlike a rounds.csv
    // that is simply absent, which the next test treats as an empty log.
    std::filesystem::create_directory(folder.file("rounds.csv"));
    EXPECT_EQ(run_report(&request, folder.path16().c_str(), TODAY, &text, &message), EXIT_NO_DATA);
    EXPECT_NE(std::string(message.bytes).find("could not be read"), std::string::npos);
    free_report_text(&message);
}

// An empty folder is an empty log: a report of nothing, no file made.
TEST(ReportEmptyFolder, ReportsNothingAndMakesNoFile) {
    // Uses a bare folder, not the fixture, whose SetUp would write the three files.
    TempFolder folder;
    RemoteRequest request = read_remote_request(u"q.exe --report --format json");
    ReportText text = {}, message = {};
    EXPECT_EQ(run_report(&request, folder.path16().c_str(), TODAY, &text, &message), EXIT_DONE);
    // With no Rounds the JSON keeps its full shape: the dates of the week, an empty rows array and
    // a total of 0, so a reader needs no special case.
    EXPECT_EQ(std::string(text.bytes),
              "{\"period\":\"this-week\",\"from\":\"2026-12-14\",\"to\":\"2026-12-20\",\"by\":\"project\",\"rows\":[],"
              "\"total_seconds\":0}\r\n");
    // Neither projects.csv nor rounds.csv may be created as a side effect of reading them.
    EXPECT_TRUE(list_file_names(folder.path).empty());
    free_report_text(&text);
}

}  // namespace
