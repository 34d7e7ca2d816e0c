// No Round is lost and none is written twice: a failed append leaves
// rounds.csv as it was and keeps the Round pending (in memory and in the
// pending file), trying again writes it once, the hand-over of a pending
// file at start survives a failure at each of its steps, and a checkpoint
// left by a crash is logged once.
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

            EXPECT_TRUE(retry_pending_rounds(pending.get(), folder.path16().c_str()));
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
    // retry finds it by its start and only makes it durable.
    TempFolder folder;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), HEADER));
    auto pending = no_pending();
    arm_file_fault(FAULT_FLUSH, 0);
    arm_file_fault(FAULT_TRUNCATE, 0);
    EXPECT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &ROUND_A), LOG_PENDING);
    clear_file_faults();
    EXPECT_EQ(rounds_of(folder), std::string(HEADER) + ROW_A);
    EXPECT_TRUE(retry_pending_rounds(pending.get(), folder.path16().c_str()));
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
    // Logged again (a recovery of the same Round): nothing new.
    EXPECT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &ROUND_A), LOG_ALREADY);
    EXPECT_EQ(pending->count, 2);
    EXPECT_TRUE(retry_pending_rounds(pending.get(), folder.path16().c_str()));
    EXPECT_EQ(rounds_of(folder), std::string(HEADER) + ROW_A + ROW_B);
    EXPECT_FALSE(retry_pending_rounds(pending.get(), folder.path16().c_str()));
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
    EXPECT_TRUE(retry_pending_rounds(pending.get(), folder.path16().c_str()));
    EXPECT_FALSE(pending_rounds_unsaved(pending.get()));
    EXPECT_EQ(rounds_of(folder), std::string(HEADER) + ROW_A);
}

// The hand-over at start, with a failure at each step: whatever happens,
// a later start leaves each Round in rounds.csv exactly once.
TEST(PendingRounds, HandOverAtStartWritesEachRoundOnceWhateverStepFails) {
    const std::string pending_bytes = std::string(HEADER) + ROW_A + ROW_B;
    const FaultStep steps[] = {
        {"none", FAULT_KIND_COUNT, 0, FILE_ERROR_NONE},
        {"open", FAULT_OPEN_APPEND, 0, FILE_ERROR_IN_USE},
        {"partial write", FAULT_PARTIAL_WRITE, 0, FILE_ERROR_DISK_FULL},
        {"flush", FAULT_FLUSH, 0, FILE_ERROR_OTHER},
        {"close", FAULT_CLOSE, 1, FILE_ERROR_OTHER},  // the first close is the pending file's read
        {"removal", FAULT_DELETE, 0, FILE_ERROR_IN_USE},
    };
    for (const FaultStep& step : steps) {
        SCOPED_TRACE(step.what);
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), HEADER));
        ASSERT_TRUE(write_file_bytes(folder.file("pending-rounds.csv"), pending_bytes));
        auto first = no_pending();
        if (step.error != FILE_ERROR_NONE) arm_file_fault_as(step.fault, step.calls_to_pass, 1, step.error);
        take_over_pending_file(first.get(), folder.path16().c_str());
        clear_file_faults();
        bool rows_in = step.fault == FAULT_KIND_COUNT || step.fault == FAULT_DELETE || step.fault == FAULT_CLOSE;
        EXPECT_EQ(rounds_of(folder), rows_in ? std::string(HEADER) + ROW_A + ROW_B : std::string(HEADER));
        bool file_stays = step.fault != FAULT_KIND_COUNT;
        EXPECT_EQ(pending_file_of(folder), file_stays ? pending_bytes : "(none)");
        // A failed close after the flush: the rows are on the disk but count
        // as pending until a retry finds them there.
        EXPECT_EQ(first->count, step.fault == FAULT_KIND_COUNT || step.fault == FAULT_DELETE ? 0 : 2);

        // The next start (or a retry) finishes the job without doubling a row.
        auto second = no_pending();
        take_over_pending_file(second.get(), folder.path16().c_str());
        EXPECT_EQ(rounds_of(folder), std::string(HEADER) + ROW_A + ROW_B);
        EXPECT_EQ(pending_file_of(folder), "(none)");
        EXPECT_EQ(second->count, 0);
    }
}

TEST(PendingRounds, AnAppendLooksBackPastLaterRowsForRoundsAlreadyThere) {
    TempFolder folder;
    std::string later;
    for (int32_t i = 0; i < APPEND_TAIL_EXTRA_ROWS; i++)
        later +=
            "2024-05-02T10:00:" + std::to_string(10 + i % 50) + ",2024-05-02T11:00:00,60," + std::to_string(i) + "\n";
    const std::string before = std::string(HEADER) + ROW_A + later;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), before));
    int32_t written = -1;
    EXPECT_EQ(append_rounds_once(folder.path16().c_str(), &ROUND_A, 1, &written), FILE_ERROR_NONE);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(rounds_of(folder), before);
    EXPECT_EQ(append_rounds_once(u"", &ROUND_A, 1, nullptr), FILE_ERROR_DENIED);
    // One Round named twice in one batch (a damaged pending file) is written once.
    const RoundRecord twice[] = {ROUND_B, ROUND_B};
    EXPECT_EQ(append_rounds_once(folder.path16().c_str(), twice, 2, &written), FILE_ERROR_NONE);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(rounds_of(folder), before + ROW_B);
}

// `count` Rounds a minute apart from 2024-05-01 00:00 (600 end before
// ROUND_B), and their rows.
std::vector<RoundRecord> rounds_a_minute_apart(int32_t count, std::string* rows) {
    std::vector<RoundRecord> records;
    for (int32_t i = 0; i < count; i++) {
        RoundRecord record{MAY_1 + 60 * i, MAY_1 + 60 * i + 50, 50, i % 5};
        char start[TIMESTAMP_BUFFER_BYTES], end[TIMESTAMP_BUFFER_BYTES];
        format_timestamp(start, record.start);
        format_timestamp(end, record.end);
        *rows += std::string(start) + "," + end + ",50," + std::to_string(i % 5) + "\n";
        records.push_back(record);
    }
    return records;
}

TEST(PendingRounds, HundredsOfRoundsPendingAreAllKeptAndWrittenOnce) {
    // Far more than a day's Rounds, as a week of a held rounds.csv gathers.
    std::string rows;
    const std::vector<RoundRecord> records = rounds_a_minute_apart(600, &rows);
    {
        SCOPED_TRACE("logged while rounds.csv is held");
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), HEADER));
        auto pending = no_pending();
        arm_file_fault_as(FAULT_OPEN_APPEND, 0, -1, FILE_ERROR_IN_USE);
        for (const RoundRecord& record : records)
            ASSERT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &record), LOG_PENDING);
        clear_file_faults();
        EXPECT_EQ(pending_file_of(folder), std::string(HEADER) + rows);
        EXPECT_TRUE(retry_pending_rounds(pending.get(), folder.path16().c_str()));
        EXPECT_EQ(rounds_of(folder), std::string(HEADER) + rows);
        EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"rounds.csv"});
    }
    {
        SCOPED_TRACE("left in a pending file");
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), HEADER));
        ASSERT_TRUE(write_file_bytes(folder.file("pending-rounds.csv"), std::string(HEADER) + rows));
        auto pending = no_pending();
        take_over_pending_file(pending.get(), folder.path16().c_str());
        // A later Round and a retry must not remove a file that still has
        // Rounds of its own.
        EXPECT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &ROUND_B), LOG_SAVED);
        (void)retry_pending_rounds(pending.get(), folder.path16().c_str());
        auto next_start = no_pending();
        take_over_pending_file(next_start.get(), folder.path16().c_str());
        EXPECT_EQ(rounds_of(folder), std::string(HEADER) + rows + ROW_B);
        EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"rounds.csv"});
    }
}

TEST(PendingRounds, APendingFileThatCannotBeReadIsLeftForTheNextStart) {
    TempFolder folder;
    const std::string left = std::string(HEADER) + ROW_A;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), HEADER));
    ASSERT_TRUE(write_file_bytes(folder.file("pending-rounds.csv"), left));
    auto pending = no_pending();
    arm_file_fault(FAULT_READ, 0);
    take_over_pending_file(pending.get(), folder.path16().c_str());
    clear_file_faults();
    // Neither a saved Round, a retry, nor a Round that has to wait may
    // remove or replace it.
    EXPECT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &ROUND_B), LOG_SAVED);
    (void)retry_pending_rounds(pending.get(), folder.path16().c_str());
    EXPECT_EQ(pending_file_of(folder), left);
    const RoundRecord later{MAY_1 + 40000, MAY_1 + 40600, 600, 1};
    arm_file_fault_as(FAULT_OPEN_APPEND, 0, -1, FILE_ERROR_IN_USE);
    EXPECT_EQ(log_round_record(pending.get(), folder.path16().c_str(), &later), LOG_UNSAVED);
    clear_file_faults();
    EXPECT_EQ(pending_file_of(folder), left);
    EXPECT_TRUE(pending_rounds_unsaved(pending.get()));
    EXPECT_TRUE(retry_pending_rounds(pending.get(), folder.path16().c_str()));
    EXPECT_EQ(pending->count, 0);

    auto next_start = no_pending();
    take_over_pending_file(next_start.get(), folder.path16().c_str());
    EXPECT_EQ(rounds_of(folder),
              std::string(HEADER) + ROW_B + "2024-05-01T11:06:40,2024-05-01T11:16:40,600,1\n" + ROW_A);
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"rounds.csv"});
}

TEST(RoundCheckpoint, SavedCheckpointsLoadAsWrittenAndDamagedOnesDoNot) {
    TempFolder folder;
    const RoundCheckpoint saved{MAY_1 + 32400, MAY_1 + 33840, 1440, 7, 1800};
    ASSERT_TRUE(save_round_checkpoint(folder.path16().c_str(), &saved));
    EXPECT_EQ(bytes_of(folder, "round-checkpoint.csv"),
              "start,taken,seconds,project_id,length_seconds\n2024-05-01T09:00:00,2024-05-01T09:24:00,1440,7,1800\n");
    RoundCheckpoint loaded{};
    ASSERT_TRUE(load_round_checkpoint(folder.path16().c_str(), &loaded));
    EXPECT_EQ(loaded.start, saved.start);
    EXPECT_EQ(loaded.taken, saved.taken);
    EXPECT_EQ(loaded.seconds, 1440);
    EXPECT_EQ(loaded.project_id, 7);
    EXPECT_EQ(loaded.length_seconds, 1800);
    for (const char* damaged :
         {"", "start\n2024-05-01T09:00:00,2024-05-01T09:24:00,-1,7,1800\n",
          "2024-05-01T09:00:00,2024-05-01T09:24:00,1440,7\n", "2024-05-01T09:00:00,2024-05-01T09:24:00,1440,7,0\n"}) {
        ASSERT_TRUE(write_file_bytes(folder.file("round-checkpoint.csv"), damaged));
        EXPECT_FALSE(load_round_checkpoint(folder.path16().c_str(), &loaded)) << damaged;
    }
    // A failed replace keeps the old checkpoint.
    ASSERT_TRUE(save_round_checkpoint(folder.path16().c_str(), &saved));
    const RoundCheckpoint later{MAY_1 + 32400, MAY_1 + 33900, 1500, 7, 1800};
    arm_file_fault(FAULT_MOVE, 0);
    EXPECT_FALSE(save_round_checkpoint(folder.path16().c_str(), &later));
    clear_file_faults();
    ASSERT_TRUE(load_round_checkpoint(folder.path16().c_str(), &loaded));
    EXPECT_EQ(loaded.seconds, 1440);
}

TEST(RoundCheckpoint, RecoveryLogsTheRoundUpToTheCheckpointOnce) {
    const RoundCheckpoint left{MAY_1 + 32400, MAY_1 + 33840, 1440, 7, 1800};
    const std::string recovered_row = "2024-05-01T09:00:00,2024-05-01T09:24:00,1440,7\n";
    struct Case {
        const char* what;
        std::string rounds_before;
        int32_t told_seconds;
        std::string rounds_after;
    } cases[] = {
        {"left by a crash", HEADER, 1440, std::string(HEADER) + recovered_row},
        // Killed after the row of a normal finish was written, before the
        // checkpoint was removed: the Round is in the log already.
        {"finished before the kill", std::string(HEADER) + ROW_A, 0, std::string(HEADER) + ROW_A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), c.rounds_before));
        ASSERT_TRUE(save_round_checkpoint(folder.path16().c_str(), &left));
        auto pending = no_pending();
        EXPECT_EQ(recover_round_checkpoint(pending.get(), folder.path16().c_str()), c.told_seconds);
        EXPECT_EQ(rounds_of(folder), c.rounds_after);
        EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"rounds.csv"});
    }

    // rounds.csv held open: the Round is pending and the checkpoint goes
    // only once the pending file holds it.
    TempFolder folder;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), HEADER));
    ASSERT_TRUE(save_round_checkpoint(folder.path16().c_str(), &left));
    auto pending = no_pending();
    arm_file_fault_as(FAULT_OPEN_APPEND, 0, 1, FILE_ERROR_IN_USE);
    EXPECT_EQ(recover_round_checkpoint(pending.get(), folder.path16().c_str()), 1440);
    clear_file_faults();
    EXPECT_EQ(pending_file_of(folder), std::string(HEADER) + recovered_row);
    EXPECT_EQ(list_file_names(folder.path), (std::vector<std::string>{"pending-rounds.csv", "rounds.csv"}));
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
