// The portable steps of start-up: the state record as the app starts, where
// the data folder is, the order in which files and settings are loaded and
// the command line applied, where the window may be placed, and remembering
// its position. shell/main_win32.cpp runs them between its window-system calls.
#pragma once
#include <cstdint>

#include "engine/command_line.h"
#include "layout/layout.h"
#include "state/app_state.h"

constexpr int32_t APPDATA_CAPACITY = 248;  // the environment value may be 1..247 units

// Every engine field zero (idle Round, no notice, list, edit, confirmation
// or capture), no hovered list entry, no projects and no data folder, the
// options at their defaults, a 30-minute Round, the window visible and the
// title "Quorimo".
void init_app_state(AppState* app);

// Removes trailing '\' and '/' while `path` is longer than 3 units, so
// "C:\" and "\\" keep theirs.
void trim_trailing_separators(char16_t* path);

// The data folder into `out` (DATA_DIR_CAPACITY units), trimmed: the
// --data-dir text when it is not empty, else `appdata` + "\Quorimo". False,
// with `out` empty, when there is neither (`appdata` none, empty or longer
// than APPDATA_CAPACITY - 1 units).
bool compose_data_dir(char16_t* out, const char16_t* data_dir_arg, const char16_t* appdata);

// Loads what the app keeps, with `app->projects.dir` already holding the
// data folder or empty for none: the headers of rounds.csv and projects.csv
// are ensured and the projects loaded (only with a folder), then the
// settings (their defaults without a folder; an invalid shortcut becomes
// Ctrl+Alt+P). Then the command line: --round-seconds sets the Round length
// in seconds and "Round length" to its minutes rounded up (1..120);
// --idle-seconds the idle threshold, --checkpoint-seconds the period of the
// running Round's checkpoint and --retry-seconds that of the timed retries
// (tests wait seconds, not minutes). The saved project is selected unless
// it is unknown or deleted.
void load_app_state(AppState* app, const CommandLine* options);

// `window` moved, not resized, into `work`: left when its right edge is
// past the area's right, up when its bottom is past the bottom, then down
// to the top and right to the left edge, so a window larger than the area
// keeps its top-left corner inside it.
Rect clamp_to_work_area(Rect window, Rect work);

// Whether the instance mutex of the data folder says another copy runs:
// it existed already, or it exists but this process may not open it (as
// when the first copy runs elevated). Either way two windows must never
// write to one data folder.
bool is_other_instance(bool mutex_opened, bool already_existed, bool access_denied);

// Stores (x, y) as the window's remembered position and saves settings.ini,
// unless exactly that position is stored already. True when it saved.
bool store_window_position(AppState* app, int32_t x, int32_t y);
