// The copies of the setup program's own file (uninstall.exe, and the
// uninstaller's copy in the temporary folder) are written from its bytes
// alone. CopyFileW would carry the file's alternate data streams along, and
// with them the Zone.Identifier stream ("Mark of the Web") that a browser
// puts on a downloaded setup, so that Windows would warn each time the
// uninstaller starts.
#include "setup/setup_operations.h"
#include "setup/setup_win32.h"
#include "text/text_format.h"

namespace {

constexpr DWORD COPY_CHUNK_BYTES = 64 * 1024;
constexpr char16_t ZONE_STREAM_FORMAT[] = u"%ls:Zone.Identifier";

bool copy_bytes(HANDLE source, HANDLE target) {
    unsigned char chunk[COPY_CHUNK_BYTES];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source, chunk, COPY_CHUNK_BYTES, &read, nullptr)) return false;
        if (read == 0) return true;
        DWORD written = 0;
        if (!WriteFile(target, chunk, read, &written, nullptr) || written != read) return false;
    }
}

}  // namespace

bool copy_file_data(const char16_t* from, const char16_t* to, bool replace) {
    HANDLE source = CreateFileW(as_wchar(from), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (source == INVALID_HANDLE_VALUE) return false;
    HANDLE target = CreateFileW(as_wchar(to), GENERIC_WRITE, 0, nullptr, replace ? CREATE_ALWAYS : CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (target == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();  // the caller tells an existing file from other failures
        CloseHandle(source);
        SetLastError(error);
        return false;
    }
    bool copied = copy_bytes(source, target);
    copied = CloseHandle(target) && copied;
    CloseHandle(source);
    if (!copied) {
        // Half an executable is worse than none.
        DeleteFileW(as_wchar(to));
        return false;
    }
    // A file written over in place keeps the streams it had, so a mark left
    // by an older copy goes explicitly; a file without one has nothing to lose.
    char16_t stream[SETUP_PATH_CAPACITY + 16];
    if (format_text(stream, SETUP_PATH_CAPACITY + 16, ZONE_STREAM_FORMAT, to) >= 0) DeleteFileW(as_wchar(stream));
    return true;
}
