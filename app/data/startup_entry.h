// The startup entry of shared/program_names.h, shared by the app's "Start
// with Windows" option and the setup program: its Run value and the mark
// by which the system's startup manager turns it off are written, read and
// removed only here, so that both programs agree on what "on" means.
#pragma once
#include <cstdint>

#include "shared/program_names.h"

// 1 when the Run value exists as a string and the user has not turned it
// off in the system's startup list, else 0.
int32_t read_autostart();

// Writes the Run value for `app_path` (in its ordinary form, without a
// device prefix) and then drops a mark that would keep the fresh entry
// turned off. False, with nothing changed, when the path is empty, too long
// for a startup command (260 units or more) or not an ordinary path, or
// when the write fails; the mark stays then.
bool write_startup_entry(const char16_t* app_path);

// Removes the Run value and its mark together; true when both are gone.
bool remove_startup_entry();

// Whether the Run value starts the program at `app_path`: its program part
// (the quoted text, or the text up to the first blank) in ordinary form
// names the same file. False when the value is absent or unreadable.
bool startup_entry_starts(const char16_t* app_path);
