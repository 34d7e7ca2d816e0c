// The jump list's writing; see jump_list_win32.h. The record follows a
// taken write only, so a list the shell refused is asked for again.
#include "platform/win32_api.h"
#include "platform/win32_text.h"

#include "shell/jump_list_win32.h"

#include "data/jump_list_record.h"
#include "engine/jump_tasks.h"
#include "platform/jump_list.h"

void write_jump_list(AppState* app) {
    if (app->jump_list_current) return;
    char16_t exe_path[JUMP_EXE_PATH_CAPACITY];
    DWORD length = GetModuleFileNameW(nullptr, as_wchar(exe_path), JUMP_EXE_PATH_CAPACITY);
    if (length == 0 || length >= static_cast<DWORD>(JUMP_EXE_PATH_CAPACITY)) return;
    JumpTask tasks[JUMP_TASKS];
    char16_t record[JUMP_LIST_RECORD_CAPACITY];
    if (!compose_jump_tasks(tasks, app->data_dir_arg) ||
        !compose_jump_list_record(record, JUMP_LIST_RECORD_CAPACITY, exe_path, tasks))
        return;
    if (jump_list_needs_writing(record)) {
        JumpLink links[JUMP_TASKS];
        for (int32_t i = 0; i < JUMP_TASKS; i++) links[i] = {tasks[i].title, tasks[i].arguments};
        if (!platform_write_jump_list(APP_USER_MODEL_ID, exe_path, links, JUMP_TASKS)) return;
        write_jump_list_record(record);  // when it fails, the next start writes the list again
    }
    app->jump_list_current = 1;
}
