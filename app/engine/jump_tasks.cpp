// The jump list's tasks and their record; see jump_tasks.h.
#include "engine/jump_tasks.h"

#include "data/jump_list_record.h"
#include "engine/command_line.h"
#include "engine/remote_request.h"
#include "text/text_format.h"
#include "text/wide_text.h"

namespace {

// Builds the jump list's tasks from a fixed table of titles and command kinds, joins them with the
// program's path into one text record, and compares such a record with the one read back. The
// arguments composed for a task also go into the record, so a changed folder argument makes the
// texts differ.
struct TaskRow {
    const char16_t* title;
    int32_t command;  // RemoteKind
};

constexpr TaskRow TASK_ROWS[] = {
    {u"Start or pause the Round", REMOTE_TOGGLE},
    {u"Finish the Round", REMOTE_FINISH},
    {u"Turn reminders on or off", REMOTE_TOGGLE_REMINDERS},
};
static_assert(sizeof TASK_ROWS / sizeof TASK_ROWS[0] == JUMP_TASKS, "one row per task");

}  // namespace

bool compose_jump_tasks(JumpTask (&out)[JUMP_TASKS], const char16_t* data_dir_arg) {
    for (int32_t i = 0; i < JUMP_TASKS; i++) {
        out[i].title = TASK_ROWS[i].title;
        const char16_t* word = remote_command_word(TASK_ROWS[i].command);
        // On failure the tasks before this one are already filled in, so the caller must drop the
        // whole array.
        if (!compose_command_arguments(out[i].arguments, JUMP_ARGUMENTS_CAPACITY, word, data_dir_arg)) return false;
    }
    return true;
}

bool compose_jump_list_record(char16_t* out, int32_t capacity, const char16_t* exe_path,
                              const JumpTask (&tasks)[JUMP_TASKS]) {
    int32_t length = format_text(out, capacity, u"%ls\n", exe_path);
    for (int32_t i = 0; i < JUMP_TASKS && length >= 0; i++) {
        // Appends at out + length with only the capacity that is left. A negative result turns
        // length into -1, which ends the loop and empties the record below.
        int32_t added = format_text(out + length, capacity - length, u"%ls\t%ls\n", tasks[i].title, tasks[i].arguments);
        length = added < 0 ? -1 : length + added;
    }
    if (length < 0 && capacity > 0) out[0] = 0;
    return length >= 0;
}

bool jump_list_needs_writing(const char16_t* record) {
    char16_t written[JUMP_LIST_RECORD_CAPACITY];
    // A record that cannot be read counts as different, so the list is written again.
    return !read_jump_list_record(written, JUMP_LIST_RECORD_CAPACITY) || !texts_equal(written, record);
}
