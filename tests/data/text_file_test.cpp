// Whole-file reads, byte-exact lines, headers, appends and the safe rewrite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_file.h"
#include "platform/file_faults.h"
#include "support/test_files.h"
#include "support/text_lines.h"

namespace {

// Replaces `name` in `folder` with `content` through the rewrite protocol,
// written in pieces of 1000 bytes so that a long content takes several writes.
bool rewrite(const TempFolder& folder, const char16_t* name, const std::string& content) {
    // Both buffers are filled by open_replacement and must outlive the writes, because
    // commit_replacement needs the two paths again to move the temporary file onto the final name.
    char16_t tmp[TEMP_PATH_CAPACITY], final_path[DATA_PATH_CAPACITY];
    OutputFile* out = open_replacement(folder.path16().c_str(), name, tmp, final_path);
    if (out == nullptr) return false;
    // The last piece is whatever remains: 2500 bytes go out as 1000, 1000 and 500, and empty
    // content makes no write at all.
    for (size_t at = 0; at < content.size(); at += 1000) {
        size_t piece = content.size() - at < 1000 ? content.size() - at : 1000;
        // The result of a write is not looked at here. A failed write has to surface as false from
        // commit_replacement, which is what the fault cases below rely on.
        output_write(out, content.data() + at, static_cast<int32_t>(piece));
    }
    // From here on the caller only learns whether the swap happened. The tests check the folder
    // itself for what was left behind.
    return commit_replacement(out, tmp, final_path);
}

}  // namespace

// The bool in each expected line is had_lone_cr. A byte order mark is dropped only when all three
// bytes are there, so "\xEF\xBB" stays as text. A final line end opens no further line: "a\nb\n"
// gives two lines, "\n" gives one empty line and "" gives none.
TEST(TextFile, LinesKeepEveryByteButTheirEnds) {
    struct Case {
        std::string bytes;
        std::vector<Line> lines;
    } cases[] = {
        {"", {}},
        {"a\nb\n", {{"a", false}, {"b", false}}},
        {"a\r\nb\r\n", {{"a", false}, {"b", false}}},
        {"\xEF\xBB\xBF"
         "a\nb",
         {{"a", false}, {"b", false}}},
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBB", {{"\xEF\xBB", false}}},
        {"a\n\nb", {{"a", false}, {"", false}, {"b", false}}},
        {"\n", {{"", false}}},
        {"a\rb\rc", {{"a\rb\rc", false}}},  // lone CRs are not line ends
        {"a\rb\r", {{"a\rb", true}}},       // a final lone CR is dropped but remembered
        {"a\r\r\n", {{"a\r", false}}},
        {std::string("a\0b\nc\0", 6), {{std::string("a\0b", 3), false}, {std::string("c\0", 2), false}}},
        {"\r", {{"", true}}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines_of(c.bytes), c.lines) << c.bytes;
}

// Covers the three outcomes a caller must tell apart: a missing file fails and leaves bytes null,
// a file with content gives its exact length, and an empty file succeeds with length 0 and a
// readable terminator.
TEST(TextFile, ReadsWholeFilesToTheirTrueEnd) {
    TempFolder folder;
    FileText text;
    EXPECT_FALSE(read_whole_file(folder.file16("missing.csv").c_str(), &text));
    EXPECT_EQ(text.bytes, nullptr);

    // The explicit length keeps the zero byte in the middle; built from the literal alone, the
    // string would end after "x".
    const std::string bytes("x\0y\nz", 5);
    ASSERT_TRUE(write_file_bytes(folder.file("data.csv"), bytes));
    ASSERT_TRUE(read_whole_file(folder.file16("data.csv").c_str(), &text));
    EXPECT_EQ(std::string(text.bytes, text.length), bytes);
    // The terminator lies one past the length and is not counted in it, so the buffer holds length
    // + 1 bytes.
    EXPECT_EQ(text.bytes[text.length], 0);
    free_file_text(&text);

    ASSERT_TRUE(write_file_bytes(folder.file("empty.csv"), ""));
    ASSERT_TRUE(read_whole_file(folder.file16("empty.csv").c_str(), &text));
    EXPECT_EQ(text.length, 0);
    EXPECT_EQ(text.bytes[0], 0);
    free_file_text(&text);
}

// The long case needs 259 units of folder, 1 separator, 12 of name and the terminator, 273 in all,
// so DATA_PATH_CAPACITY may not be smaller than that.
TEST(TextFile, DataPathsJoinFolderAndName) {
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, u"C:\\Users\\me\\AppData\\Roaming\\Quorimo", u"settings.ini");
    EXPECT_EQ(std::u16string(path), u"C:\\Users\\me\\AppData\\Roaming\\Quorimo\\settings.ini");
    std::u16string longest(259, u'd');
    data_file_path(path, longest.c_str(), u"projects.csv");
    EXPECT_EQ(std::u16string(path), longest + u"\\projects.csv");
}

// Existing content wins even when it is not the header: "whatever" stays as it is, with nothing
// put in front or behind.
TEST(TextFile, HeaderIsWrittenOnlyIntoAMissingOrEmptyFile) {
    TempFolder folder;
    std::u16string dir16 = folder.path16();
    const char16_t* dir = dir16.c_str();
    ensure_file_with_header(dir, u"rounds.csv", "start,end,seconds,project_id\n");
    EXPECT_EQ(read_file_bytes(folder.file("rounds.csv")).bytes, "start,end,seconds,project_id\n");

    ASSERT_TRUE(write_file_bytes(folder.file("empty.csv"), ""));
    ensure_file_with_header(dir, u"empty.csv", "id,name,deleted\n");
    EXPECT_EQ(read_file_bytes(folder.file("empty.csv")).bytes, "id,name,deleted\n");

    ASSERT_TRUE(write_file_bytes(folder.file("other.csv"), "whatever"));
    ensure_file_with_header(dir, u"other.csv", "id,name,deleted\n");
    EXPECT_EQ(read_file_bytes(folder.file("other.csv")).bytes, "whatever");
}

// A null `before` means that the file does not exist yet. A line end is added first only when the
// file has bytes and the last is not LF: "h\nhalf a ro" gets one, while "h\r\n" already ends in LF
// and gets none.
TEST(TextFile, AppendsAlwaysStartOnANewLine) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {nullptr, "row\n"},      {"", "row\n"}, {"h\n", "h\nrow\n"}, {"h\nhalf a ro", "h\nhalf a ro\nrow\n"},
        {"h\r\n", "h\r\nrow\n"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.before != nullptr) {
            ASSERT_TRUE(write_file_bytes(folder.file("log.csv"), c.before));
        }
        OutputFile* out = open_append(folder.path16().c_str(), u"log.csv");
        ASSERT_NE(out, nullptr);
        output_write(out, "row\n", 4);
        EXPECT_EQ(close_append(out, nullptr), FILE_ERROR_NONE);
        EXPECT_EQ(read_file_bytes(folder.file("log.csv")).bytes, c.after) << (c.before ? c.before : "(none)");
    }
}

// The content is 100004 bytes, so rewrite makes 101 writes, the last of 4 bytes. The folder
// listing then proves that the temporary file is gone.
TEST(TextFile, ReplacementSwapsInTheNewBytes) {
    TempFolder folder;
    ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"), "old\n"));
    std::string big(100000, 'x');  // larger than the write buffer
    EXPECT_TRUE(rewrite(folder, u"projects.csv", "new\n" + big));
    EXPECT_EQ(read_file_bytes(folder.file("projects.csv")).bytes, "new\n" + big);
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"projects.csv"});
}

// Each case breaks one stage of the protocol, in the order the stages run. calls_to_pass is how
// many calls succeed before the fault strikes, so "later write" lets one through and fails the
// next.
TEST(TextFile, FailedReplacementKeepsTheOldBytesAndNoTemporaryFile) {
    struct Case {
        const char* what;
        FileFault fault;
        int32_t calls_to_pass;
    } cases[] = {
        {"create", FAULT_OPEN_WRITE, 0}, {"first write", FAULT_WRITE, 0}, {"later write", FAULT_WRITE, 1},
        {"flush", FAULT_FLUSH, 0},       {"close", FAULT_CLOSE, 0},       {"move", FAULT_MOVE, 0},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("settings.ini"), "minutes=25\n"));
        arm_file_fault(c.fault, c.calls_to_pass);
        // At 40011 bytes the content must cause at least two writes to the file; with a single one
        // the "later write" fault would never strike and the rewrite would succeed.
        EXPECT_FALSE(rewrite(folder, u"settings.ini", "minutes=50\n" + std::string(40000, '#'))) << c.what;
        // Disarmed before the next case, so that a fault which was never reached cannot strike
        // there.
        clear_file_faults();
        EXPECT_EQ(read_file_bytes(folder.file("settings.ini")).bytes, "minutes=25\n") << c.what;
        EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"settings.ini"}) << c.what;
    }
}

TEST(TextFile, RealFailuresOfTheFileSystemAreAbsorbedToo) {
    // The temporary name is taken by a folder: it cannot be created.
    TempFolder a;
    ASSERT_TRUE(write_file_bytes(a.file("projects.csv"), "old\n"));
    // This depends on the temporary name being the final name plus ".tmp"; if that naming changes,
    // the folder no longer blocks anything.
    std::filesystem::create_directory(a.file("projects.csv.tmp"));
    EXPECT_FALSE(rewrite(a, u"projects.csv", "new\n"));
    EXPECT_EQ(read_file_bytes(a.file("projects.csv")).bytes, "old\n");

    // The data file's name is a folder: the move fails and the copy goes.
    TempFolder b;
    std::filesystem::create_directory(b.file("settings.ini"));
    EXPECT_FALSE(rewrite(b, u"settings.ini", "new\n"));
    EXPECT_TRUE(std::filesystem::is_directory(b.file("settings.ini")));
    EXPECT_EQ(list_file_names(b.path), std::vector<std::string>{"settings.ini"});
}

// discard_replacement is the other way to end an open replacement, in place of the commit. It
// takes only the temporary path, as the final file has not been touched yet.
TEST(TextFile, DiscardedReplacementLeavesNothingBehind) {
    TempFolder folder;
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), "keep\n"));
    char16_t tmp[TEMP_PATH_CAPACITY], final_path[DATA_PATH_CAPACITY];
    OutputFile* out = open_replacement(folder.path16().c_str(), u"rounds.csv", tmp, final_path);
    ASSERT_NE(out, nullptr);
    output_printf(out, "%s,%d\n", "changed", 3);
    discard_replacement(out, tmp);
    EXPECT_EQ(read_file_bytes(folder.file("rounds.csv")).bytes, "keep\n");
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"rounds.csv"});
}

// Follows the read and rewrite path of a data file: each line is read with the cursor, written
// with output_line and read again. Parsed lines are compared, not raw bytes, since the line ends
// themselves may change.
TEST(TextFile, LinesWrittenBackReadAsThemselves) {
    const std::string files[] = {
        "5,Old,0\r\r\n5,New,0\n",  // the first text ends in CR: a plain LF would make it a CR LF end
        "a\rb\r",
        "x\n\ny",
        "\r",
        "a\r\n\r\r\n",
    };
    for (const std::string& bytes : files) {
        TempFolder folder;
        ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"), bytes));
        FileText text;
        ASSERT_TRUE(read_whole_file(folder.file16("projects.csv").c_str(), &text));
        char16_t tmp[TEMP_PATH_CAPACITY], final_path[DATA_PATH_CAPACITY];
        OutputFile* out = open_replacement(folder.path16().c_str(), u"projects.csv", tmp, final_path);
        ASSERT_NE(out, nullptr);
        LineCursor cursor = line_cursor_of(&text);
        TextLine line;
        while (next_line(&cursor, &line)) output_line(out, &line);
        // The text is released only after the loop, because the cursor walks through it while the
        // lines are being written.
        free_file_text(&text);
        ASSERT_TRUE(commit_replacement(out, tmp, final_path));
        std::vector<Line> before = lines_of(bytes);
        // For example, "\r" first reads as an empty line with the flag set, and after the rewrite
        // as the same empty line with the flag clear. The text of the line has to match exactly.
        for (Line& l : before) l.had_lone_cr = false;  // once written back, the CR has its LF
        EXPECT_EQ(lines_of(read_file_bytes(folder.file("projects.csv")).bytes), before) << bytes;
    }
}
