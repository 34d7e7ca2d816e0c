// The file functions of the platform layer and their injected faults; the
// same tests run against the POSIX implementation and, under Windows, the
// Win32 one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "platform/platform.h"
#include "support/test_files.h"

namespace {

// Drives the platform_file functions on real files in a temporary folder and reads the results
// back mostly through the test helpers instead of the layer itself. Armed faults are state outside
// the fixture, so they are cleared before and after each test and cannot reach the next one. The
// first tests cover opening, stamps, reading, appending, moving and deleting without faults. The
// later ones arm a fault ahead of the operation that is to fail, then look at the return values
// and at what is left on the disk.
class PlatformFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with an
        // empty folder path.
        ASSERT_FALSE(folder.path.empty());
        clear_file_faults();
    }
    void TearDown() override { clear_file_faults(); }

    // Opens, writes `bytes` and closes; false when any step fails.
    bool write_whole(const std::u16string& path, FileOpenMode mode, const std::string& bytes) {
        PlatformFile* file = platform_file_open(path.c_str(), mode);
        if (file == nullptr) return false;
        bool written = platform_file_write(file, bytes.data(), bytes.size());
        // The close runs before the two results are combined; joined into one && with the write,
        // it would be skipped after a failed write and leave the file open.
        bool closed = platform_file_close(file);
        return written && closed;
    }

    std::string content_of(const std::string& name) { return read_file_bytes(folder.file(name)).bytes; }

    TempFolder folder;
};

TEST_F(PlatformFiles, WriteModeCreatesAndTruncates) {
    std::u16string path = folder.file16("data.csv");
    // The length is given because the text holds a zero byte, which would end a plain literal
    // early: 5 + 1 + 4 + 2 + 1 + 1 = 14. The bare line feed must come back unchanged, so a text
    // mode that turns \n into \r\n would fail here.
    ASSERT_TRUE(write_whole(path, FILE_OPEN_WRITE, std::string("first\nline\r\n\0x", 14)));
    EXPECT_EQ(content_of("data.csv"), std::string("first\nline\r\n\0x", 14));

    ASSERT_TRUE(write_whole(path, FILE_OPEN_WRITE, "new"));
    EXPECT_EQ(content_of("data.csv"), "new");

    // A write of zero bytes has to count as a success. The found flag then tells the emptied file
    // from a missing one.
    ASSERT_TRUE(write_whole(path, FILE_OPEN_WRITE, ""));
    FileBytes empty = read_file_bytes(folder.file("data.csv"));
    EXPECT_TRUE(empty.found);
    EXPECT_EQ(empty.bytes, "");
}

// A stamp follows one file through appends and tells it from another moved
// over it, whatever their lengths and write times.
TEST_F(PlatformFiles, AStampKnowsTheFileByItsIdentityLengthAndWriteTime) {
    // ASSERT cannot be used in a lambda that returns a value, so a failed open is reported with
    // EXPECT and yields the zeroed stamp.
    auto stamp_of = [&](const char* name) {
        FileStamp stamp{};
        PlatformFile* file = platform_file_open(folder.file16(name).c_str(), FILE_OPEN_READ);
        EXPECT_NE(file, nullptr) << name;
        if (file == nullptr) return stamp;
        EXPECT_TRUE(platform_file_stamp(file, &stamp));
        platform_file_close(file);
        return stamp;
    };
    // Whole seconds in the past, which every build sets exactly and no write now can give.
    auto hours_ago = [](int hours) {
        return std::chrono::time_point_cast<std::chrono::seconds>(std::filesystem::file_time_type::clock::now()) -
               std::chrono::hours(hours);
    };
    ASSERT_TRUE(write_file_bytes(folder.file("log.csv"), "one\n"));
    std::filesystem::last_write_time(folder.file("log.csv"), hours_ago(2));
    FileStamp first = stamp_of("log.csv");
    EXPECT_EQ(first.size, 4);

    ASSERT_TRUE(write_whole(folder.file16("log.csv"), FILE_OPEN_APPEND, "two\n"));
    FileStamp appended = stamp_of("log.csv");
    EXPECT_EQ(appended.size, 8);
    EXPECT_EQ(appended.volume, first.volume);
    EXPECT_EQ(appended.file_id, first.file_id);
    EXPECT_NE(appended.write_time, first.write_time);

    std::filesystem::last_write_time(folder.file("log.csv"), hours_ago(1));
    FileStamp set_back = stamp_of("log.csv");
    // The new file is made while the old one still exists, so the file system cannot give it the
    // old file's id again.
    ASSERT_TRUE(write_file_bytes(folder.file("new.csv"), "one\ntwo\n"));
    std::filesystem::last_write_time(folder.file("new.csv"), hours_ago(1));
    ASSERT_TRUE(platform_file_move_replace(folder.file16("new.csv").c_str(), folder.file16("log.csv").c_str()));
    FileStamp replaced = stamp_of("log.csv");
    EXPECT_EQ(replaced.size, set_back.size);
    EXPECT_EQ(replaced.write_time, set_back.write_time);
    // With length and write time equal, identity is all that is left to tell the two files apart.
    // One differing half is enough: on a single volume it is the file id.
    EXPECT_FALSE(replaced.volume == set_back.volume && replaced.file_id == set_back.file_id);
}

TEST_F(PlatformFiles, ReadAtOffsetsAndEnd) {
    ASSERT_TRUE(write_file_bytes(folder.file("r.txt"), "0123456789"));
    PlatformFile* file = platform_file_open(folder.file16("r.txt").c_str(), FILE_OPEN_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(platform_file_size(file), 10);

    struct Case {
        int64_t offset, count, expected;
        const char* bytes;
    };
    // Offsets 10 and 50 lie at and beyond the end of the ten bytes; both give a read of 0 bytes
    // and not an error.
    const Case cases[] = {
        {0, 10, 10, "0123456789"},
        {3, 4, 4, "3456"},
        {7, 100, 3, "789"},  // a read past the end stops at the end
        {10, 5, 0, ""},
        {50, 5, 0, ""},
    };
    for (const Case& c : cases) {
        // The largest count is 100, so 128 zeroed bytes always leave a terminator after the data,
        // and the string comparison also notices stray bytes written right behind the count.
        char buffer[128] = {};
        EXPECT_EQ(platform_file_read_at(file, c.offset, buffer, c.count), c.expected) << "offset " << c.offset;
        EXPECT_EQ(std::string(buffer), c.bytes) << "offset " << c.offset;
    }
    // A read-only file takes no writes.
    EXPECT_FALSE(platform_file_write(file, "x", 1));
    EXPECT_TRUE(platform_file_close(file));
    EXPECT_EQ(content_of("r.txt"), "0123456789");
}

TEST_F(PlatformFiles, AppendCreatesAndAlwaysWritesAtTheEnd) {
    std::u16string path = folder.file16("log.csv");
    PlatformFile* file = platform_file_open(path.c_str(), FILE_OPEN_APPEND);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(platform_file_size(file), 0);
    ASSERT_TRUE(platform_file_write(file, "head\n", 5));
    ASSERT_TRUE(platform_file_close(file));

    file = platform_file_open(path.c_str(), FILE_OPEN_APPEND);
    ASSERT_NE(file, nullptr);
    // Reading the start does not move where the next write goes.
    char first[4] = {};
    EXPECT_EQ(platform_file_read_at(file, 0, first, 3), 3);
    EXPECT_EQ(std::string(first), "hea");
    ASSERT_TRUE(platform_file_write(file, "row\n", 4));
    // The size already includes the bytes just written, 5 + 4 = 9, before any flush or close.
    EXPECT_EQ(platform_file_size(file), 9);
    ASSERT_TRUE(platform_file_flush(file));
    ASSERT_TRUE(platform_file_close(file));
    EXPECT_EQ(content_of("log.csv"), "head\nrow\n");
}

TEST_F(PlatformFiles, OpenFailures) {
    EXPECT_EQ(platform_file_open(folder.file16("missing.csv").c_str(), FILE_OPEN_READ), nullptr);
    // A folder is not a file in any mode.
    for (FileOpenMode mode : {FILE_OPEN_READ, FILE_OPEN_WRITE, FILE_OPEN_APPEND})
        EXPECT_EQ(platform_file_open(folder.path16().c_str(), mode), nullptr) << "mode " << mode;
    // Nor can a file be made in a folder that does not exist.
    EXPECT_EQ(platform_file_open(folder.file16("no-such-dir/x.csv").c_str(), FILE_OPEN_WRITE), nullptr);
    // A refused open must leave nothing behind: no missing.csv from the read and no file from the
    // failed write.
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{});
}

TEST_F(PlatformFiles, BackslashSeparatesAndNamesKeepTheirUnicode) {
    std::string name = "Zeit \xC3\xBC \xE6\x97\xA5 \xF0\x9F\x8D\x85.csv";  // ü, 日 and a non-BMP emoji
    // The UTF-8 name becomes UTF-16, where the emoji takes a surrogate pair. The path is joined by
    // hand because the backslash is the point: on POSIX it is an ordinary character of a name, so
    // the file would miss the folder unless the layer translates it.
    std::u16string path = folder.path16() + u"\\" + folder.file(name).filename().u16string();
    ASSERT_TRUE(write_whole(path, FILE_OPEN_WRITE, "x"));
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{name});
    EXPECT_EQ(content_of(name), "x");
}

TEST_F(PlatformFiles, MoveReplacesAndDeleteRemoves) {
    ASSERT_TRUE(write_file_bytes(folder.file("a.csv"), "old"));
    ASSERT_TRUE(write_file_bytes(folder.file("a.csv.tmp"), "new"));
    EXPECT_TRUE(platform_file_move_replace(folder.file16("a.csv.tmp").c_str(), folder.file16("a.csv").c_str()));
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"a.csv"});
    EXPECT_EQ(content_of("a.csv"), "new");

    // A move onto a name that does not exist yet is a rename.
    EXPECT_TRUE(platform_file_move_replace(folder.file16("a.csv").c_str(), folder.file16("b.csv").c_str()));
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"b.csv"});

    // A move whose source is missing must fail without touching the file already at the target.
    EXPECT_FALSE(platform_file_move_replace(folder.file16("gone.tmp").c_str(), folder.file16("b.csv").c_str()));
    EXPECT_EQ(content_of("b.csv"), "new");

    EXPECT_TRUE(platform_file_delete(folder.file16("b.csv").c_str()));
    EXPECT_FALSE(platform_file_delete(folder.file16("b.csv").c_str()));
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{});
}

// An armed fault lets the given number of calls of its kind through, fails
// the next one, and then disarms itself.
TEST_F(PlatformFiles, EachFaultFailsOnceAfterTheCallsToPass) {
    std::u16string path = folder.file16("f.csv");
    std::u16string tmp = folder.file16("f.csv.tmp");
    ASSERT_TRUE(write_file_bytes(folder.file("f.csv"), "f"));

    // The operation is a plain function pointer, which takes only lambdas without captures, so
    // both paths come in as arguments. Each operation makes exactly one call of the kind its fault
    // counts; that is why runs and counted calls match one to one below. A new case has to keep to
    // this.
    struct Case {
        FileFault fault;
        const char* name;
        bool (*operation)(const std::u16string& path, const std::u16string& tmp);
    };
    const Case cases[] = {
        {FAULT_OPEN_WRITE, "open for writing",
         [](const std::u16string& p, const std::u16string&) {
             PlatformFile* file = platform_file_open(p.c_str(), FILE_OPEN_WRITE);
             return file != nullptr && platform_file_close(file);
         }},
        {FAULT_WRITE, "write",
         [](const std::u16string& p, const std::u16string&) {
             PlatformFile* file = platform_file_open(p.c_str(), FILE_OPEN_APPEND);
             bool written = platform_file_write(file, "x", 1);
             // The close stands first in the &&, so the file is closed even when the write was
             // made to fail. The flush case does the same.
             return platform_file_close(file) && written;
         }},
        {FAULT_FLUSH, "flush",
         [](const std::u16string& p, const std::u16string&) {
             PlatformFile* file = platform_file_open(p.c_str(), FILE_OPEN_APPEND);
             bool flushed = platform_file_flush(file);
             return platform_file_close(file) && flushed;
         }},
        {FAULT_CLOSE, "close",
         [](const std::u16string& p, const std::u16string&) {
             return platform_file_close(platform_file_open(p.c_str(), FILE_OPEN_APPEND));
         }},
        {FAULT_MOVE, "move",
         [](const std::u16string& p, const std::u16string& t) {
             // A move that works uses up its source, so each run makes the temporary file anew.
             // After the failed third run it is still there, and the fourth run just truncates it.
             PlatformFile* file = platform_file_open(t.c_str(), FILE_OPEN_WRITE);
             bool closed = platform_file_close(file);
             return closed && platform_file_move_replace(t.c_str(), p.c_str());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With 2 calls to pass, the first and second runs succeed, the third fails, and the fourth
        // shows that the fault is gone.
        arm_file_fault(c.fault, 2);
        EXPECT_TRUE(c.operation(path, tmp));
        EXPECT_TRUE(c.operation(path, tmp));
        EXPECT_FALSE(c.operation(path, tmp));
        EXPECT_TRUE(c.operation(path, tmp));
        // Normally there is nothing to delete, since the fourth move takes the temporary file away
        // and the other operations never use it; the result is therefore ignored.
        platform_file_delete(tmp.c_str());
    }
}

// A failed operation changes nothing on the disk, and the file of a failed
// close is closed all the same: Windows deletes no open file.
TEST_F(PlatformFiles, FailedOperationsLeaveTheFilesAsTheyWere) {
    ASSERT_TRUE(write_file_bytes(folder.file("data.csv"), "old"));
    ASSERT_TRUE(write_file_bytes(folder.file("data.csv.tmp"), "new"));
    std::u16string data = folder.file16("data.csv");
    std::u16string tmp = folder.file16("data.csv.tmp");

    // With 0 calls to pass, the very next open fails. It has to fail before the truncation that
    // write mode brings, or "old" would be lost.
    arm_file_fault(FAULT_OPEN_WRITE, 0);
    EXPECT_EQ(platform_file_open(data.c_str(), FILE_OPEN_WRITE), nullptr);
    EXPECT_EQ(content_of("data.csv"), "old");

    arm_file_fault(FAULT_MOVE, 0);
    EXPECT_FALSE(platform_file_move_replace(tmp.c_str(), data.c_str()));
    EXPECT_EQ(content_of("data.csv"), "old");
    EXPECT_EQ(content_of("data.csv.tmp"), "new");

    // The open below is not a call of this kind, so the fault waits for the first write.
    arm_file_fault(FAULT_WRITE, 0);
    PlatformFile* file = platform_file_open(tmp.c_str(), FILE_OPEN_WRITE);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(platform_file_write(file, "lost", 4));
    EXPECT_TRUE(platform_file_write(file, "kept", 4));
    arm_file_fault(FAULT_FLUSH, 0);
    EXPECT_FALSE(platform_file_flush(file));
    arm_file_fault(FAULT_CLOSE, 0);
    EXPECT_FALSE(platform_file_close(file));
    // The failed write added no bytes and did not move the position, so "kept" starts at the
    // beginning. The failed flush and close did not cost the data that was already written.
    EXPECT_EQ(content_of("data.csv.tmp"), "kept");
    EXPECT_TRUE(platform_file_delete(tmp.c_str()));
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"data.csv"});
}

TEST_F(PlatformFiles, FaultsTouchOnlyTheirOwnKindAndClearDisarms) {
    std::u16string path = folder.file16("f.csv");
    arm_file_fault(FAULT_OPEN_WRITE, 0);
    // Opening for appending is not an open for writing.
    EXPECT_TRUE(write_whole(path, FILE_OPEN_APPEND, "a"));
    // The append did not use the fault up, so it is still armed and hits this open, after which it
    // is disarmed.
    EXPECT_EQ(platform_file_open(path.c_str(), FILE_OPEN_WRITE), nullptr);

    arm_file_fault(FAULT_OPEN_WRITE, 0);
    arm_file_fault(FAULT_WRITE, 0);
    arm_file_fault(FAULT_FLUSH, 0);
    arm_file_fault(FAULT_CLOSE, 0);
    arm_file_fault(FAULT_MOVE, 0);
    // Several kinds can be armed side by side, and one call has to disarm them all. The open,
    // write, flush, close and move that follow would each run into one of the five faults
    // otherwise.
    clear_file_faults();
    PlatformFile* file = platform_file_open(path.c_str(), FILE_OPEN_WRITE);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(platform_file_write(file, "b", 1));
    EXPECT_TRUE(platform_file_flush(file));
    EXPECT_TRUE(platform_file_close(file));
    EXPECT_TRUE(platform_file_move_replace(path.c_str(), folder.file16("g.csv").c_str()));
    // Write mode truncated the "a" left by the append, so only the new byte travels with the move.
    EXPECT_EQ(content_of("g.csv"), "b");
}

}  // namespace
