// rounds.csv cut at every byte offset, as a crash in the middle of an append
// or a truncated copy leaves it. Reading gives exactly the rows that are
// complete before the cut, plus the cut row itself when what is left of it
// is still a valid row: that happens only when the cut falls inside its last
// field, the project id, after at least one digit, and the row then reads
// with the id's leading digits. Appending after the cut starts a new line,
// so the earlier rows and the new one all read back.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "data/rounds_log.h"
#include "data/rounds_append.h"
#include "support/test_files.h"

namespace {

using Row = std::tuple<LocalSeconds, LocalSeconds, int32_t, int32_t>;  // start, end, seconds, project

struct LogLine {
    const char* text;
    const char* ending;
    Row row;
};

constexpr LocalSeconds MAY_1 = 1714521600;  // 2024-05-01T00:00:00

const LogLine LOG[] = {
    {"\xEF\xBB\xBFstart,end,seconds,project_id", "\n", {}},
    {"2024-05-01T09:00:00,2024-05-01T09:30:00,1800,3", "\n", {MAY_1 + 32400, MAY_1 + 34200, 1800, 3}},
    {"2024-05-01T10:00:00,2024-05-01T10:25:00,1500,0", "\r\n", {MAY_1 + 36000, MAY_1 + 37500, 1500, 0}},
    {"2024-05-01T11:00:00,2024-05-01T11:00:01,1,12", "\r\n", {MAY_1 + 39600, MAY_1 + 39601, 1, 12}},
    {"2024-05-01T12:00:00,2024-05-01T12:30:00,1800,305", "\n", {MAY_1 + 43200, MAY_1 + 45000, 1800, 305}},
    {"2024-05-01T13:00:00,2024-05-01T12:40:00,600,7", "\n", {MAY_1 + 46800, MAY_1 + 45600, 600, 7}},
    {"2024-05-01T14:00:00,2024-05-01T16:00:00,7200,1000000000",
     "\r\n",
     {MAY_1 + 50400, MAY_1 + 57600, 7200, 1000000000}},
    {"2024-05-01T17:00:00,2024-05-01T17:45:00,2700,41", "\n", {MAY_1 + 61200, MAY_1 + 63900, 2700, 41}},
    {"2024-05-01T18:00:00,2024-05-01T18:30:00,1800,2", "\r\n", {MAY_1 + 64800, MAY_1 + 66600, 1800, 2}},
    {"2024-05-01T19:00:00,2024-05-01T19:20:00,1200,99", "\n", {MAY_1 + 68400, MAY_1 + 69600, 1200, 99}},
    {"2024-05-01T23:59:00,2024-05-02T00:29:00,1800,60", "\r\n", {MAY_1 + 86340, MAY_1 + 88140, 1800, 60}},
};

// What read_rounds must give for the file cut after `cut` bytes.
std::vector<Row> rows_before(size_t cut) {
    std::vector<Row> rows;
    size_t at = 0;
    for (const LogLine& line : LOG) {
        std::string text = line.text;
        bool is_row = &line != &LOG[0];
        if (cut >= at + text.size()) {
            if (is_row) rows.push_back(line.row);
        } else {
            size_t id_at = text.rfind(',') + 1;
            if (is_row && cut > at + id_at) {
                Row cut_row = line.row;
                std::get<3>(cut_row) = std::stoi(text.substr(id_at, cut - at - id_at));
                rows.push_back(cut_row);
            }
            return rows;
        }
        at += text.size() + strlen(line.ending);
    }
    return rows;
}

std::vector<Row> read_back(const TempFolder& folder) {
    RoundList list = read_rounds(folder.path16().c_str());
    std::vector<Row> rows;
    for (int32_t i = 0; i < list.count; i++) {
        const RoundRecord& r = list.items[i];
        rows.emplace_back(r.start, r.end, r.seconds, r.project_id);
    }
    free_round_list(&list);
    return rows;
}

}  // namespace

TEST(RoundsTruncation, ReadsTheCompleteRowsBeforeAnyCutAndAppendsAfterIt) {
    std::string file;
    for (const LogLine& line : LOG) file += std::string(line.text) + line.ending;
    ASSERT_EQ(rows_before(file.size()).size(), std::size(LOG) - 1);
    const RoundRecord added = {MAY_1 + 90000, MAY_1 + 91800, 1800, 8};
    const Row added_row{added.start, added.end, added.seconds, added.project_id};

    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    for (size_t cut = 0; cut <= file.size(); cut++) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), file.substr(0, cut)));
        std::vector<Row> expected = rows_before(cut);
        ASSERT_EQ(read_back(folder), expected);
        (void)append_new_round(folder.path16().c_str(), &added, nullptr);
        expected.push_back(added_row);
        ASSERT_EQ(read_back(folder), expected);
    }
}
