// The jump list's tasks: each one's title and arguments, which the app's
// own command-line readers take back as that task's command on the same
// data folder, and the record of a list.
#include <gtest/gtest.h>

#include <string>

#include "data/jump_list_record.h"
#include "engine/command_line.h"
#include "engine/jump_tasks.h"
#include "engine/remote_request.h"

namespace {

const char16_t* const TITLES[JUMP_TASKS] = {u"Start or pause the Round", u"Finish the Round",
                                            u"Turn reminders on or off"};
constexpr int32_t KINDS[JUMP_TASKS] = {REMOTE_TOGGLE, REMOTE_FINISH, REMOTE_TOGGLE_REMINDERS};

TEST(JumpTasks, EachTaskCarriesItsCommandToTheSameDataFolder) {
    std::u16string longest_with_blank = u"D:\\" + std::u16string(DATA_DIR_ARG_CAPACITY - 5, u'x') + u" ";
    struct Case {
        std::u16string data_dir_arg;
        bool composed;
        std::u16string after_command;  // what follows each command word
    } cases[] = {
        {u"", true, u""},
        {u"C:\\qs\\", true, u" --data-dir C:\\qs\\"},
        {u"D:\\Focus data", true, u" --data-dir \"D:\\Focus data\""},
        // The command comes first: a quote the system's splitter reads into
        // the last value cannot hide it.
        {u"D:\\My data\\", true, u" --data-dir \"D:\\My data\\\""},
        {longest_with_blank, true, u" --data-dir \"" + longest_with_blank + u"\""},
        {u"a \"b", false, u""},              // a quote and a blank cannot be carried
        {u"D:\\x --minimized", false, u""},  // would read as that option
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data_dir_arg.begin(), c.data_dir_arg.end()));
        JumpTask tasks[JUMP_TASKS];
        ASSERT_EQ(compose_jump_tasks(tasks, c.data_dir_arg.c_str()), c.composed);
        if (!c.composed) continue;
        for (int32_t i = 0; i < JUMP_TASKS; i++) {
            EXPECT_EQ(std::u16string(tasks[i].title), TITLES[i]);
            EXPECT_EQ(std::u16string(tasks[i].arguments), remote_command_word(KINDS[i]) + c.after_command);
            std::u16string command = u"\"C:\\Apps\\quorimo.exe\" " + std::u16string(tasks[i].arguments);
            EXPECT_EQ(read_remote_request(command.c_str()).kind, KINDS[i]);
            EXPECT_EQ(std::u16string(read_command_line(command.c_str()).data_dir_arg), c.data_dir_arg);
        }
    }
}

TEST(JumpListRecord, ARecordThatDoesNotFitIsNotComposed) {
    JumpTask tasks[JUMP_TASKS];
    ASSERT_TRUE(compose_jump_tasks(tasks, u""));
    char16_t record[40];
    EXPECT_FALSE(compose_jump_list_record(record, 40, u"C:\\Apps\\quorimo.exe", tasks));
    EXPECT_EQ(std::u16string(record), u"");
}

}  // namespace
