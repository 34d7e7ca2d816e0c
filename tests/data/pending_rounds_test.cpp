// No Round is lost and none is written twice: a failed append leaves
// rounds.csv as it was and keeps the Round pending (in memory and in the
// pending file), trying again writes it once, and an append finds the Rounds
// that may be in the log already wherever they stand, and only those.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/pending_rounds.h"
#include "data/round_checkpoint.h"
#include "data/rounds_append.h"
#include "platform/file_faults.h"
#include "support/test_files.h"

namespace {

constexpr LocalSeconds MAY_1 = 1714521600;  // 2024-05-01T00:00:00
const RoundRecord ROUND_A{MAY_1 + 32400, MAY_1 + 34200, 1800, 3};
const RoundRecord ROUND_B{MAY_1 + 36000, MAY_1 + 37500, 1500, 0};
const char ROW_A[] = "2024-05-01T09:00:00,2024-05-01T09:30:00,1800,3\n";
const char ROW_B[] = "2024-05-01T10:00:00,2024-05-01T10:25:00,1500,0\n";
const char HEADER[] = "start,end,seconds,project_id\n";

std::string bytes_of(const TempFolder& folder, const char* name) {
    FileBytes file = read_file_bytes(folder.file(name));
    return file.found ? file.bytes : "(none)";
}
std::string rounds_of(const TempFolder& folder) { return bytes_of(folder, "rounds.csv"); }
std::string pending_file_of(const TempFolder& folder) { return bytes_of(folder, "pending-rounds.csv"); }

struct FreePending {
    void operator()(PendingRounds* pending) const {
        free_pending_rounds(pending);
        delete pending;
    }
};
std::unique_ptr<PendingRounds, FreePending> no_pending() {
    return std::unique_ptr<PendingRounds, FreePending>(new PendingRounds{});
}

struct FaultStep {
    const char* what;
    FileFault fault;
    int32_t calls_to_pass;
    FileError error;
};

TEST(PendingRounds, AFailedAppendLeavesTheOldBytesAndKeepsTheRoundInThePendingFile) {
    const std::string before = std::string(HEADER) + ROW_A;
    // The second case has no LF at the end: the LF that the append would
    // add first is cut back too.
    const std::string unterminated = std::string(HEADER) + "2024-05-01T08:00:00,2024-05-01T08:00:09,9,0";
    const FaultStep steps[] = {
        {"open", FAULT_OPEN_APPEND, 0, FILE_ERROR_IN_USE},
        {"write", FAULT_WRITE, 0, FILE_ERROR_OTHER},
        {"partial write", FAULT_PARTIAL_WRITE, 0, FILE_ERROR_DISK_FULL},
        {"flush", FAULT_FLUSH, 0, FILE_ERROR_DISK_FULL},
    };
    for (const std::string& old_bytes : {before, unterminated}) {
        for (const FaultStep& step : steps) {
            SCOPED_TRACE(step.what);
            TempFolder folder;
            ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), old_bytes));
            auto pending = no_pending();
            arm_file_fault_as(step.fault, step.calls_to_pass, 1, step.error);
            EXPECT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &ROUND_B), LOG_PENDING);
            clear_file_faults();
            EXPECT_EQ(rounds_of(folder), old_bytes);
            EXPECT_EQ(pending_file_of(folder), std::string(HEADER) + ROW_B);
            EXPECT_EQ(pending->count, 1);
            EXPECT_EQ(pending->reason, step.error);

            EXPECT_TRUE(retry_pending_rounds(pending.get(), folder.path16().c_str(), nullptr));
            std::string joined = old_bytes.back() == '\n' ? old_bytes : old_bytes + "\n";
            EXPECT_EQ(rounds_of(folder), joined + ROW_B);
            EXPECT_EQ(pending_file_of(folder), "(none)");
            EXPECT_EQ(pending->count, 0);
            EXPECT_EQ(pending->reason, FILE_ERROR_NONE);
        }
    }
}

TEST(PendingRounds, ARowThatStaysAfterAFailedCutIsNotWrittenAgain) {
    // The flush fails and so does the cut: the row may be in the file. The
    // retry finds it there and only makes it durable.
    TempFolder folder;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), HEADER));
    auto pending = no_pending();
    arm_file_fault(FAULT_FLUSH, 0);
    arm_file_fault(FAULT_TRUNCATE, 0);
    EXPECT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &ROUND_A), LOG_PENDING);
    clear_file_faults();
    EXPECT_EQ(rounds_of(folder), std::string(HEADER) + ROW_A);
    EXPECT_TRUE(retry_pending_rounds(pending.get(), folder.path16().c_str(), nullptr));
    EXPECT_EQ(rounds_of(folder), std::string(HEADER) + ROW_A);
    EXPECT_EQ(pending->count, 0);
}

TEST(PendingRounds, RoundsStayInOrderBehindAPendingOneAndAreCountedOnce) {
    TempFolder folder;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), HEADER));
    auto pending = no_pending();
    arm_file_fault_as(FAULT_OPEN_APPEND, 0, 2, FILE_ERROR_IN_USE);
    EXPECT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &ROUND_A), LOG_PENDING);
    // The next Round tries the pending one first; both stay, in order.
    EXPECT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &ROUND_B), LOG_PENDING);
    EXPECT_EQ(pending_file_of(folder), std::string(HEADER) + ROW_A + ROW_B);
    EXPECT_EQ(pending->count, 2);
    EXPECT_TRUE(retry_pending_rounds(pending.get(), folder.path16().c_str(), nullptr));
    EXPECT_EQ(rounds_of(folder), std::string(HEADER) + ROW_A + ROW_B);
    EXPECT_FALSE(retry_pending_rounds(pending.get(), folder.path16().c_str(), nullptr));
}

TEST(PendingRounds, WhenThePendingFileCannotBeWrittenEitherTheRoundIsUnsaved) {
    TempFolder folder;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), HEADER));
    auto pending = no_pending();
    arm_file_fault_as(FAULT_OPEN_APPEND, 0, 1, FILE_ERROR_DENIED);
    arm_file_fault(FAULT_MOVE, 0);
    EXPECT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &ROUND_A), LOG_UNSAVED);
    clear_file_faults();
    EXPECT_TRUE(pending_rounds_unsaved(pending.get()));
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"rounds.csv"});
    EXPECT_TRUE(retry_pending_rounds(pending.get(), folder.path16().c_str(), nullptr));
    EXPECT_FALSE(pending_rounds_unsaved(pending.get()));
    EXPECT_EQ(rounds_of(folder), std::string(HEADER) + ROW_A);
}

TEST(PendingRounds, AnAppendLooksForRoundsThatMayBeThereInTheWholeLogAndOnlyForThem) {
    // The Round to look for stands far behind later rows, as in a folder
    // restored from a backup; a Round of the same start second with another
    // end or length is another Round.
    TempFolder folder;
    std::string later;
    for (int32_t i = 0; i < 3000; i++)
        later += "2024-05-02T10:00:" + std::to_string(10 + i % 50) + ",2024-05-02T11:00:00," + std::to_string(60 + i) +
                 ",1\n";
    const std::string before = std::string(HEADER) + ROW_A + later;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), before));
    const RoundRecord same_start{ROUND_A.start, ROUND_A.end + 1, ROUND_A.seconds + 1, 3};
    const RoundRecord moved_since{ROUND_A.start, ROUND_A.end, ROUND_A.seconds, 9};
    RoundRecord records[] = {moved_since, same_start, ROUND_B, ROUND_B};
    int32_t count = 4, checked = 4, written = -1;
    EXPECT_EQ(append_rounds_once(folder.path16().c_str(), records, &count, &checked, MATCH_SAME_ROUND, &written),
              FILE_ERROR_NONE);
    // The same Round named twice among those to look for is one Round.
    EXPECT_EQ(written, 2);
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(rounds_of(folder), before + "2024-05-01T09:00:00,2024-05-01T09:30:01,1801,3\n" + ROW_B);

    // A Round that ended in this run is never looked for: two Rounds of the
    // same start, end and length (the repeated hour) are both written.
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), std::string(HEADER) + ROW_A));
    EXPECT_EQ(append_new_round(folder.path16().c_str(), &ROUND_A, nullptr), FILE_ERROR_NONE);
    EXPECT_EQ(rounds_of(folder), std::string(HEADER) + ROW_A + ROW_A);
    EXPECT_EQ(append_new_round(u"", &ROUND_A, nullptr), FILE_ERROR_DENIED);

    // A checkpoint is covered by a row of its start that is at least as long
    // and ends no earlier, whatever its project.
    struct Cover {
        RoundRecord partial;
        int32_t written;
    } covers[] = {
        {{ROUND_A.start, ROUND_A.end - 600, ROUND_A.seconds - 600, 0}, 0},
        {{ROUND_A.start, ROUND_A.end, ROUND_A.seconds, 5}, 0},
        {{ROUND_A.start, ROUND_A.end + 1, ROUND_A.seconds - 600, 3}, 1},
        {{ROUND_A.start, ROUND_A.end - 600, ROUND_A.seconds + 1, 3}, 1},
        {{ROUND_A.start + 1, ROUND_A.end - 600, 60, 3}, 1},
    };
    for (const Cover& c : covers) {
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), std::string(HEADER) + ROW_A));
        RoundRecord partial = c.partial;
        int32_t one = 1, look = 1;
        EXPECT_EQ(append_rounds_once(folder.path16().c_str(), &partial, &one, &look, MATCH_COVERING_ROW, &written),
                  FILE_ERROR_NONE);
        EXPECT_EQ(written, c.written) << c.partial.end << " " << c.partial.seconds;
    }
}

TEST(PendingRounds, AnAppendThatCannotReadTheLogToLookForRoundsChangesNothing) {
    TempFolder folder;
    const std::string before = std::string(HEADER) + ROW_A;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), before));
    RoundRecord records[] = {ROUND_B};
    int32_t count = 1, checked = 1;
    arm_file_fault(FAULT_READ, 1);  // the first read looks at the last byte
    EXPECT_NE(append_rounds_once(folder.path16().c_str(), records, &count, &checked, MATCH_SAME_ROUND, nullptr),
              FILE_ERROR_NONE);
    clear_file_faults();
    EXPECT_EQ(rounds_of(folder), before);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(checked, 1);
}

TEST(PendingRounds, HundredsOfRoundsPendingAreAllKeptAndWrittenOnce) {
    // Far more than a day's Rounds, as a week of a held rounds.csv gathers.
    std::string rows;
    std::vector<RoundRecord> records;
    for (int32_t i = 0; i < 600; i++) {
        RoundRecord record{MAY_1 + 60 * i, MAY_1 + 60 * i + 50, 50, i % 5};
        char start[TIMESTAMP_BUFFER_BYTES], end[TIMESTAMP_BUFFER_BYTES];
        format_timestamp(start, record.start);
        format_timestamp(end, record.end);
        rows += std::string(start) + "," + end + ",50," + std::to_string(i % 5) + "\n";
        records.push_back(record);
    }
    TempFolder folder;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), HEADER));
    auto pending = no_pending();
    arm_file_fault_as(FAULT_OPEN_APPEND, 0, -1, FILE_ERROR_IN_USE);
    for (const RoundRecord& record : records)
        ASSERT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &record), LOG_PENDING);
    clear_file_faults();
    EXPECT_EQ(pending_file_of(folder), std::string(HEADER) + rows);
    EXPECT_TRUE(retry_pending_rounds(pending.get(), folder.path16().c_str(), nullptr));
    EXPECT_EQ(rounds_of(folder), std::string(HEADER) + rows);
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"rounds.csv"});
}

TEST(RoundCheckpoint, SavedCheckpointsLoadAsWrittenAndDamagedOnesDoNot) {
    TempFolder folder;
    const RoundCheckpoint saved{MAY_1 + 32400, MAY_1 + 33840, 1440, 7, 1800};
    ASSERT_TRUE(save_round_checkpoint(folder.path16().c_str(), 0, &saved));
    EXPECT_EQ(bytes_of(folder, "round-checkpoint.csv"),
              "start,taken,seconds,project_id,length_seconds\n2024-05-01T09:00:00,2024-05-01T09:24:00,1440,7,1800\n");
    RoundCheckpoint loaded{};
    ASSERT_TRUE(load_round_checkpoint(folder.path16().c_str(), 0, &loaded));
    EXPECT_EQ(loaded.start, saved.start);
    EXPECT_EQ(loaded.taken, saved.taken);
    EXPECT_EQ(loaded.seconds, 1440);
    EXPECT_EQ(loaded.project_id, 7);
    EXPECT_EQ(loaded.length_seconds, 1800);
    for (const char* damaged :
         {"", "start\n2024-05-01T09:00:00,2024-05-01T09:24:00,-1,7,1800\n",
          "2024-05-01T09:00:00,2024-05-01T09:24:00,1440,7\n", "2024-05-01T09:00:00,2024-05-01T09:24:00,1440,7,0\n"}) {
        ASSERT_TRUE(write_file_bytes(folder.file("round-checkpoint.csv"), damaged));
        EXPECT_FALSE(load_round_checkpoint(folder.path16().c_str(), 0, &loaded)) << damaged;
    }
    // A failed replace keeps the old checkpoint.
    ASSERT_TRUE(save_round_checkpoint(folder.path16().c_str(), 0, &saved));
    const RoundCheckpoint later{MAY_1 + 32400, MAY_1 + 33900, 1500, 7, 1800};
    arm_file_fault(FAULT_MOVE, 0);
    EXPECT_FALSE(save_round_checkpoint(folder.path16().c_str(), 0, &later));
    clear_file_faults();
    ASSERT_TRUE(load_round_checkpoint(folder.path16().c_str(), 0, &loaded));
    EXPECT_EQ(loaded.seconds, 1440);
    // The spare slot is a file of its own.
    ASSERT_TRUE(save_round_checkpoint(folder.path16().c_str(), 1, &later));
    EXPECT_EQ(list_file_names(folder.path),
              (std::vector<std::string>{"round-checkpoint-2.csv", "round-checkpoint.csv"}));
}

TEST(TextFileReplace, ABriefSharingViolationIsWaitedOutAndALongOneReported) {
    struct Case {
        int32_t failures;
        FileError error;
        bool saved;
    } cases[] = {{3, FILE_ERROR_IN_USE, true}, {-1, FILE_ERROR_IN_USE, false}, {1, FILE_ERROR_DENIED, false}};
    for (const Case& c : cases) {
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("data.csv"), "old\n"));
        char16_t tmp_path[TEMP_PATH_CAPACITY];
        char16_t final_path[DATA_PATH_CAPACITY];
        OutputFile* file = open_replacement(folder.path16().c_str(), u"data.csv", tmp_path, final_path);
        ASSERT_NE(file, nullptr);
        output_write(file, "new\n", 4);
        arm_file_fault_as(FAULT_MOVE, 0, c.failures, c.error);
        EXPECT_EQ(commit_replacement(file, tmp_path, final_path), c.saved) << c.failures;
        if (!c.saved) {
            EXPECT_EQ(platform_last_file_error(), c.error);
        }
        clear_file_faults();
        EXPECT_EQ(bytes_of(folder, "data.csv"), c.saved ? "new\n" : "old\n");
        EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"data.csv"});
    }
}

}  // namespace
