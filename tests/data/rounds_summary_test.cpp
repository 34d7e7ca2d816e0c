// The kept day totals of rounds.csv against a full read: after the app's
// own appends and moves, and after each kind of change another program makes
// behind its back, every Stats period and History view computed from the
// kept totals equals the same computed from the file read afresh.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/history_model.h"
#include "data/rounds_append.h"
#include "data/rounds_log.h"
#include "data/rounds_summary.h"
#include "data/stats_model.h"
#include "support/test_dates.h"
#include "support/test_files.h"
#include "text/wide_text.h"

namespace {

namespace fs = std::filesystem;

// Rounds on the days around TODAY, of the known projects, No project and an
// id the table does not hold; longer than the last bytes a summary keeps,
// so that a change near its start lies before them.
const char* const FIRST_LOG =
    "start,end,seconds,project_id\n"
    "2024-04-28T09:00:00,2024-04-28T09:25:00,1500,1\n"
    "2024-05-03T09:00:00,2024-05-03T09:30:00,1800,2\n"
    "not a row\n"
    "2024-05-04T09:00:00,2024-05-04T09:25:00,1500,3\n"
    "2024-05-04T10:00:00,2024-05-04T10:25:00,1500,1\n"
    "2024-05-04T11:00:00,2024-05-04T11:25:00,1500,2\n"
    "2024-05-04T12:00:00,2024-05-04T12:25:00,1500,1\n"
    "2024-05-04T23:50:00,2024-05-05T00:20:00,1800,0\n"
    "2024-05-05T08:00:00,2024-05-05T08:25:00,1500,9\n"
    "2024-05-05T10:00:00,2024-05-05T10:25:00,1500,1\n";
// The fixed today for the comparisons, so period bounds do not follow the clock. FIRST_LOG has two
// Rounds that start on this day (3000 seconds together) and five that start the day before, one of
// them ending at 00:20 on this day.
const char* const TODAY = "2024-05-05";

// Writes the record as a log line ending in LF, which lets append_by_other add a well-formed row
// without going through the app's own append.
std::string row_text(const RoundRecord& record) {
    char start[TIMESTAMP_BUFFER_BYTES], end[TIMESTAMP_BUFFER_BYTES];
    format_timestamp(start, record.start);
    format_timestamp(end, record.end);
    char line[96];
    snprintf(line, sizeof line, "%s,%s,%d,%d\n", start, end, static_cast<int>(record.seconds),
             static_cast<int>(record.project_id));
    return line;
}

// Everything a Stats model shows, as text that a failure prints readably.
std::string stats_text(const StatsModel& model) {
    // Rows are joined in the order the model holds them, so a wrong order fails the comparison
    // just as a wrong sum does.
    std::string text =
        "total " + std::to_string(model.total.seconds) + ", unreadable " + std::to_string(model.unreadable_lines) + ":";
    for (int32_t i = 0; i < model.row_count; i++)
        text += " " + std::to_string(model.rows[i].project_id) + "=" + std::to_string(model.rows[i].seconds);
    for (int32_t i = 0; i < model.round_row_count; i++) {
        const StatsRoundRow& round = model.round_rows[i];
        // The row index belongs in the text because a move names its Round by that index: equal
        // times with shifted indexes would still be a difference.
        text += " [" + std::to_string(round.start) + " " + std::to_string(round.project_id) + " #" +
                std::to_string(round.row_index) + "]";
    }
    return text;
}

// Totals and bars are written as seconds/Rounds, so a kept count that drifts from its seconds
// shows up too.
std::string history_text(const HistoryModel& model) {
    std::string text = "total " + std::to_string(model.total_seconds) + "/" + std::to_string(model.total_rounds) +
                       ", worked " + std::to_string(model.days_worked) + ", best " + std::to_string(model.best_bar) +
                       ", streak " + std::to_string(model.streak) + ":";
    for (int32_t i = 0; i < model.bar_count; i++)
        text += " " + std::to_string(model.bars[i].seconds) + "/" + std::to_string(model.bars[i].rounds);
    return text;
}

// Fixture whose `kept` summary lives through the changes of a test, while the models compared with
// it start without one. The helpers change rounds.csv either with a note to `kept` (the two by_app
// ones) or without a word to it (the others).
struct Summary : testing::Test {
    TempFolder folder;
    // The project table points at this array instead of allocating its own, so TearDown releases
    // just the summary and the pending Rounds.
    Project items[3] = {};
    ProjectTable projects{};
    PendingRounds pending{};
    RoundsSummary kept{};
    // Grows by 7 with each rewrite_in_place and is added to the file's current time: the first
    // rewrite moves it 7 seconds on, a second one right after it 14 more.
    int64_t write_time_shift = 0;

    void SetUp() override {
        const char16_t* names[] = {u"Writing", u"Reading", u"Gone"};
        for (int32_t i = 0; i < 3; i++) {
            items[i].id = i + 1;
            // The third project is deleted. FIRST_LOG has a Round of id 3, so a deleted project
            // takes part in the comparisons.
            items[i].deleted = i == 2 ? 1 : 0;
            ASSERT_TRUE(text_copy(items[i].name, PROJECT_NAME_CAPACITY, names[i]));
        }
        text_copy(projects.dir, DATA_DIR_CAPACITY, folder.path16().c_str());
        projects.items = items;
        projects.count = projects.capacity = 3;
    }
    void TearDown() override {
        free_rounds_summary(&kept);
        free_pending_rounds(&pending);
    }

    fs::path log_path() const { return folder.file("rounds.csv"); }
    std::string log() const { return read_file_bytes(log_path()).bytes; }

    // The app's own append, as round keeping makes it.
    void append_by_app(const char* start, int32_t seconds, int32_t project_id) {
        RoundRecord record{at(start), at(start) + seconds, seconds, project_id};
        // The note comes before the append, while the log still has its old bytes; the write
        // follows at once.
        note_own_append(&kept);
        ASSERT_EQ(append_new_round(projects.dir, &record, nullptr), FILE_ERROR_NONE);
    }
    // The app's own move of the Round at `row_index`, as the Stats tab makes it.
    void move_by_app(int32_t row_index, int32_t project_id) {
        // Order matters: the summary is first brought level with the file as it stands, then the
        // row is changed on disk, and last the note passes on the row that reassign_round filled
        // in together with the new project.
        sync_rounds_summary(&kept, projects.dir);
        RoundRecord row;
        ASSERT_TRUE(reassign_round(projects.dir, row_index, project_id, &row));
        note_round_moved(&kept, projects.dir, &row, project_id);
    }
    // Another program's write of the whole file in place: the same file,
    // and a write time later than any before, as a real edit leaves it, or
    // (`keep_write_time`) the one it had, as a tool that restores it does.
    void rewrite_in_place(const std::string& bytes, bool keep_write_time) {
        // Taken before the write, since writing gives the file a new time.
        fs::file_time_type before = fs::last_write_time(log_path());
        {
            // Opening for both reading and writing neither creates nor empties the file, so it
            // stays the same file and bytes are replaced from offset 0. A plain output stream
            // would truncate it first.
            std::fstream out(log_path(), std::ios::binary | std::ios::in | std::ios::out);
            ASSERT_TRUE(out.good());
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        // The inner block has closed the stream, so the bytes are on file here. Shorter content
        // leaves the old tail in place: 300 bytes written over 500 still make a file of 500 until
        // this cuts it.
        if (bytes.size() < log().size()) fs::resize_file(log_path(), bytes.size());
        write_time_shift += 7;
        // Set last, because both the write and the resize change the write time.
        fs::last_write_time(log_path(), keep_write_time ? before : before + std::chrono::seconds(write_time_shift));
    }
    // Another program's new file moved over the log, with the old write time.
    void replace_keeping_write_time(const std::string& bytes) {
        fs::file_time_type before = fs::last_write_time(log_path());
        ASSERT_TRUE(write_file_bytes(folder.file("other.csv"), bytes));
        // The time is set before the rename, which carries it along: the log then is another file
        // with the old write time.
        fs::last_write_time(folder.file("other.csv"), before);
        fs::rename(folder.file("other.csv"), log_path());
    }
    void append_by_other(const std::string& bytes) {
        // Append mode writes at the end of the file, and the stream is flushed and closed when the
        // helper returns. `kept` gets no note of it.
        std::ofstream out(log_path(), std::ios::binary | std::ios::app);
        out << bytes;
    }

    // Every period (one project expanded in some) and every History view and
    // filter, on `today`, from the kept totals and from a full read.
    void expect_as_full_read(const std::string& what, const char* today = TODAY) {
        for (int32_t period = 0; period < PERIOD_COUNT; period++) {
            // -1 leaves the projects collapsed; 1 expands project 1, which asks for single Rounds
            // with their start and row index, more than a sum per day can tell.
            for (int32_t expanded : {-1, 1}) {
                StatsModel with_kept{}, afresh{};
                // Both models get the same choices in one loop, so the summary set below is the
                // one difference between them.
                for (StatsModel* model : {&with_kept, &afresh}) {
                    model->period = period;
                    // The custom range takes in the Rounds of May 3 and 4 and leaves out those of
                    // April 28 and May 5, so both its ends cut something off.
                    model->range_from = day_of("2024-05-01");
                    model->range_to = day_of("2024-05-04");
                    model->pending = &pending;
                    if (expanded >= 0) set_expanded(model, expanded, true);
                }
                // `afresh` keeps the null summary of its `{}` and therefore reads the whole file.
                with_kept.summary = &kept;
                compute_stats(&with_kept, &projects, day_of(today));
                compute_stats(&afresh, &projects, day_of(today));
                EXPECT_EQ(stats_text(with_kept), stats_text(afresh)) << what << ", period " << period;
                free_stats(&with_kept);
                free_stats(&afresh);
            }
        }
        for (int32_t view = 0; view < HISTORY_VIEW_COUNT; view++) {
            // Covers the four kinds of filter: no filter, No project (0), a known project (1) and
            // an id the table does not hold (9).
            for (int32_t filter : {HISTORY_ALL_PROJECTS, 0, 1, 9}) {
                HistoryModel with_kept{}, afresh{};
                for (HistoryModel* model : {&with_kept, &afresh}) {
                    model->view = view;
                    model->project_id = filter;
                    model->pending = &pending;
                    // The view is set before the span is worked out for it.
                    set_history_span(model, day_of(today));
                }
                with_kept.summary = &kept;
                compute_history(&with_kept, &projects, day_of(today));
                compute_history(&afresh, &projects, day_of(today));
                EXPECT_EQ(history_text(with_kept), history_text(afresh))
                    << what << ", view " << view << ", filter " << filter;
            }
        }
    }
};

// Each case starts from the same log and an empty summary, compares once so that the summary is
// filled, makes its change and compares again on two different todays.
TEST_F(Summary, EveryChangeOfTheLogGivesWhatAFullReadGives) {
    // The second row's project, one digit near the start of the file.
    const size_t early_project = std::string(FIRST_LOG).find(",1800,2\n") + 6;
    // The changes are lambdas without captures, which convert to plain function pointers; that is
    // why the fixture and the digit's offset come in as parameters. The offset is 6 past the match
    // because ",1800," has six characters before the digit.
    struct Case {
        const char* what;
        void (*change)(Summary* t, size_t early_project);
    } cases[] = {
        {"the app appends a Round", [](Summary* t, size_t) { t->append_by_app("2024-05-05T11:00:00", 1200, 2); }},
        {"the app appends twice between two reads",
         [](Summary* t, size_t) {
             // No read comes between the two appends, so both must be taken in at once; the second
             // lies on April 1, before the other days of the log.
             t->append_by_app("2024-05-05T11:00:00", 1200, 2);
             t->append_by_app("2024-04-01T11:00:00", 600, 0);
         }},
        {"another program appends after the app did",
         [](Summary* t, size_t) {
             // The foreign lines follow directly on the app's own append, so the log has grown by
             // more than was noted. They hold one good row and one unreadable line, which raises
             // that count from 1 to 2.
             t->append_by_app("2024-05-05T11:00:00", 1200, 2);
             t->append_by_other("2024-05-02T11:00:00,2024-05-02T11:10:00,600,1\nbroken\n");
         }},
        {"the app appends to a log whose last line has no LF",
         [](Summary* t, size_t) {
             // Without its final LF the last row still reads. The comparison in between lets the
             // summary take in that state, and the append then has to start a new line before its
             // row.
             std::string bytes = FIRST_LOG;
             bytes.pop_back();
             ASSERT_TRUE(write_file_bytes(t->log_path(), bytes));
             t->expect_as_full_read("without the LF");
             t->append_by_app("2024-05-05T11:00:00", 1200, 2);
         }},
        {"the app moves a Round", [](Summary* t, size_t) { t->move_by_app(1, 9); }},
        {"the app moves a Round to a day's new project", [](Summary* t, size_t) { t->move_by_app(0, 3); }},
        {"another program appends a Round",
         [](Summary* t, size_t) { t->append_by_other("2024-05-04T11:00:00,2024-05-04T11:10:00,600,2\n"); }},
        {"another program appends a line that is no row", [](Summary* t, size_t) { t->append_by_other("x,y\n"); }},
        {"another program edits a row in the middle",
         [](Summary* t, size_t at) {
             std::string bytes = t->log();
             // Turns project 2 into 1 in the May 3 row: the length stays the same and the change
             // lies far from the end, but the write time moves on.
             bytes[at] = '1';
             t->rewrite_in_place(bytes, false);
         }},
        {"another program cuts the log short",
         [](Summary* t, size_t) {
             std::string bytes = t->log();
             // Searching back from size - 2 skips the final LF and finds the one before the last
             // row. Keeping up to and including it drops just that row, so May 5 falls from 3000
             // to 1500 seconds.
             t->rewrite_in_place(bytes.substr(0, bytes.rfind('\n', bytes.size() - 2) + 1), false);
         }},
        {"another program rewrites the last row keeping the length and the write time",
         [](Summary* t, size_t) {
             std::string bytes = t->log();
             // The byte before the final LF is the last row's project digit. Length and write time
             // both stay, so what gives the change away is the content at the end of the file.
             bytes[bytes.size() - 2] = '2';
             t->rewrite_in_place(bytes, true);
         }},
        {"another program moves a file of the same length and write time over the log",
         [](Summary* t, size_t at) {
             std::string bytes = t->log();
             // Moves the May 3 Round to No project. Length, write time and the end of the log all
             // match the old ones; what differs is that another file now has the log's name.
             bytes[at] = '0';
             t->replace_keeping_write_time(bytes);
         }},
        {"the log is deleted", [](Summary* t, size_t) { fs::remove(t->log_path()); }},
        {"the log is deleted and written again with other Rounds",
         [](Summary* t, size_t) {
             // The comparison in between makes the summary see the log missing before a new one
             // appears. The new log has no header, so its first line is already a row.
             fs::remove(t->log_path());
             t->expect_as_full_read("deleted");
             ASSERT_TRUE(write_file_bytes(t->log_path(), "2024-05-05T12:00:00,2024-05-05T12:10:00,600,1\n"));
         }},
    };
    for (const Case& c : cases) {
        // Empties the summary so that nothing kept from the previous case can help or spoil this
        // one.
        free_rounds_summary(&kept);
        ASSERT_TRUE(write_file_bytes(log_path(), FIRST_LOG));
        // Whole seconds, which every build restores exactly.
        fs::last_write_time(log_path(),
                            std::chrono::time_point_cast<std::chrono::seconds>(fs::last_write_time(log_path())) -
                                std::chrono::hours(1));
        // Fills the summary. Without this read the change would meet an empty one, and the next
        // comparison would show nothing about keeping it up to date.
        expect_as_full_read(std::string(c.what) + ", before");
        c.change(this, early_project);
        expect_as_full_read(c.what);
        // A time-zone change moves only today: the kept days stay right.
        expect_as_full_read(std::string(c.what) + ", another today", "2024-05-04");
    }
}

// The file does not change between the two comparisons. A pending Round left out of the kept path,
// or counted twice there, would make the texts differ.
TEST_F(Summary, PendingRoundsCountOnTopOfTheKeptTotals) {
    ASSERT_TRUE(write_file_bytes(log_path(), FIRST_LOG));
    expect_as_full_read("before");
    RoundRecord record{at("2024-05-05T13:00:00"), at("2024-05-05T13:30:00"), 1800, 2};
    // Puts the Round into the pending list alone, not into rounds.csv, so neither path can find
    // its 1800 seconds in the log.
    ASSERT_TRUE(take_in_left_rounds(&pending, &record, 1));
    expect_as_full_read("a Round pending");
}

// A long run of random changes, by the app and behind its back, each
// followed by the comparison of the all-time table and the year.
TEST_F(Summary, ARandomRunOfChangesStaysAsAFullRead) {
    ASSERT_TRUE(write_file_bytes(log_path(), FIRST_LOG));
    // A fixed seed makes a failing step come back at the same number when the same build runs
    // again.
    uint32_t seed = 2024;
    auto next = [&seed](uint32_t below) {
        // A linear congruential step; unsigned overflow wraps by definition. The lowest bits of
        // such a sequence repeat after a few steps, so the result is taken from above bit 8.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int32_t step = 0; step < 300; step++) {
        // Starts fall on the first five days of April or May, at a full hour from 10 to 19, such
        // as 2024-05-03T17:00:00, so many Rounds share a day and new ones often land before
        // existing ones.
        std::string start = "2024-" + std::string(next(2) == 0 ? "04" : "05") + "-0" + std::to_string(1 + next(5)) +
                            "T1" + std::to_string(next(10)) + ":00:00";
        // Ids run from 0 to 4: No project, two live projects, the deleted one and an id the table
        // lacks. The seconds are drawn apart from the 600-second span.
        RoundRecord record{at(start.c_str()), at(start.c_str()) + 600, static_cast<int32_t>(1 + next(900)),
                           static_cast<int32_t>(next(5))};
        std::string bytes = log();
        // Counts the rows that can be read now, since move_by_app needs the index of an existing
        // one.
        RoundList logged = read_rounds(projects.dir);
        int32_t rows = logged.count;
        free_round_list(&logged);
        std::string what = "step " + std::to_string(step);
        switch (next(6)) {
        case 0: append_by_app(start.c_str(), record.seconds, record.project_id); break;
        case 1: append_by_other(row_text(record)); break;
        case 2:
            // An empty log is skipped: there is no row to move, and next(0) would divide by zero.
            if (rows > 0) move_by_app(static_cast<int32_t>(next(static_cast<uint32_t>(rows))), record.project_id);
            break;
        case 3: {
            // A project digit somewhere in the file, changed in place.
            size_t at_digit = bytes.find(",", 20 + next(static_cast<uint32_t>(bytes.size())));
            // From a comma to the end of its line, so that the byte before the LF is the end of
            // the project id. The search began at offset 20 or later, past the header's last comma
            // at 17.
            at_digit = at_digit == std::string::npos ? std::string::npos : bytes.find('\n', at_digit);
            // Leaves the file alone when no line end was found or when the line does not end in a
            // digit.
            if (at_digit != std::string::npos && bytes[at_digit - 1] >= '0' && bytes[at_digit - 1] <= '9') {
                bytes[at_digit - 1] = static_cast<char>('0' + next(5));
                rewrite_in_place(bytes, false);
            }
            break;
        }
        case 4:
            // Cuts after the first line end at or past the middle, so whole lines remain. The
            // 200-byte limit leaves at least 101 bytes and keeps the log from shrinking to
            // nothing.
            if (bytes.size() > 200) rewrite_in_place(bytes.substr(0, bytes.find('\n', bytes.size() / 2) + 1), false);
            break;
        default: break;  // only a read
        }
        StatsModel with_kept{}, afresh{};
        // All time leaves out no Round of the log, so a row lost or counted twice on whatever day
        // reaches the total.
        with_kept.period = afresh.period = PERIOD_ALL_TIME;
        with_kept.summary = &kept;
        compute_stats(&with_kept, &projects, day_of(TODAY));
        compute_stats(&afresh, &projects, day_of(TODAY));
        // Stops at the first difference. `kept` is carried from step to step, so later steps would
        // only repeat the same error.
        ASSERT_EQ(stats_text(with_kept), stats_text(afresh)) << what;
        free_stats(&with_kept);
        free_stats(&afresh);
        HistoryModel year_kept{}, year_afresh{};
        year_kept.view = year_afresh.view = HISTORY_YEAR;
        year_kept.project_id = year_afresh.project_id = HISTORY_ALL_PROJECTS;
        set_history_span(&year_kept, day_of(TODAY));
        set_history_span(&year_afresh, day_of(TODAY));
        year_kept.summary = &kept;
        compute_history(&year_kept, &projects, day_of(TODAY));
        compute_history(&year_afresh, &projects, day_of(TODAY));
        ASSERT_EQ(history_text(year_kept), history_text(year_afresh)) << what;
    }
}

}  // namespace
