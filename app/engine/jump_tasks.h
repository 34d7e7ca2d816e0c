// The tasks of the app's jump list: each runs quorimo.exe with a command
// word, so it does exactly what that command does, on the instance of the
// app's own data folder. Composed here from the command line's words and
// tested without a taskbar; shell/jump_list_win32.cpp writes them through
// platform/jump_list.h only when they differ from the record of the list
// written last (data/jump_list_record.h).
#pragma once
#include <cstdint>

#include "data/jump_list_record.h"
#include "state/app_state.h"

constexpr int32_t JUMP_TASKS = 3;
// A command word, " --data-dir", the quoted folder and the terminator.
constexpr int32_t JUMP_ARGUMENTS_CAPACITY = DATA_DIR_ARG_CAPACITY + 40;
constexpr int32_t JUMP_EXE_PATH_CAPACITY = 1024;
// The program's path and each task's title and arguments on a line.
static_assert(JUMP_EXE_PATH_CAPACITY + JUMP_TASKS * (JUMP_ARGUMENTS_CAPACITY + 40) <= JUMP_LIST_RECORD_CAPACITY,
              "the record of the longest tasks fits");

struct JumpTask {
    const char16_t* title;
    char16_t arguments[JUMP_ARGUMENTS_CAPACITY];
};

// The three tasks in order: "Start or pause the Round" (--toggle), "Finish
// the Round" (--finish), "Turn reminders on or off" (--toggle-reminders),
// each with --data-dir and `data_dir_arg` when it is not empty, as
// compose_command_arguments writes them. False when the folder's text
// cannot be carried on a command line: a task would then act on another
// folder's instance, so none is written.
bool compose_jump_tasks(JumpTask (&out)[JUMP_TASKS], const char16_t* data_dir_arg);

// The record of a list of `tasks` for the program at `exe_path`: the path,
// then each task's title, a tab and its arguments, one line each. False,
// with `out` empty, when it does not fit `capacity`.
bool compose_jump_list_record(char16_t* out, int32_t capacity, const char16_t* exe_path,
                              const JumpTask (&tasks)[JUMP_TASKS]);

// Whether the list of `record` must be written: true unless the record of
// the list written last is the same text.
bool jump_list_needs_writing(const char16_t* record);
