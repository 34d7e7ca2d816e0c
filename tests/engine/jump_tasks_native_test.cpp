// The record of the jump list written last, in the fake registry: whether
// a list must be written again, and which program wrote it.
#include <gtest/gtest.h>

#include <string>

#include "data/jump_list_record.h"
#include "engine/jump_tasks.h"
#include "platform/platform_native.h"

namespace {

// Composes the record of a list as text, stores it in the fake registry and checks that
// comparison, ownership and removal all follow from that one stored text. The registry outlives a
// single test, so the fixture empties it before and after each one. The steps then build on each
// other: nothing stored, one record stored, then removed again.
class JumpListRecordTest : public ::testing::Test {
protected:
    void SetUp() override { native_registry_clear(); }
    void TearDown() override { native_registry_clear(); }
    std::u16string record_of(const char16_t* exe_path, const char16_t* data_dir_arg) {
        JumpTask tasks[JUMP_TASKS];
        // A fatal ASSERT_TRUE does not compile in a function that returns a value, so a failed
        // compose is only recorded here.
        EXPECT_TRUE(compose_jump_tasks(tasks, data_dir_arg));
        char16_t record[JUMP_LIST_RECORD_CAPACITY];
        EXPECT_TRUE(compose_jump_list_record(record, JUMP_LIST_RECORD_CAPACITY, exe_path, tasks));
        return record;
    }
};

TEST_F(JumpListRecordTest, OnlyAListThatDiffersFromTheLastWrittenNeedsWriting) {
    std::u16string first = record_of(u"C:\\Apps\\quorimo.exe", u"");
    EXPECT_EQ(first,
              u"C:\\Apps\\quorimo.exe\n"
              u"Start or pause the Round\t--toggle\n"
              u"Finish the Round\t--finish\n"
              u"Turn reminders on or off\t--toggle-reminders\n");
    EXPECT_TRUE(jump_list_needs_writing(first.c_str()));  // nothing written yet
    ASSERT_TRUE(write_jump_list_record(first.c_str()));
    EXPECT_FALSE(jump_list_needs_writing(first.c_str()));
    // A data folder changes the arguments in each task line, and a moved program changes the first
    // line; either alone makes the record differ.
    EXPECT_TRUE(jump_list_needs_writing(record_of(u"C:\\Apps\\quorimo.exe", u"D:\\data").c_str()));
    EXPECT_TRUE(jump_list_needs_writing(record_of(u"E:\\Moved\\quorimo.exe", u"").c_str()));

    // The uninstall removes only the list its own program wrote.
    EXPECT_TRUE(jump_list_record_names(first.c_str(), u"C:\\Apps\\quorimo.exe"));
    // One letter short: the whole first line must match, not just its beginning.
    EXPECT_FALSE(jump_list_record_names(first.c_str(), u"C:\\Apps\\quorimo.ex"));
    EXPECT_FALSE(jump_list_record_names(first.c_str(), u"E:\\Moved\\quorimo.exe"));
    EXPECT_FALSE(jump_list_record_names(u"", u""));

    ASSERT_TRUE(remove_jump_list_record());
    char16_t read[JUMP_LIST_RECORD_CAPACITY];
    EXPECT_FALSE(read_jump_list_record(read, JUMP_LIST_RECORD_CAPACITY));
    EXPECT_TRUE(jump_list_needs_writing(first.c_str()));
}

}  // namespace
