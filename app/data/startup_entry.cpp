// The startup entry's two registry values; see startup_entry.h.
#include "data/startup_entry.h"

#include <iterator>

#include "platform/platform.h"
#include "text/device_path.h"
#include "text/text_format.h"
#include "text/wide_text.h"

namespace {

// The system's mark is 12 bytes; a longer value is read up to this size.
constexpr int32_t STARTUP_APPROVED_BYTES = 64;
constexpr int32_t PATH_CAPACITY = 260;
// A path of at most PATH_CAPACITY - 1 units in quotes, a blank and
// MINIMIZED_OPTION with its terminator, which is the command's.
constexpr int32_t STARTUP_COMMAND_CAPACITY =
    2 + (PATH_CAPACITY - 1) + 1 + static_cast<int32_t>(std::size(MINIMIZED_OPTION));
// A Run value of another program's making may be longer than ours.
constexpr int32_t READ_COMMAND_CAPACITY = 1024;

// The program part of a command line: the text inside a leading quote, or
// the text before the first blank or tab. Empty when it does not fit.
void program_of_command(char16_t* out, int32_t capacity, const char16_t* command) {
    int32_t start = command[0] == u'"' ? 1 : 0;
    int32_t length = 0;
    for (int32_t i = start; command[i] != 0; i++) {
        char16_t unit = command[i];
        if (start == 1 ? unit == u'"' : (unit == u' ' || unit == u'\t')) break;
        if (length + 1 >= capacity) {
            out[0] = 0;
            return;
        }
        out[length++] = unit;
    }
    out[length] = 0;
}

}  // namespace

int32_t read_autostart() {
    if (!platform_registry_has_string(STARTUP_RUN_KEY, STARTUP_VALUE_NAME)) return 0;
    uint8_t approved[STARTUP_APPROVED_BYTES];
    int32_t count =
        platform_registry_read_binary(STARTUP_APPROVED_KEY, STARTUP_VALUE_NAME, approved, STARTUP_APPROVED_BYTES);
    if (count <= 0) return 1;
    // The system sets bit 0 of the first byte when the user turned the entry off.
    return (approved[0] & 1) != 0 ? 0 : 1;
}

bool write_startup_entry(const char16_t* app_path) {
    char16_t path[PATH_CAPACITY];
    if (app_path[0] == 0 || !text_copy(path, PATH_CAPACITY, app_path) || !drop_device_prefix(path)) return false;
    char16_t command[STARTUP_COMMAND_CAPACITY];
    if (format_text(command, STARTUP_COMMAND_CAPACITY, STARTUP_COMMAND_FORMAT, path, MINIMIZED_OPTION) < 0)
        return false;
    if (!platform_registry_write_string(STARTUP_RUN_KEY, STARTUP_VALUE_NAME, command)) return false;
    // The startup manager's mark would keep a fresh entry turned off; it
    // goes only once the entry is there.
    platform_registry_delete_value(STARTUP_APPROVED_KEY, STARTUP_VALUE_NAME);
    return true;
}

bool remove_startup_entry() {
    bool run_gone = platform_registry_delete_value(STARTUP_RUN_KEY, STARTUP_VALUE_NAME);
    bool mark_gone = platform_registry_delete_value(STARTUP_APPROVED_KEY, STARTUP_VALUE_NAME);
    return run_gone && mark_gone;
}

bool startup_entry_starts(const char16_t* app_path) {
    char16_t command[READ_COMMAND_CAPACITY];
    if (platform_registry_read_string(STARTUP_RUN_KEY, STARTUP_VALUE_NAME, command, READ_COMMAND_CAPACITY) < 0) {
        return false;
    }
    char16_t program[READ_COMMAND_CAPACITY];
    program_of_command(program, READ_COMMAND_CAPACITY, command);
    return program[0] != 0 && app_path[0] != 0 && drop_device_prefix(program) &&
           platform_paths_equal(program, app_path);
}
