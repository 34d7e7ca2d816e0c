// The jump list's record; see jump_list_record.h.
#include "data/jump_list_record.h"

#include "platform/platform.h"

namespace {

constexpr int32_t RECORD_PATH_CAPACITY = 1024;

}  // namespace

bool read_jump_list_record(char16_t* out, int32_t capacity) {
    // Only a negative result counts as failure; 0 is a successful read.
    return platform_registry_read_string(APP_STATE_KEY, JUMP_LIST_VALUE_NAME, out, capacity) >= 0;
}

bool write_jump_list_record(const char16_t* record) {
    return platform_registry_write_string(APP_STATE_KEY, JUMP_LIST_VALUE_NAME, record);
}

bool remove_jump_list_record() { return platform_registry_delete_value(APP_STATE_KEY, JUMP_LIST_VALUE_NAME); }

// Copies the first line out because the comparison takes a terminated path. A line of 1024 units
// or more gives false rather than being compared cut short, and a record that starts with a line
// break fails on `length > 0`.
bool jump_list_record_names(const char16_t* record, const char16_t* exe_path) {
    char16_t path[RECORD_PATH_CAPACITY];
    int32_t length = 0;
    for (; record[length] != 0 && record[length] != u'\n'; length++) {
        if (length + 1 >= RECORD_PATH_CAPACITY) return false;
        path[length] = record[length];
    }
    path[length] = 0;
    return length > 0 && platform_paths_equal(path, exe_path);
}
