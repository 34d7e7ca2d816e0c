// The three data files with damage mixed into their lines, written with and
// without a byte order mark, with LF or CR LF line ends and with or without
// an end after the last line. Every reader loads what is valid and skips the
// rest; a rewrite of rounds.csv or projects.csv keeps every line it does not
// change byte for byte, with LF ends. A lone CR is no line end at all: the
// file is then one long damaged line.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/projects_table.h"
#include "data/rounds_log.h"
#include "data/settings_file.h"
#include "support/test_files.h"
#include "text/wide_text.h"

using namespace std::string_literals;

namespace {

const std::string MEGABYTE(1 << 20, ' ');
constexpr LocalSeconds MAY_1 = 1714521600;  // 2024-05-01T00:00:00

struct Layout {
    const char* label;
    bool bom;
    const char* ending;
    bool ending_after_last;
};

const Layout LAYOUTS[] = {
    {"LF", false, "\n", true},
    {"BOM, LF", true, "\n", true},
    {"LF, none after last", false, "\n", false},
    {"CR LF", false, "\r\n", true},
    {"BOM, CR LF", true, "\r\n", true},
    {"BOM, CR LF, none after last", true, "\r\n", false},
};

std::string file_of(const std::vector<std::string>& lines, const Layout& layout) {
    std::string file = layout.bom ? "\xEF\xBB\xBF" : "";
    for (size_t i = 0; i < lines.size(); i++) {
        file += lines[i];
        if (i + 1 < lines.size() || layout.ending_after_last) file += layout.ending;
    }
    return file;
}

// The lines as a rewrite must leave them: LF after each, line `changed`
// replaced by `replacement`, and `added` at the end.
std::string rewritten(std::vector<std::string> lines, size_t changed, const std::string& replacement,
                      const std::string& added) {
    if (changed < lines.size()) lines[changed] = replacement;
    std::string file;
    for (const std::string& line : lines) file += line + "\n";
    return file + added;
}

std::string joined_by_lone_cr(const std::vector<std::string>& lines) {
    std::string file;
    for (const std::string& line : lines) file += line + "\r";
    return file;
}

// --- rounds.csv ---------------------------------------------------------------

const std::vector<std::string> ROUND_LINES = {
    "start,end,seconds,project_id",
    "2024-05-01T09:00:00,2024-05-01T09:30:00,1800,3",
    "2024-05-01T09:40:00,2024-05-01T10:05:00,1500,\xFF",               // invalid UTF-8 for a number
    "\"2024-05-01T10:00:00\",\"2024-05-01T10:25:00\",\"1500\",\"4\"",  // quoted fields are fine
    "2024-05-01T11:00:00,2024-05-01T11:30:00,1800,3\0"
    "7"s,
    "\"2024-05-01T11:00:00,\",2024-05-01T11:30:00,1800,3",  // the comma is inside the field
    "2024-05-01T12:00:00,2024-05-01T12:30:00,1800,5" + MEGABYTE,
    "",
    "2024-05-01T13:00:00\xC3,2024-05-01T13:30:00,1800,5",
    "\xEF\xBB\xBF"
    "2024-05-01T14:00:00,2024-05-01T14:30:00,1800,6",  // a mark is skipped only at the start
    "2024-05-01T15:00:00,2024-05-01T15:30:00,1800,6",
};
const size_t QUOTED_ROUND_LINE = 3;  // row_index 1

using Row = std::tuple<LocalSeconds, LocalSeconds, int32_t, int32_t>;

std::vector<Row> read_back(const TempFolder& folder) {
    RoundList list = read_rounds(folder.path16().c_str());
    std::vector<Row> rows;
    for (int32_t i = 0; i < list.count; i++)
        rows.emplace_back(list.items[i].start, list.items[i].end, list.items[i].seconds, list.items[i].project_id);
    free_round_list(&list);
    return rows;
}

TEST(DamagedFiles, RoundsLogReadsValidRowsAndRewritesOnlyTheChosenOne) {
    const std::vector<Row> valid = {{MAY_1 + 32400, MAY_1 + 34200, 1800, 3},
                                    {MAY_1 + 36000, MAY_1 + 37500, 1500, 4},
                                    {MAY_1 + 54000, MAY_1 + 55800, 1800, 6}};
    for (const Layout& layout : LAYOUTS) {
        SCOPED_TRACE(layout.label);
        TempFolder folder;
        const std::string file = file_of(ROUND_LINES, layout);
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), file));
        EXPECT_EQ(read_back(folder), valid);

        EXPECT_FALSE(reassign_round(folder.path16().c_str(), 3, 9, nullptr));  // only three valid rows
        EXPECT_TRUE(read_file_bytes(folder.file("rounds.csv")).bytes == file);
        EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"rounds.csv"});

        ASSERT_TRUE(reassign_round(folder.path16().c_str(), 1, 9, nullptr));
        EXPECT_TRUE(read_file_bytes(folder.file("rounds.csv")).bytes ==
                    rewritten(ROUND_LINES, QUOTED_ROUND_LINE, "2024-05-01T10:00:00,2024-05-01T10:25:00,1500,9", ""));
        std::vector<Row> moved = valid;
        std::get<3>(moved[1]) = 9;
        EXPECT_EQ(read_back(folder), moved);
    }
}

// --- projects.csv ---------------------------------------------------------------

const std::vector<std::string> PROJECT_LINES = {
    "id,name,deleted",
    "1,Writing,0",
    "2,\"Comma, \"\"quoted\"\" name\",0",
    "3,Caf\xC3\xA9,1",
    "4,Bad\xC3\x28,0",  // invalid UTF-8
    "5,A\0B,0"s,
    "6,x" + MEGABYTE + ",0",
    "1,Duplicate,0",
    "",
    "7,\"unclosed,0",
    "\xEF\xBB\xBF"
    "8,Inner mark,0",
};

std::vector<std::tuple<int32_t, int32_t, std::u16string>> projects_of(const ProjectTable& table) {
    std::vector<std::tuple<int32_t, int32_t, std::u16string>> projects;
    for (int32_t i = 0; i < table.count; i++)
        projects.emplace_back(table.items[i].id, table.items[i].deleted, table.items[i].name);
    return projects;
}

TEST(DamagedFiles, ProjectsLoadValidRowsAndASaveKeepsEveryOtherLine) {
    const std::vector<std::tuple<int32_t, int32_t, std::u16string>> valid = {
        {1, 0, u"Writing"}, {2, 0, u"Comma, \"quoted\" name"}, {3, 1, u"Café"}};
    for (const Layout& layout : LAYOUTS) {
        SCOPED_TRACE(layout.label);
        TempFolder folder;
        ProjectTable table{};
        text_copy(table.dir, DATA_DIR_CAPACITY, folder.path16().c_str());
        ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"), file_of(PROJECT_LINES, layout)));
        load_projects(&table);
        EXPECT_EQ(projects_of(table), valid);

        int32_t id = next_project_id(&table);
        EXPECT_EQ(id, 8);  // the ids of kept lines are taken too
        Project* added = append_project(&table);
        ASSERT_NE(added, nullptr);
        *added = Project{id, 0, u"New"};
        ASSERT_TRUE(save_projects(&table));
        EXPECT_TRUE(read_file_bytes(folder.file("projects.csv")).bytes ==
                    rewritten(PROJECT_LINES, PROJECT_LINES.size(), "", "8,New,0\n"));
        free_projects(&table);
    }
}

// --- settings.ini ---------------------------------------------------------------

const std::vector<std::string> SETTINGS_LINES = {
    "minutes=45",
    "idle_minutes=\xFF\xFE",
    "idle=0\0x"s,
    "\xEF\xBB\xBFremind=0",   // the mark makes another key
    "scale=1.25" + MEGABYTE,  // text after the number is ignored, however long
    std::string(1 << 20, 'k') + "=1",
    "minutes=50",   // a later line wins
    "minutes=200",  // unless it is out of range
    "remind_key=1616",
    "x=10",  // no y: no position
    "countup=1",
};

TEST(DamagedFiles, SettingsApplyValidLinesAndIgnoreTheRest) {
    for (const Layout& layout : LAYOUTS) {
        SCOPED_TRACE(layout.label);
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("settings.ini"), file_of(SETTINGS_LINES, layout)));
        Settings s;
        load_settings(&s, folder.path16().c_str());
        EXPECT_EQ(std::vector<int32_t>(s.option_values, s.option_values + OPTION_COUNT),
                  (std::vector<int32_t>{50, 1, 5, 0, 1, 1616}));
        EXPECT_EQ(s.scale, 1.25f);
        EXPECT_EQ(s.countup, 1);
        EXPECT_EQ(s.has_position, 0);
        EXPECT_EQ(s.x, 10);
        EXPECT_EQ(s.project, 0);
    }
}

// --- lone CR ------------------------------------------------------------------

TEST(DamagedFiles, LoneCarriageReturnsEndNoLine) {
    TempFolder folder;
    const std::u16string dir = folder.path16();

    const std::string rounds = joined_by_lone_cr(ROUND_LINES);
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), rounds));
    EXPECT_TRUE(read_back(folder).empty());
    EXPECT_FALSE(reassign_round(dir.c_str(), 0, 9, nullptr));
    EXPECT_TRUE(read_file_bytes(folder.file("rounds.csv")).bytes == rounds);

    ASSERT_TRUE(write_file_bytes(folder.file("settings.ini"), joined_by_lone_cr(SETTINGS_LINES)));
    Settings s;
    load_settings(&s, dir.c_str());
    EXPECT_EQ(s.option_values[OPT_MINUTES], 30);  // "45\ridle_minutes=..." is no number
    EXPECT_EQ(s.scale, 1.0f);

    // One kept line; its final CR goes back with it.
    const std::string projects = joined_by_lone_cr({"1,Writing,0", "2,Reading,0"});
    ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"), projects));
    ProjectTable table{};
    text_copy(table.dir, DATA_DIR_CAPACITY, dir.c_str());
    load_projects(&table);
    EXPECT_EQ(table.count, 0);
    ASSERT_TRUE(save_projects(&table));
    EXPECT_EQ(read_file_bytes(folder.file("projects.csv")).bytes, "id,name,deleted\n" + projects + "\n");
    free_projects(&table);
}

}  // namespace
