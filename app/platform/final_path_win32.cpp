// The file system's own name of a path; see final_path_win32.h.
#include "platform/final_path_win32.h"

#include "platform/win32_api.h"
#include "platform/win32_text.h"
#include "text/device_path.h"
#include "text/full_path.h"
#include "text/text_format.h"
#include "text/wide_text.h"

namespace {

// How many units of the plain full path `path` its root takes: "C:\" or
// "\\server\share".
int32_t root_length(const char16_t* path) {
    if (path[1] == u':') return 3;
    int32_t separators = 0;
    int32_t i = 0;
    for (; path[i] != 0; i++) {
        if (path[i] == u'\\' && ++separators == 4) break;
    }
    return i;
}

// The end of the part of `path` one segment shorter than the part that ends
// at `end`, or -1 when that part is the root.
int32_t parent_end(const char16_t* path, int32_t end) {
    int32_t root = root_length(path);
    if (end <= root) return -1;
    int32_t i = end - 1;
    while (i > root && path[i] != u'\\') i--;
    return i;
}

// The system's name of the existing file or folder `path`, plain, into
// `out` (FULL_PATH_CAPACITY units); false when nothing is there.
bool system_name_of(char16_t* out, const char16_t* path) {
    HANDLE handle = CreateFileW(as_wchar(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    DWORD length = 0;
    if (handle != INVALID_HANDLE_VALUE) {
        length = GetFinalPathNameByHandleW(handle, as_wchar(out), FULL_PATH_CAPACITY,
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        CloseHandle(handle);
    }
    // A folder that this user may not open still has a long form.
    if (length == 0 || length >= static_cast<DWORD>(FULL_PATH_CAPACITY))
        length = GetLongPathNameW(as_wchar(path), as_wchar(out), FULL_PATH_CAPACITY);
    return length > 0 && length < static_cast<DWORD>(FULL_PATH_CAPACITY) && plain_full_path(out);
}

}  // namespace

bool resolve_final_path(char16_t* out, int32_t capacity, const char16_t* path) {
    if (capacity < 1) return false;
    out[0] = 0;
    char16_t given[FULL_PATH_CAPACITY];
    char16_t full[FULL_PATH_CAPACITY];
    if (!text_copy(given, FULL_PATH_CAPACITY, path) || !drop_device_prefix(given)) return false;
    DWORD length = GetFullPathNameW(as_wchar(given), FULL_PATH_CAPACITY, as_wchar(full), nullptr);
    if (length == 0 || length >= static_cast<DWORD>(FULL_PATH_CAPACITY) || !plain_full_path(full)) return false;
    char16_t part[FULL_PATH_CAPACITY];
    char16_t named[FULL_PATH_CAPACITY];
    for (int32_t end = text_length(full); end > 0; end = parent_end(full, end)) {
        text_copy(part, end + 1, full);
        if (!system_name_of(named, part)) continue;
        // The rest starts with its separator, or after the root's own.
        bool fits = format_text(out, capacity, u"%ls\\%ls", named, full + end) >= 0 && plain_full_path(out);
        if (!fits) out[0] = 0;
        return fits;
    }
    if (text_copy(out, capacity, full)) return true;
    out[0] = 0;
    return false;
}
