// What an earlier run left, as real data folders hold it after a crash, a
// restore or a sync: each folder of the table ends with each Round in
// rounds.csv exactly once (a crashed one up to its checkpoint), nothing
// deleted that could not be taken over, and the news the user is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/leftovers.h"
#include "data/round_checkpoint.h"
#include "platform/file_faults.h"
#include "support/test_files.h"

namespace {

// Heads both rounds.csv and pending-rounds.csv, which share one row format, so a pending row can
// be expected in the log byte for byte.
const char HEADER[] = "start,end,seconds,project_id\n";
const char CHECKPOINT_HEADER[] = "start,taken,seconds,project_id,length_seconds\n";
// One Round of 09:00: its final row, and its checkpoint at 600 s.
const char FINAL_ROW[] = "2024-05-01T09:00:00,2024-05-01T09:20:00,1200,3\n";
// The recovered form below takes the time of the checkpoint as the end of the Round and drops the
// last column, 1500.
const char CHECKPOINT_ROW[] = "2024-05-01T09:00:00,2024-05-01T09:10:00,600,3,1500\n";
const char CHECKPOINT_AS_ROW[] = "2024-05-01T09:00:00,2024-05-01T09:10:00,600,3\n";
// Another Round that starts in the same second (the clock was set back).
const char SAME_SECOND_ROW[] = "2024-05-01T09:00:00,2024-05-01T09:05:00,300,1\n";
const char OTHER_ROW[] = "2024-05-01T11:00:00,2024-05-01T11:25:00,1500,0\n";
// Stands for "no such file" both when a folder is set up and when it is read back, which keeps a
// missing file distinct from an empty one.
const char NONE[] = "(none)";
const char FOLDER[] = "(folder)";

// Looks for a folder first, so the answer for a folder does not depend on how a file read treats
// one. A name that does not exist is no directory either and goes on to the read.
std::string bytes_of(const TempFolder& folder, const char* name) {
    if (std::filesystem::is_directory(folder.file(name))) return FOLDER;
    FileBytes file = read_file_bytes(folder.file(name));
    return file.found ? file.bytes : NONE;
}

// The counterpart of bytes_of: it takes the same two markers, so a state can be set up and
// compared in one notation.
void place(const TempFolder& folder, const char* name, const std::string& bytes) {
    if (bytes == NONE) return;
    if (bytes == FOLDER) {
        std::filesystem::create_directory(folder.file(name));
        return;
    }
    ASSERT_TRUE(write_file_bytes(folder.file(name), bytes));
}

// A file name of the news, in ASCII as all data file names are.
std::string ascii_of(const char16_t* name) {
    std::string out;
    // An empty name gives an empty string, which is what a case without a file set aside expects.
    for (; *name != 0; name++) out += static_cast<char>(*name);
    return out;
}

// Starts repeat every 50 rows, but the seconds column differs in each row: rows 0 and 50 both
// start at 10:00:10 and have 60 and 110 s. The seconds of the start run from 10 to 59, so they
// keep two digits. 3000 rows come to about 140 KB.
std::string many_rows(int32_t count) {
    std::string rows;
    for (int32_t i = 0; i < count; i++)
        rows += "2024-05-02T10:00:" + std::to_string(10 + i % 50) + ",2024-05-02T11:00:00," + std::to_string(60 + i) +
                ",1\n";
    return rows;
}

struct Case {
    const char* what;
    std::string rounds, pending, checkpoint;
    int32_t unreadable;  // reads that fail at start, as while another program holds the file
    // After the start and, when something waited, after one retry:
    std::string rounds_after;
    std::vector<std::string> files_after;  // besides rounds.csv
    // Whether something is expected to be waiting after the first call. After the retry nothing
    // may wait.
    bool waited;
    // Rounds added to the log from the pending file, and seconds added from a checkpoint. A
    // pending row that the log already holds is not counted: the case with the long log has two
    // pending rows and expects 1.
    int32_t taken_over, recovered;
    const char* set_aside;
};

// The rows held by the list must be released before the struct that points to them is deleted.
// Owning it this way also covers an early return from a failed ASSERT.
struct FreePending {
    void operator()(PendingRounds* pending) const {
        free_pending_rounds(pending);
        delete pending;
    }
};

TEST(Leftovers, EachLeftoverFolderEndsWithEveryRoundOnceAndNothingDeletedSilently) {
    const std::string h = HEADER;
    const std::string far_back = many_rows(3000);
    // The table fixes when a checkpoint is already covered: a logged Round has the same start and
    // at least as many seconds. A row of 1200 s covers the checkpoint of 600 s even under project
    // 8; a row of 300 s does not, so the 600 s are logged as a Round of their own.
    const Case cases[] = {
        {"a pending row of the same start second as a logged one",
         h + SAME_SECOND_ROW,
         h + FINAL_ROW,
         NONE,
         0,
         h + SAME_SECOND_ROW + FINAL_ROW,
         {},
         false,
         1,
         0,
         nullptr},
        {"a checkpoint and a pending row of one Round",
         h,
         h + FINAL_ROW,
         CHECKPOINT_HEADER + std::string(CHECKPOINT_ROW),
         0,
         h + FINAL_ROW,
         {},
         false,
         1,
         0,
         nullptr},
        {"the same, the pending file held at start",
         h,
         h + FINAL_ROW,
         CHECKPOINT_HEADER + std::string(CHECKPOINT_ROW),
         1,
         h + FINAL_ROW,
         {},
         true,
         1,
         0,
         nullptr},
        {"the final row logged already, its checkpoint left",
         h + FINAL_ROW,
         NONE,
         CHECKPOINT_HEADER + std::string(CHECKPOINT_ROW),
         0,
         h + FINAL_ROW,
         {},
         false,
         0,
         0,
         nullptr},
        {"a checkpoint covered by a row moved to another project since",
         h + "2024-05-01T09:00:00,2024-05-01T09:20:00,1200,8\n",
         NONE,
         CHECKPOINT_HEADER + std::string(CHECKPOINT_ROW),
         0,
         h + "2024-05-01T09:00:00,2024-05-01T09:20:00,1200,8\n",
         {},
         false,
         0,
         0,
         nullptr},
        {"a checkpoint beside a shorter Round of its start second",
         h + SAME_SECOND_ROW,
         NONE,
         CHECKPOINT_HEADER + std::string(CHECKPOINT_ROW),
         0,
         h + SAME_SECOND_ROW + CHECKPOINT_AS_ROW,
         {},
         false,
         0,
         600,
         nullptr},
        {"a checkpoint of one counted second",
         h,
         NONE,
         CHECKPOINT_HEADER + std::string("2024-05-01T09:00:00,2024-05-01T09:00:01,1,3,1500\n"),
         0,
         h + "2024-05-01T09:00:00,2024-05-01T09:00:01,1,3\n",
         {},
         false,
         0,
         1,
         nullptr},
        {"a checkpoint of nothing counted yet",
         h,
         NONE,
         CHECKPOINT_HEADER + std::string("2024-05-01T09:00:00,2024-05-01T09:00:00,0,3,1500\n"),
         0,
         h,
         {},
         false,
         0,
         0,
         nullptr},
        {"a checkpoint held at start and released",
         h,
         NONE,
         CHECKPOINT_HEADER + std::string(CHECKPOINT_ROW),
         1,
         h + CHECKPOINT_AS_ROW,
         {},
         true,
         0,
         600,
         nullptr},
        {"a pending file that repeats rows far back in a long log",
         h + FINAL_ROW + far_back,
         h + FINAL_ROW + OTHER_ROW,
         NONE,
         0,
         h + FINAL_ROW + far_back + OTHER_ROW,
         {},
         false,
         1,
         0,
         nullptr},
        {"a damaged checkpoint",
         h,
         NONE,
         CHECKPOINT_HEADER + std::string("2024-05-01T09:00:00,garbage\n"),
         0,
         h,
         {"round-checkpoint.damaged.csv"},
         false,
         0,
         0,
         "round-checkpoint.damaged.csv"},
        {"an absurd checkpoint: more seconds than since its start",
         h,
         NONE,
         CHECKPOINT_HEADER + std::string("2024-05-01T09:00:00,2024-05-01T09:10:00,9000,3,1500\n"),
         0,
         h,
         {"round-checkpoint.damaged.csv"},
         false,
         0,
         0,
         "round-checkpoint.damaged.csv"},
        {"a checkpoint that is a folder",
         h,
         NONE,
         FOLDER,
         0,
         h,
         {"round-checkpoint.damaged.csv"},
         false,
         0,
         0,
         "round-checkpoint.damaged.csv"},
        {"a pending file with a damaged line",
         h,
         h + FINAL_ROW + "2024-05-01T10:00:00,oops\n" + OTHER_ROW,
         NONE,
         0,
         h + FINAL_ROW + OTHER_ROW,
         {"pending-rounds.damaged.csv"},
         false,
         2,
         0,
         "pending-rounds.damaged.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        place(folder, "rounds.csv", c.rounds);
        place(folder, "pending-rounds.csv", c.pending);
        place(folder, "round-checkpoint.csv", c.checkpoint);
        // Taken before the run, because the files may be gone or renamed by the time they are
        // compared.
        const std::string pending_before = bytes_of(folder, "pending-rounds.csv");
        const std::string checkpoint_before = bytes_of(folder, "round-checkpoint.csv");
        std::unique_ptr<PendingRounds, FreePending> pending(new PendingRounds{});
        Leftovers left{};
        LeftoverNews news{};
        // The first `unreadable` reads fail as if the file were in use, and later ones succeed.
        // With 1, the first leftover read is the one held.
        if (c.unreadable > 0) arm_file_fault_as(FAULT_READ, 0, c.unreadable, FILE_ERROR_IN_USE);
        take_over_leftovers(&left, pending.get(), folder.path16().c_str(), &news);
        // Must come before the checks, since they read files themselves, and before the retry,
        // which stands for the time after the file was released.
        clear_file_faults();
        EXPECT_EQ(leftovers_wait(&left), c.waited);
        if (c.waited) {
            // Kept as it was, and the user told so; this run's checkpoint
            // goes elsewhere meanwhile.
            EXPECT_EQ(bytes_of(folder, "rounds.csv"), c.rounds);
            EXPECT_EQ(bytes_of(folder, "pending-rounds.csv"), pending_before);
            EXPECT_EQ(bytes_of(folder, "round-checkpoint.csv"), checkpoint_before);
            EXPECT_NE(news.held_name[0], 0);
            // Slot 0 still holds the checkpoint of the earlier run, and writing this run's there
            // would destroy it.
            EXPECT_EQ(free_checkpoint_slot(&left), 1);
            // Gets the same `left` and `news` as the first call, so the counts checked below cover
            // both calls together.
            retry_leftovers(&left, pending.get(), folder.path16().c_str(), &news);
            EXPECT_FALSE(leftovers_wait(&left));
        }
        EXPECT_EQ(pending->count, 0);
        EXPECT_EQ(free_checkpoint_slot(&left), 0);
        EXPECT_EQ(bytes_of(folder, "rounds.csv"), c.rounds_after);
        std::vector<std::string> files = c.files_after;
        files.push_back("rounds.csv");
        std::sort(files.begin(), files.end());
        // An exact match of the folder: it also shows that pending-rounds.csv and
        // round-checkpoint.csv are gone, and that no file is left over which the case does not
        // name.
        EXPECT_EQ(list_file_names(folder.path), files);
        EXPECT_EQ(news.rounds_taken_over, c.taken_over);
        EXPECT_EQ(news.recovered_seconds, c.recovered);
        EXPECT_EQ(ascii_of(news.set_aside_to), c.set_aside == nullptr ? "" : c.set_aside);
        // A folder has no bytes to compare. In the cases that set a file aside, just one of the
        // two leftovers exists, so whether there was a pending file tells which one it was.
        if (c.set_aside != nullptr && c.checkpoint != FOLDER) {
            EXPECT_EQ(bytes_of(folder, c.set_aside), c.pending != NONE ? pending_before : checkpoint_before);
        }

        // The next start finds nothing more to do.
        std::unique_ptr<PendingRounds, FreePending> next(new PendingRounds{});
        Leftovers next_left{};
        LeftoverNews next_news{};
        // Starts with fresh state on the same folder. A set-aside pending file still contains rows
        // that were taken over, and this shows that they are not taken over again.
        take_over_leftovers(&next_left, next.get(), folder.path16().c_str(), &next_news);
        EXPECT_EQ(bytes_of(folder, "rounds.csv"), c.rounds_after);
        EXPECT_EQ(next_news.rounds_taken_over + next_news.recovered_seconds, 0);
    }
}

TEST(Leftovers, ADamagedFileIsSetAsideUnderAFreeNameAndStaysWhileItsRoundsArePending) {
    TempFolder folder;
    place(folder, "rounds.csv", HEADER);
    // Occupies the first name a damaged checkpoint would get, which forces the next one, ending in
    // -2.
    place(folder, "round-checkpoint.damaged.csv", "an earlier one\n");
    // One good row and one damaged line: the row has to be saved, and the file as a whole has to
    // be kept.
    place(folder, "pending-rounds.csv", std::string(HEADER) + FINAL_ROW + "oops\n");
    const std::string damaged = bytes_of(folder, "pending-rounds.csv");
    place(folder, "round-checkpoint.csv", "oops\n");
    std::unique_ptr<PendingRounds, FreePending> pending(new PendingRounds{});
    Leftovers left{};
    LeftoverNews news{};
    // rounds.csv held: the damaged pending file is the only copy of its
    // Round on the disk, so it stays where the next start looks.
    arm_file_fault_as(FAULT_OPEN_APPEND, 0, -1, FILE_ERROR_IN_USE);
    // With appends failing until the faults are cleared, the good row can be read but not logged,
    // so it stays in memory as the one pending Round.
    take_over_leftovers(&left, pending.get(), folder.path16().c_str(), &news);
    EXPECT_EQ(bytes_of(folder, "pending-rounds.csv"), damaged);
    // A damaged checkpoint holds no Round: it goes aside at once, under a
    // name no other file has.
    EXPECT_EQ(bytes_of(folder, "round-checkpoint.damaged-2.csv"), "oops\n");
    EXPECT_EQ(ascii_of(news.set_aside_to), "round-checkpoint.damaged-2.csv");
    EXPECT_TRUE(leftovers_wait(&left));
    EXPECT_EQ(pending->count, 1);
    // 1714554000 is 2024-05-01T09:00:00, the start second of FINAL_ROW too, but with 600 s instead
    // of 1200 and another project. It is a Round of its own, and both rows must end up in the log.
    RoundRecord later{1714554000, 1714554600, 600, 0};
    // Unsaved, because the log cannot be opened and the pending file may not be rewritten: that
    // would replace the damaged bytes before they are set aside.
    EXPECT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &later), LOG_UNSAVED);
    EXPECT_EQ(bytes_of(folder, "pending-rounds.csv"), damaged);
    clear_file_faults();

    // Now the leftover Round can be logged and its file set aside. The later Round is left to
    // retry_pending_rounds if this call did not write it.
    retry_leftovers(&left, pending.get(), folder.path16().c_str(), &news);
    EXPECT_FALSE(leftovers_wait(&left));
    (void)retry_pending_rounds(pending.get(), folder.path16().c_str(), nullptr);
    EXPECT_EQ(bytes_of(folder, "rounds.csv"),
              std::string(HEADER) + FINAL_ROW + "2024-05-01T09:00:00,2024-05-01T09:10:00,600,0\n");
    EXPECT_EQ(bytes_of(folder, "pending-rounds.damaged.csv"), damaged);
    EXPECT_EQ(bytes_of(folder, "round-checkpoint.damaged.csv"), "an earlier one\n");
    // rounds.csv, the damaged pending file and the two damaged checkpoints; pending-rounds.csv
    // itself no longer exists.
    EXPECT_EQ(list_file_names(folder.path).size(), 4u);
}

}  // namespace
