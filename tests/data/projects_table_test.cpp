// The projects table: name rules, id allocation, projects.csv round trips,
// and that a rewrite keeps every line it does not change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/projects_table.h"
#include "platform/file_faults.h"
#include "support/test_files.h"
#include "text/utf_convert.h"
#include "text/wide_text.h"

namespace {

// A project reduced to the fields that projects.csv holds, with the name in UTF-8 so that expected
// rows can be written as plain literals.
struct Row {
    int32_t id;
    int32_t deleted;
    std::string name;  // UTF-8
    bool operator==(const Row& other) const { return id == other.id && deleted == other.deleted && name == other.name; }
};

// GoogleTest finds this operator through the namespace of Row and uses it to print rows when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.id << "," << row.deleted << ",\"" << row.name << "\"}";
}

std::u16string utf16(const std::string& utf8) {
    // The fixed buffer is enough for the short names used here. A negative result must not reach
    // the string constructor, where it would convert to an enormous length.
    char16_t buffer[1024];
    int32_t n = utf16_from_utf8(buffer, 1024, utf8.data(), static_cast<int32_t>(utf8.size()));
    return n < 0 ? u"<invalid>" : std::u16string(buffer, n);
}

std::string utf8(const char16_t* text) {
    char buffer[1024];
    int32_t n = utf8_from_utf16(buffer, 1024, text);
    return n < 0 ? "<invalid>" : std::string(buffer, n);
}

// Each test gets a new fixture object, so it starts with its own folder and a zeroed table. The
// tests work on that one table through the helpers below and free it before they load a second
// time.
class ProjectsTable : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test goes on with a table
        // that points at no folder.
        ASSERT_FALSE(folder.path.empty());
        ASSERT_TRUE(text_copy(table.dir, DATA_DIR_CAPACITY, folder.path16().c_str()));
    }
    void TearDown() override {
        free_projects(&table);
        // Armed faults live outside the fixture. Without this, one left over from a failed test
        // could strike in the next.
        clear_file_faults();
    }

    // Writes the bytes as they are and loads them into the table as it stands, so whoever calls
    // this twice calls free_projects in between.
    void load(const std::string& bytes) {
        ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"), bytes));
        load_projects(&table);
    }
    std::string save() {
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
        // form. After a failed save the caller still gets whatever the file holds.
        EXPECT_TRUE(save_projects(&table));
        return read_file_bytes(folder.file("projects.csv")).bytes;
    }
    // Fills the row directly and skips validate_project_name, so a test can store names that the
    // rules refuse, such as a lone surrogate. A failed ASSERT leaves this helper but not the test
    // that called it.
    void add(int32_t id, const char16_t* name, int32_t deleted = 0) {
        Project* project = append_project(&table);
        ASSERT_NE(project, nullptr);
        project->id = id;
        project->deleted = deleted;
        ASSERT_TRUE(text_copy(project->name, PROJECT_NAME_CAPACITY, name));
    }
    // The rows come in table order, so comparing the result also checks the order of loading.
    std::vector<Row> rows() const {
        std::vector<Row> result;
        for (int32_t i = 0; i < table.count; i++)
            result.push_back(Row{table.items[i].id, table.items[i].deleted, utf8(table.items[i].name)});
        return result;
    }

    TempFolder folder;
    ProjectTable table{};
};

TEST_F(ProjectsTable, NameRules) {
    add(1, u"Writing");
    add(2, u"Café");
    add(3, u"Old", 1);
    // Forty units is the longest name accepted. The limit applies after trimming: with two blanks
    // on either side the typed text has 44 units and still passes, while 41 letters do not.
    const std::string forty(40, 'a');
    struct Case {
        std::u16string typed;
        // The project whose own name does not count as taken, as when it is being renamed; -1
        // exempts none. "WRITING" passes for project 1, which holds "Writing", but " writing " is
        // refused for project 2.
        int32_t except_id;
        NameCheck expected;
        std::u16string stored;  // for NAME_OK
    } cases[] = {
        {u"  Reading \t", -1, NAME_OK, u"Reading"},
        {u"\x01\x1f Reading", -1, NAME_OK, u"Reading"},
        {u"", -1, NAME_EMPTY, u""},
        {u" \t \r\n", -1, NAME_EMPTY, u""},
        {utf16(forty), -1, NAME_OK, utf16(forty)},
        {u"  " + utf16(forty) + u"  ", -1, NAME_OK, utf16(forty)},
        {utf16(forty + "a"), -1, NAME_TOO_LONG, u""},
        {u"Deep\tWork", -1, NAME_BAD_CHAR, u""},
        {u"Deep\x7fWork", -1, NAME_BAD_CHAR, u""},
        {u"Deep\x1fWork", -1, NAME_BAD_CHAR, u""},
        {u"Deep\xD800", -1, NAME_BAD_CHAR, u""},  // lone high surrogate
        {u"\xDC00Work", -1, NAME_BAD_CHAR, u""},  // lone low surrogate
        {u"\xD83D\xDE00 Work", -1, NAME_OK, u"\xD83D\xDE00 Work"},
        {u"no PROJECT", -1, NAME_TAKEN, u""},
        {u"No project", 1, NAME_TAKEN, u""},
        {u"WRITING", -1, NAME_TAKEN, u""},
        {u" writing ", 2, NAME_TAKEN, u""},
        {u"WRITING", 1, NAME_OK, u"WRITING"},  // its own name in another case
        {u"café", -1, NAME_TAKEN, u""},
        {u"CAFÉ", -1, NAME_OK, u"CAFÉ"},  // only A..Z fold
        {u"old", -1, NAME_OK, u"old"},    // deleted names are free again
    };
    for (const Case& c : cases) {
        // The buffer starts with other text, so a check that returns NAME_OK without storing the
        // trimmed name fails the comparison below. What it holds after a refusal is not tested.
        char16_t out[PROJECT_NAME_CAPACITY] = u"sentinel";
        EXPECT_EQ(validate_project_name(&table, c.typed.c_str(), c.except_id, out), c.expected)
            << utf8(c.typed.c_str());
        if (c.expected == NAME_OK) {
            EXPECT_EQ(std::u16string(out), c.stored);
        }
    }
}

TEST_F(ProjectsTable, LoadsRowsAndAllocatesIdsNeverReused) {
    const std::string h = "id,name,deleted\n";
    // Four bytes in UTF-8 but two units in UTF-16. Twenty of them make 40 units in 80 bytes and
    // fit. One more letter makes 41 units, so that line is no row, which shows that the limit
    // counts neither bytes nor characters.
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    std::string emoji40, emoji41;
    for (int i = 0; i < 20; i++) emoji40 += emoji;
    emoji41 = emoji40 + "a";
    struct Case {
        const char* label;
        std::string file;
        std::vector<Row> rows;
        // Lines that did not become rows. They are held for the next save, and an id that can be
        // read from one stays reserved.
        int32_t kept;
        // One more than the highest id found in rows and kept lines together. In "damaged rows"
        // none of the ten lines loads, yet the 7 in the first one makes the next id 8.
        int32_t next_id;
    } cases[] = {
        {"empty", "", {}, 0, 1},
        {"header only", h, {}, 0, 1},
        {"ids 1 2 5", h + "1,A,0\n2,B,0\n5,C,1\n", {{1, 0, "A"}, {2, 0, "B"}, {5, 1, "C"}}, 0, 6},
        {"bom crlf quoted",
         "\xEF\xBB\xBFid,name,deleted\r\n1,Writing,0\r\n2,\"Write, \"\"edit\"\"\",1\r\n",
         {{1, 0, "Writing"}, {2, 1, "Write, \"edit\""}},
         0,
         3},
        {"no header, no final LF", "3,A,0", {{3, 0, "A"}}, 0, 4},
        {"first id wins", h + "4,First,0\n4,Second,0\n", {{4, 0, "First"}}, 1, 5},
        {"40 and 41 units", h + "1," + emoji40 + ",0\n2," + emoji41 + ",0\n", {{1, 0, emoji40}}, 1, 3},
        {"invalid UTF-8 reserves its id", h + "1,A,0\n9,\xC3\x28,0\n", {{1, 0, "A"}}, 1, 10},
        {"damaged rows",
         h + "7,A,2\n0,B,0\n-4,C,0\nx,D,0\n1,,0\n1,E,0,0\n1,\"E,0\n1,E\n1,E,0,\n\"1\"x,E,0\n",
         {},
         10,
         8},
        {"quoted id of a damaged row", h + "\"12\",A\n", {}, 1, 13},
        {"kept lines without an id reserve none", h + "garbage\n,A,0\n", {}, 2, 1},
        {"NUL inside a row", h + std::string("20,A,0\0x\n", 9), {}, 1, 21},
        {"header later is a kept line", "1,A,0\nid,name,deleted\n", {{1, 0, "A"}}, 1, 2},
        {"CR inside a name", h + "1,a\rb,0\n", {{1, 0, "a\rb"}}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        load(c.file);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(table.kept_count, c.kept);
        EXPECT_EQ(next_project_id(&table), c.next_id);
        // The next case loads into the same table, so the rows and kept lines of this one have to
        // go first.
        free_projects(&table);
    }
}

TEST_F(ProjectsTable, SavesCanonicalRowsThatLoadBack) {
    add(1, u"Writing");
    add(2, u"a,b", 1);
    add(3, u"say \"hi\"");
    add(4, u"Café");
    add(5, u"a\rb");
    add(6, u"\xD800");  // no UTF-8 form: written with an empty name
    // Names with a comma, a quote or a CR are put in quotes, with inner quotes doubled; the others
    // are written bare. A deleted project is still written, with 1 in its last field.
    EXPECT_EQ(save(),
              "id,name,deleted\n1,Writing,0\n2,\"a,b\",1\n3,\"say \"\"hi\"\"\",0\n4,Café,0\n"
              "5,\"a\rb\",0\n6,,0\n");
    std::vector<Row> before = rows();
    // Project 6 was saved as "6,,0". An empty name makes no row, so on loading it comes back as a
    // kept line and is left out of the comparison.
    before.pop_back();
    free_projects(&table);
    load_projects(&table);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(table.kept_count, 1);  // the nameless row
}

TEST_F(ProjectsTable, RewriteKeepsEveryLineItDoesNotChange) {
    // A line of more than a megabyte whose name is far too long for a row. It must survive whole,
    // and its id 11 is the highest in the file.
    const std::string huge = "11," + std::string(1 << 20, 'x') + ",0";
    // The explicit length of 7 keeps the NUL and the B after it; without it the string would end
    // at the NUL.
    const std::string nul_row("5,A,0\0B", 7);
    // The file mixes CR LF with LF, starts with a byte order mark and ends without LF. Saving
    // drops the mark and ends each line with LF, while the damaged, blank and duplicate lines stay
    // between the same neighbours.
    const std::string file =
        "\xEF\xBB\xBFid,name,deleted\r\n"
        "1,Writing,0\r\n"
        "garbage line\r\n"
        "2,\"unclosed,0\n"
        "\n"
        "3,Reading,0\n"
        "3,Duplicate,0\n"
        "9,\xFF\xFE,0\n" +
        nul_row + "\n" + "6,Sport,0\n" + huge + "\n" + "trailing damaged\r";
    load(file);
    ASSERT_EQ(rows(), (std::vector<Row>{{1, 0, "Writing"}, {3, 0, "Reading"}, {6, 0, "Sport"}}));

    char16_t name[PROJECT_NAME_CAPACITY];
    ASSERT_EQ(validate_project_name(&table, u" New ", -1, name), NAME_OK);
    int32_t id = next_project_id(&table);
    // Project 6 is the highest loaded row, but the kept line with id 11 counts as well, so the new
    // project gets 12 and cannot clash with it.
    EXPECT_EQ(id, 12);
    add(id, name);
    // Project 3 is the one being renamed, so its own present name would not stand in the way.
    ASSERT_EQ(validate_project_name(&table, u"Study", 3, name), NAME_OK);
    text_copy(find_project(&table, 3)->name, PROJECT_NAME_CAPACITY, name);
    find_project(&table, 6)->deleted = 1;

    // The last line had a CR but no LF. That CR counts as text and is kept, and the added LF makes
    // the two look like a CR LF end. The new project follows after all the old lines.
    const std::string expected =
        "id,name,deleted\n"
        "1,Writing,0\n"
        "garbage line\n"
        "2,\"unclosed,0\n"
        "\n"
        "3,Study,0\n"
        "3,Duplicate,0\n"
        "9,\xFF\xFE,0\n" +
        nul_row + "\n" + "6,Sport,1\n" + huge + "\n" +
        "trailing damaged\r\n"
        "12,New,0\n";
    EXPECT_TRUE(save() == expected);  // not EXPECT_EQ: a failure would print a megabyte

    // Loading the rewritten file and saving it again changes nothing but the
    // restored CR, which now reads as part of a CR LF end.
    free_projects(&table);
    load_projects(&table);
    EXPECT_EQ(next_project_id(&table), 13);
    std::string again = expected;
    // On the second load the CR before the LF is taken as part of the line end, so the next save
    // writes LF alone. The nine bytes replaced are "damaged" with its CR and LF.
    again.replace(again.find("damaged\r\n"), 9, "damaged\n");
    EXPECT_TRUE(save() == again);
}

TEST_F(ProjectsTable, FailedSaveLeavesTheFile) {
    const std::string file = "id,name,deleted\n1,A,0\n";
    load(file);
    add(2, u"B");
    // The three faults stop the save at different stages: opening the new file, writing it, and
    // moving it into place. The table keeps its unsaved project throughout, so each round attempts
    // the same save.
    for (FileFault fault : {FAULT_OPEN_WRITE, FAULT_WRITE, FAULT_MOVE}) {
        arm_file_fault(fault, 0);
        EXPECT_FALSE(save_projects(&table)) << fault;
        EXPECT_EQ(read_file_bytes(folder.file("projects.csv")).bytes, file);
        // The folder listing would show a half-written temporary file that a failed save left
        // behind.
        EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"projects.csv"});
    }
}

// A projects.csv that is there but cannot be read whole must never be
// replaced by what was read of it; one that is not there starts a table.
TEST_F(ProjectsTable, AFileThatCannotBeReadIsNeverSavedOver) {
    const std::string file = "id,name,deleted\n1,A,0\n2,B,0\n";
    ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"), file));
    arm_file_fault(FAULT_READ, 0);
    load_projects(&table);
    // The fault is cleared before the save, so the refusal below has to come from load_incomplete
    // and not from a file operation that fails.
    clear_file_faults();
    EXPECT_TRUE(table.load_incomplete);
    add(9, u"New");
    EXPECT_FALSE(save_projects(&table));
    EXPECT_EQ(read_file_bytes(folder.file("projects.csv")).bytes, file);
    free_projects(&table);
    ASSERT_TRUE(std::filesystem::remove(folder.file("projects.csv")));
    load_projects(&table);
    // An absent file counts as a complete load of nothing, so saving is allowed again and creates
    // the file.
    EXPECT_FALSE(table.load_incomplete);
    add(1, u"First");
    EXPECT_EQ(save(), "id,name,deleted\n1,First,0\n");
}

TEST_F(ProjectsTable, NoDataFolderReadsAndWritesNothing) {
    // This file exists only to show that it is neither read nor replaced once the table has no
    // folder.
    ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"), "1,A,0\n"));
    table.dir[0] = 0;
    load_projects(&table);
    EXPECT_EQ(table.count, 0);
    add(1, u"B");
    // With an empty folder path there is nothing to do, and that counts as success, unlike the
    // refusal after an incomplete load.
    EXPECT_TRUE(save_projects(&table));
    EXPECT_EQ(read_file_bytes(folder.file("projects.csv")).bytes, "1,A,0\n");
}

TEST_F(ProjectsTable, MissingFileGivesAnEmptyTable) {
    load_projects(&table);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.kept_count, 0);
    EXPECT_EQ(next_project_id(&table), 1);
}

}  // namespace
