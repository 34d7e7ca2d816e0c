// rounds.csv: which lines are rows, appends, reading, and reassignments that
// change one row and keep every other byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/rounds_log.h"
#include "data/line_reader.h"
#include "data/rounds_append.h"
#include "platform/file_faults.h"
#include "support/test_files.h"

namespace {

// Expected times below are offsets in seconds from this midnight. For ROW_A, 09:00:00 is 32400 and
// 09:31:12 is 32400 + 1872 = 34272. ROW_C ends on the next day at 86400 + 1200 = 87600.
constexpr LocalSeconds MAY_1 = 1714521600;  // 2024-05-01T00:00:00

// The seconds field is a value of its own, not end minus start: ROW_A spans 1872 seconds and says
// 1800, ROW_B spans 1800 and says 1750. The rows carry no line end, so each test adds the one it
// is about.
const char ROW_A[] = "2024-05-01T09:00:00,2024-05-01T09:31:12,1800,3";
const char ROW_B[] = "2024-05-01T10:00:00,2024-05-01T10:30:00,1750,0";
const char ROW_C[] = "2024-05-01T23:50:00,2024-05-02T00:20:00,1800,12";

// Looks at the bytes alone and not at the found flag. Tests for which the presence of a file
// matters ask names_in.
std::string rounds_of(const TempFolder& folder) { return read_file_bytes(folder.file("rounds.csv")).bytes; }

std::vector<std::string> names_in(const TempFolder& folder) { return list_file_names(folder.path); }

// Compared with the whole folder listing, so a temporary file left behind fails the test whatever
// its name is.
const std::vector<std::string> ONLY_ROUNDS{"rounds.csv"};

// Rejected cases mostly differ from a valid row in one point, so that a single rule decides each.
// The limits come in pairs: project 1000000000 is read and 1000000001 is not, 127 bytes are read
// and 128 are not. An end before the start is accepted.
TEST(RoundsLog, ParseRoundRowAcceptsExactlyTheValidRows) {
    // Two timestamps with their commas take 40 bytes, 81 zeros and "1800,3" bring the line to 127.
    // With one more "0" the last field would be a valid project 30, so only the length can reject
    // that line.
    std::string padded_127 = std::string("2024-05-01T09:00:00,2024-05-01T09:31:12,") + std::string(81, '0') + "1800,3";
    ASSERT_EQ(padded_127.size(), 127u);
    struct Case {
        std::string line;
        bool ok;
        // Compared only when the row is accepted, so rejected cases leave it empty.
        RoundRecord expected;
    } cases[] = {
        {ROW_A, true, {MAY_1 + 32400, MAY_1 + 34272, 1800, 3}},
        {ROW_C, true, {MAY_1 + 85800, MAY_1 + 87600, 1800, 12}},  // ends on the next day
        {"2024-05-01T10:00:00,2024-05-01T09:00:00,60,0", true, {MAY_1 + 36000, MAY_1 + 32400, 60, 0}},
        {"2024-05-01T09:00:00,2024-05-01T09:00:01,99999,1000000000",
         true,
         {MAY_1 + 32400, MAY_1 + 32401, 99999, 1000000000}},
        // Forms the log never writes but a reader accepts.
        {"\"2024-05-01T09:00:00\",2024-05-01T09:31:12,\"1800\",3", true, {MAY_1 + 32400, MAY_1 + 34272, 1800, 3}},
        {"2024-05-01T 9:00:00,2024-05-01T09:31:12,+1800, 3", true, {MAY_1 + 32400, MAY_1 + 34272, 1800, 3}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,01800,-0", true, {MAY_1 + 32400, MAY_1 + 34272, 1800, 0}},
        // Re-saved by another tool with a blank for the T: the general path.
        {"2024-05-01 09:00:00,2024-05-01 09:31:12,1800,3", true, {MAY_1 + 32400, MAY_1 + 34272, 1800, 3}},
        {"2024-05-01T09:00:00,2024-05-01 09:31:12,1800,3", true, {MAY_1 + 32400, MAY_1 + 34272, 1800, 3}},
        {"\"2024-05-01 23:50:00\",\"2024-05-02 00:20:00\",1800,12", true, {MAY_1 + 85800, MAY_1 + 87600, 1800, 12}},
        {padded_127, true, {MAY_1 + 32400, MAY_1 + 34272, 1800, 3}},
        {"2024-02-29T12:00:00,2024-02-29T12:00:01,1,1", true, {1709208000, 1709208001, 1, 1}},
        {"1970-01-01T00:00:00,1970-01-01T00:00:01,1,1", true, {0, 1, 1, 1}},  // the first day there is
        // The widest counts the canonical form reads at once, and one digit more.
        {"2024-05-01T19:59:59,2024-05-01T23:59:59,7200,9999", true, {MAY_1 + 71999, MAY_1 + 86399, 7200, 9999}},
        {"2024-05-01T09:00:00,2024-05-01T09:00:00,72000,99999", true, {MAY_1 + 32400, MAY_1 + 32400, 72000, 99999}},
        // Rejected.
        {"2024-05-01T24:00:00,2024-05-01T09:31:12,1800,3", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,,", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:3a:12,1800,3", false, {}},
        {padded_127 + "0", false, {}},  // 128 bytes
        {"start,end,seconds,project_id", false, {}},
        {"", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,0,3", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,1800,-1", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,1800,1000000001", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,18000000000,3", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,1800,3x", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,1800,", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,,3", false, {}},
        {"1969-12-31T23:59:59,2024-05-01T09:31:12,1800,3", false, {}},
        {"2023-02-29T12:00:00,2023-02-29T12:30:00,1800,3", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T24:00:00,1800,3", false, {}},
        {"2024-05-01T09:00:00,2024-05-01_09:31:12,1800,3", false, {}},
        {"2024-05-01  09:00:00,2024-05-01T09:31:12,1800,3", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,1800", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,1800,3,", false, {}},
        {"2024-05-01T09:00:00,2024-05-01T09:31:12,1800,3,4", false, {}},
        {std::string(ROW_A) + '\0', false, {}},
        {std::string("2024-05-01T09:00:00,2024-05-01T09:31:12,18\0", 43) + "00,3", false, {}},
    };
    for (const Case& c : cases) {
        RoundRecord got{};
        // The size has to go with the pointer, because two of the cases contain a NUL that a
        // search for the end of the string would stop at.
        bool ok = parse_round_row(c.line.data(), static_cast<int32_t>(c.line.size()), &got);
        EXPECT_EQ(ok, c.ok) << c.line;
        // A wrong verdict is reported above already. The fields mean something only when the row
        // was both expected and found to be valid.
        if (!ok || !c.ok) continue;
        EXPECT_EQ(got.start, c.expected.start) << c.line;
        EXPECT_EQ(got.end, c.expected.end) << c.line;
        EXPECT_EQ(got.seconds, c.expected.seconds) << c.line;
        EXPECT_EQ(got.project_id, c.expected.project_id) << c.line;
    }

    // The length alone bounds the line: nothing after it is read.
    std::string longer = std::string(ROW_A) + "9";
    RoundRecord got{};
    // The length passed leaves out the final 9. If the parser read one byte too far, the project
    // would come out as 39.
    ASSERT_TRUE(parse_round_row(longer.data(), static_cast<int32_t>(longer.size() - 1), &got));
    EXPECT_EQ(got.project_id, 3);
}

// The ends are chosen so that two Rounds in three end before they start: the offset is 1500 for i
// % 3 == 0, then -2500 and -6500. Reading must keep such rows and their place, not drop or sort
// them.
TEST(RoundsLog, AppendedRoundsReadBackInOrder) {
    TempFolder folder;
    std::u16string dir = folder.path16();
    std::vector<RoundRecord> written;
    for (int32_t i = 0; i < 150; i++)  // beyond the first capacity of the list
        written.push_back(RoundRecord{MAY_1 + i * 3600, MAY_1 + i * 3600 + 1500 - (i % 3) * 4000, 1 + i, i % 4});
    // The folder starts empty, so the first append creates the file. Results are not checked here:
    // a lost append shows up in the count of 150 read back.
    for (const RoundRecord& r : written) (void)append_new_round(dir.c_str(), &r, nullptr);

    // A new file gets no header; the first line is the first row.
    EXPECT_EQ(rounds_of(folder).substr(0, 48), "2024-05-01T00:00:00,2024-05-01T00:25:00,1,0\n2024");
    RoundList list = read_rounds(dir.c_str());
    ASSERT_EQ(list.count, 150);
    for (int32_t i = 0; i < list.count; i++) {
        EXPECT_EQ(list.items[i].start, written[i].start) << i;
        EXPECT_EQ(list.items[i].end, written[i].end) << i;
        EXPECT_EQ(list.items[i].seconds, written[i].seconds) << i;
        EXPECT_EQ(list.items[i].project_id, written[i].project_id) << i;
    }
    // Freeing also resets the list, so the caller is left with neither a stale pointer nor a stale
    // count.
    free_round_list(&list);
    EXPECT_EQ(list.items, nullptr);
    EXPECT_EQ(list.count, 0);
}

TEST(RoundsLog, AppendAfterALastLineWithoutLfKeepsBoth) {
    TempFolder folder;
    // The file ends right after ROW_A's last digit. Without an LF added first, the next row would
    // run on as "1800,32024-05-01T10:00:00,..." and neither Round could be read.
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), std::string("start,end,seconds,project_id\n") + ROW_A));
    RoundRecord next{MAY_1 + 36000, MAY_1 + 37800, 1800, 5};
    (void)append_new_round(folder.path16().c_str(), &next, nullptr);
    EXPECT_EQ(rounds_of(folder), std::string("start,end,seconds,project_id\n") + ROW_A +
                                     "\n2024-05-01T10:00:00,2024-05-01T10:30:00,1800,5\n");
    RoundList list = read_rounds(folder.path16().c_str());
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.items[0].project_id, 3);
    EXPECT_EQ(list.items[1].project_id, 5);
    free_round_list(&list);
}

// An empty path stands for no folder, and a real folder without rounds.csv reads the same: an
// empty list with no items. A reassignment must fail there without creating the log, which the
// empty listing at the end shows.
TEST(RoundsLog, NoFolderOrNoFileMeansAnEmptyLogAndNoWrites) {
    TempFolder folder;
    RoundRecord r{MAY_1, MAY_1 + 60, 60, 1};
    (void)append_new_round(u"", &r, nullptr);
    RoundList none = read_rounds(u"");
    EXPECT_EQ(none.count, 0);
    RoundList missing = read_rounds(folder.path16().c_str());
    EXPECT_EQ(missing.count, 0);
    EXPECT_EQ(missing.items, nullptr);
    EXPECT_FALSE(reassign_round(u"", 0, 1, nullptr));
    EXPECT_FALSE(reassign_round(folder.path16().c_str(), 0, 1, nullptr));
    EXPECT_TRUE(names_in(folder).empty());
}

// Counts what visit_rounds reports: the rows as visited and the lines that are not rows.
struct Walk {
    std::vector<RoundRecord> rows;
    std::vector<int32_t> row_indexes;
    // Starts at a value no count can have, so a walk that returns without setting it does not pass
    // for one that found 0 damaged lines.
    int32_t unreadable = -1;
};

Walk walk_rounds(const TempFolder& folder) {
    Walk walk;
    // The lambda captures nothing and reaches the Walk through the context pointer that
    // visit_rounds hands back to it.
    auto keep = [](void* context, const RoundRecord* record, int32_t row_index) {
        Walk* w = static_cast<Walk*>(context);
        // The record is copied, so the checks after the walk do not depend on how long the pointer
        // stays valid.
        w->rows.push_back(*record);
        w->row_indexes.push_back(row_index);
        return true;
    };
    (void)visit_rounds(folder.path16().c_str(), keep, &walk, &walk.unreadable);
    return walk;
}

TEST(RoundsLog, TheWalkCountsLinesThatAreNotRowsButNotEmptyLinesOrTheHeader) {
    TempFolder folder;
    // The byte order mark stands before the header, which must still be recognised or the count
    // would be 5. The line of sevens does not fit one chunk of the reader and must count as one
    // line, not once for each chunk.
    const std::string bytes = std::string("\xEF\xBB\xBFstart,end,seconds,project_id\r\n") + ROW_A + "\r\n" +
                              "\r\n"                                                      // empty, CR LF
                              "\n"                                                        // empty
                              "\r\r\n"                                                    // only a CR
                              "2024-05-01 10:00:00,2024-05-01 10:30:00,1750,0\n"          // ROW_B with blanks
                              "2024-05-01T10:00:00,2024-05-01T10:3\n"                     // cut short: 1
                              + std::string(LINE_READER_CHUNK_BYTES + 100, '7') + "\n" +  // longer than a chunk: 2
                              "\"start\",\"end\",\"seconds\",\"project_id\"\n"            // the header, quoted
                              "2024-13-01T10:00:00,2024-05-01T10:30:00,1750,0\r\n"        // no such month: 3
                              "start,end,seconds\n"                                       // not the header: 4
                              + ROW_C + "\n" + "\r";                                      // a last line of a lone CR
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), bytes));
    Walk walk = walk_rounds(folder);
    EXPECT_EQ(walk.unreadable, 4);
    ASSERT_EQ(walk.rows.size(), 3u);
    // Indexes number the valid rows only. Damaged and empty lines lie between these three, yet
    // they are 0, 1 and 2, the same numbering that reassign_round takes.
    EXPECT_EQ(walk.row_indexes, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(walk.rows[1].start, MAY_1 + 36000);
    EXPECT_EQ(walk.rows[1].end, MAY_1 + 37800);
    EXPECT_EQ(walk.rows[1].seconds, 1750);
    EXPECT_EQ(walk.rows[2].project_id, 12);

    // One damaged line, and files with nothing to count.
    const std::pair<std::string, int32_t> files[] = {
        {std::string(ROW_A) + "\n" + "2024-05-01T09:00:00,2024-05-01T09:31:12,1800,3,4", 1},
        {"start,end,seconds,project_id\n", 0},
        {"", 0},
        {std::string(ROW_A) + "\n\n", 0},
    };
    // The first file's damaged line has a fifth field and no LF, so it is counted only if the end
    // of the file also ends a line.
    for (const auto& file : files) {
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), file.first));
        EXPECT_EQ(walk_rounds(folder).unreadable, file.second) << file.first;
    }
    // A fresh folder is needed because the other one still holds the last file written by the
    // loop.
    TempFolder empty;
    EXPECT_EQ(walk_rounds(empty).unreadable, 0);  // no rounds.csv
}

TEST(RoundsLog, ReassignRewritesCrLfWithHeaderToLfAndChangesOnlyTheChosenRow) {
    TempFolder folder;
    ASSERT_TRUE(
        write_file_bytes(folder.file("rounds.csv"), std::string("\xEF\xBB\xBFstart,end,seconds,project_id\r\n") +
                                                        ROW_A + "\r\n" + ROW_B + "\r\n" + ROW_C + "\r\n"));
    // Index 1 is ROW_B: the count starts at 0 and passes over the header.
    EXPECT_TRUE(reassign_round(folder.path16().c_str(), 1, 7, nullptr));
    // The byte order mark and the CRs are gone, but ROW_B keeps its 1750 seconds. The count is
    // carried over, not worked out again from start and end.
    EXPECT_EQ(rounds_of(folder), std::string("start,end,seconds,project_id\n") + ROW_A + "\n" +
                                     "2024-05-01T10:00:00,2024-05-01T10:30:00,1750,7\n" + ROW_C + "\n");
    EXPECT_EQ(names_in(folder), ONLY_ROUNDS);
}

TEST(RoundsLog, ReassignCountsOnlyValidRowsAndKeepsDamagedLines) {
    TempFolder folder;
    // Row 1 is valid but not in the written form: as a row that is not the
    // target it keeps its text; as the target it is written canonically.
    const std::string quoted = "\"2024-05-01T11:00:00\",2024-05-01T11:10:00,+600,2";
    // Only ROW_A, the quoted row and ROW_B are valid, with indexes 0, 1 and 2; the line with month
    // 13 and the one with 0 seconds are passed over. The open quote in the garbage line must not
    // reach past its LF, or it would swallow ROW_A and shift the indexes.
    const std::string before = std::string("start,end,seconds,project_id\n") + "garbage,\"x\n" + "\n" + ROW_A + "\n" +
                               "2024-13-01T09:00:00,2024-13-01T09:30:00,1800,3\n" + quoted + "\n" +
                               "2024-05-01T09:00:00,2024-05-01T09:31:12,0,3\n" + ROW_B + "\n";
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), before));
    EXPECT_TRUE(reassign_round(folder.path16().c_str(), 2, 9, nullptr));
    std::string expected = before;
    // sizeof counts the terminating NUL of the array, so one is taken off to replace just the text
    // of the row.
    expected.replace(expected.find(ROW_B), sizeof ROW_B - 1, "2024-05-01T10:00:00,2024-05-01T10:30:00,1750,9");
    EXPECT_EQ(rounds_of(folder), expected);

    // Works on the file as the first reassignment left it, so expected carries both changes. The
    // target loses its quotes and its plus sign.
    EXPECT_TRUE(reassign_round(folder.path16().c_str(), 1, 4, nullptr));
    expected.replace(expected.find(quoted), quoted.size(), "2024-05-01T11:00:00,2024-05-01T11:10:00,600,4");
    EXPECT_EQ(rounds_of(folder), expected);
}

TEST(RoundsLog, ReassignWritesItsRowWithTheTAndKeepsOtherBlankRowsAsTheyWere) {
    TempFolder folder;
    const std::string first = "2024-05-01 09:00:00,2024-05-01 09:31:12,1800,3";
    const std::string before = std::string("start,end,seconds,project_id\r\n") + first + "\r\n" +
                               "2024-05-01 10:00:00,2024-05-01 10:30:00,1750,0\r\n";
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), before));
    EXPECT_TRUE(reassign_round(folder.path16().c_str(), 1, 7, nullptr));
    EXPECT_EQ(rounds_of(folder), std::string("start,end,seconds,project_id\n") + first + "\n" +
                                     "2024-05-01T10:00:00,2024-05-01T10:30:00,1750,7\n");
}

TEST(RoundsLog, ReassignThatChangesNothingLeavesTheFileAndNoTemporaryFile) {
    // Any rewrite would show in these bytes: it would drop the byte order mark, turn CR LF into LF
    // and end the last line.
    const std::string before = std::string("\xEF\xBB\xBFstart,end,seconds,project_id\r\n") + ROW_A + "\r\n" + ROW_B;
    // The log has rows 0 and 1, so index 2 is the first one past the end. The last case names a
    // row that exists but a negative project.
    struct Case {
        int32_t row_index;
        int32_t project_id;
    } cases[] = {{2, 1}, {1000, 1}, {-1, 1}, {0, -1}};
    for (const Case& c : cases) {
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), before));
        EXPECT_FALSE(reassign_round(folder.path16().c_str(), c.row_index, c.project_id, nullptr)) << c.row_index;
        EXPECT_EQ(rounds_of(folder), before) << c.row_index;
        EXPECT_EQ(names_in(folder), ONLY_ROUNDS) << c.row_index;
    }
}

TEST(RoundsLog, ReassignPreservesNulsLongLinesAndUnterminatedEnds) {
    // The explicit 6 keeps the NUL and what follows it in the string. The expected text is this
    // head with only ROW_C replaced, so the doubled CR after the long line has to stay as it is.
    const std::string head = std::string("start,end,seconds,project_id\n") + std::string("a\0b,c\n", 6) + ROW_A + "\n" +
                             std::string(1 << 20, 'x') + "\r\r\n" + ROW_B + "\n" + ROW_C + "\n";
    // What follows the last row is kept, and an unfinished line gets an LF. A CR is dropped only
    // where an LF follows it: "tail\r" keeps its CR, "mid\rdle\r\n" loses the second one. An empty
    // tail must not gain an empty line.
    struct Case {
        const char* tail;
        const char* written_tail;
    } cases[] = {{"tail", "tail\n"}, {"tail\r", "tail\r\n"}, {"mid\rdle\r\n", "mid\rdle\n"}, {"", ""}};
    for (const Case& c : cases) {
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), head + c.tail));
        // The target lies after the NUL and the long line, so both are read through.
        EXPECT_TRUE(reassign_round(folder.path16().c_str(), 2, 5, nullptr)) << c.tail;
        std::string expected = head;
        expected.replace(expected.find(ROW_C), sizeof ROW_C - 1, "2024-05-01T23:50:00,2024-05-02T00:20:00,1800,5");
        EXPECT_EQ(rounds_of(folder), expected + c.written_tail) << c.tail;
    }

    // A last row without LF can itself be the target.
    TempFolder folder;
    // The lone CR at the end does not stop ROW_B from being read as a row. As the target it is
    // written afresh, so that CR goes, unlike the one in "tail\r" above.
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), std::string(ROW_A) + "\n" + ROW_B + "\r"));
    EXPECT_TRUE(reassign_round(folder.path16().c_str(), 1, 2, nullptr));
    EXPECT_EQ(rounds_of(folder), std::string(ROW_A) + "\n2024-05-01T10:00:00,2024-05-01T10:30:00,1750,2\n");
}

TEST(RoundsLog, FailedReassignLeavesTheOldBytesAndNoTemporaryFile) {
    const std::string before = std::string("start,end,seconds,project_id\n") + ROW_A + "\n" + ROW_B + "\n";
    // The steps follow the course of a replacement from creating the new file to moving it over
    // the old one. calls_to_pass is how many calls of that kind succeed before the fault strikes.
    struct Case {
        const char* what;
        FileFault fault;
        int32_t calls_to_pass;
    } cases[] = {{"create", FAULT_OPEN_WRITE, 0},
                 {"write", FAULT_WRITE, 0},
                 {"flush", FAULT_FLUSH, 0},
                 {"close", FAULT_CLOSE, 1},  // the first close is the read's
                 {"move", FAULT_MOVE, 0}};
    for (const Case& c : cases) {
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), before));
        // Armed only once the old log is in place, and cleared before the checks, so that the
        // fault hits the reassignment and not the test's own file access.
        arm_file_fault(c.fault, c.calls_to_pass);
        EXPECT_FALSE(reassign_round(folder.path16().c_str(), 0, 8, nullptr)) << c.what;
        clear_file_faults();
        EXPECT_EQ(rounds_of(folder), before) << c.what;
        EXPECT_EQ(names_in(folder), ONLY_ROUNDS) << c.what;
    }
}

// The log is streamed into the new file: a read that fails after the chosen
// row was written must still leave the whole old log.
TEST(RoundsLog, ReadFailureDuringReassignLeavesTheWholeLog) {
    // The target is the first row, so it is met at the start of the log. About 6,400 further rows
    // make the log long enough that a fourth read is still needed; with fewer reads the last case
    // would meet no fault and the reassignment would succeed.
    std::string before = std::string("start,end,seconds,project_id\n") + ROW_A + "\n";
    while (before.size() < 300000) before += std::string(ROW_B) + "\n";
    // With 0 the very first read fails, before any row is seen; with 1 and 3 the failure comes
    // later in the copy. A failed read must not be taken for the end of the file, or a shortened
    // log would replace the whole one.
    for (int32_t reads_to_pass : {0, 1, 3}) {
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), before));
        arm_file_fault(FAULT_READ, reads_to_pass);
        EXPECT_FALSE(reassign_round(folder.path16().c_str(), 0, 8, nullptr)) << reads_to_pass;
        clear_file_faults();
        EXPECT_EQ(rounds_of(folder), before) << reads_to_pass;
        EXPECT_EQ(names_in(folder), ONLY_ROUNDS) << reads_to_pass;
    }
}

}  // namespace
