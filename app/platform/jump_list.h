// The jump list's calls, behind a seam as the taskbar's other calls are
// (thumb_bar.h), so that tests can refuse or fail them: the shell may not
// run, or may lack destination lists. jump_list_win32.cpp calls
// ICustomDestinationList; the tests and the fake-shell builds link the fake
// of tests/shell_fakes/ instead. Windows only.
#pragma once
#include <cstdint>

struct JumpLink {
    const char16_t* title;
    const char16_t* arguments;
};

// Replaces the jump list of the AppUserModelID `app_id` with the user tasks
// `links`, in order: each a shell link to the program at `exe_path` with
// the link's arguments, its title and the program's first icon. False when
// any call failed; the list the shell held stays then.
bool platform_write_jump_list(const char16_t* app_id, const char16_t* exe_path, const JumpLink* links, int32_t count);

// Deletes the jump list of `app_id`. False when the shell refused or failed
// it; true also when there was none.
bool platform_delete_jump_list(const char16_t* app_id);
