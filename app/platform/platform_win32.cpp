// The platform layer on Windows: thin wrappers over kernel32, user32 and
// advapi32. Paths are char16_t, which has the size and encoding of wchar_t
// here, so they go to the W functions as they are.
#include "platform/win32_api.h"

#include <stdlib.h>

#include "platform/file_faults.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/win32_text.h"

// Serves the portable platform interface from Win32: clocks, modifier keys, current-user registry
// values and files. Each registry call opens and closes its own key, so nothing is held between
// calls. File work goes through a PlatformFile that platform_file_open allocates and
// platform_file_close frees; reads name their offset, while writes follow the handle's file
// pointer. System errors are reduced to a FileError in one variable shared by the file functions,
// which platform_last_file_error returns. Opening for write or append, and each call that reads,
// changes, flushes or closes a file, first asks take_file_fault whether a test wants it to fail.
static_assert(VK_CODE_BACKSPACE == VK_BACK && VK_CODE_TAB == VK_TAB && VK_CODE_RETURN == VK_RETURN &&
                  VK_CODE_ESCAPE == VK_ESCAPE && VK_CODE_SPACE == VK_SPACE && VK_CODE_PRIOR == VK_PRIOR &&
                  VK_CODE_NEXT == VK_NEXT && VK_CODE_END == VK_END && VK_CODE_HOME == VK_HOME &&
                  VK_CODE_LEFT == VK_LEFT && VK_CODE_UP == VK_UP && VK_CODE_RIGHT == VK_RIGHT &&
                  VK_CODE_DOWN == VK_DOWN && VK_CODE_DELETE == VK_DELETE && VK_CODE_1 == '1' && VK_CODE_2 == '2' &&
                  VK_CODE_C == 'C' && VK_CODE_R == 'R',
              "the portable key codes are the system's");

// Clocks and keys -------------------------------------------------------------

uint64_t platform_tick_ms() { return GetTickCount64(); }

LocalTimeFields platform_local_time() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LocalTimeFields{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

bool platform_last_input_tick(uint32_t* out_tick) {
    LASTINPUTINFO info;
    // GetLastInputInfo rejects a structure whose cbSize is not set beforehand.
    info.cbSize = sizeof info;
    info.dwTime = 0;
    // The tick is 32 bits and wraps after about 49.7 days, unlike the 64-bit platform_tick_ms, so
    // the two compare only after the latter is cut to 32 bits. On failure the output keeps its old
    // value.
    if (!GetLastInputInfo(&info)) return false;
    *out_tick = info.dwTime;
    return true;
}

ModifierKeys platform_modifier_keys() {
    ModifierKeys keys;
    // The high bit of GetKeyState means "down"; the low bit is only the toggle state. The answer
    // follows the input messages this thread has taken from its queue, not the keyboard at this
    // instant.
    keys.ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    keys.alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    keys.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    return keys;
}

// Registry, current user only -------------------------------------------------

// Type and size of a value; false when the key or the value is absent.
static bool query_value(const char16_t* subkey, const char16_t* name, DWORD* type, BYTE* data, DWORD* size) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, as_wchar(subkey), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    // On entry `*size` is the room in `data`, on return the size of the value in bytes. With null
    // `data` only type and size are fetched, which is how the callers probe a value before reading
    // it.
    LSTATUS status = RegQueryValueExW(key, as_wchar(name), nullptr, type, data, size);
    RegCloseKey(key);
    // ERROR_MORE_DATA counts as found only in a probe. In a real read it means the buffer was too
    // small, and the call fails.
    return status == ERROR_SUCCESS || (data == nullptr && status == ERROR_MORE_DATA);
}

bool platform_registry_has_string(const char16_t* subkey, const char16_t* name) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    // Only REG_SZ counts; an expandable string (REG_EXPAND_SZ) is reported as absent.
    return query_value(subkey, name, &type, nullptr, &size) && type == REG_SZ;
}

int32_t platform_registry_read_binary(const char16_t* subkey, const char16_t* name, uint8_t* out, int32_t capacity) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (capacity < 0 || !query_value(subkey, name, &type, nullptr, &size)) return -1;
    // The size is checked before `out` is touched: with a capacity of 16, a value of 12 bytes goes
    // on to be read and one of 20 returns -1.
    if (type != REG_BINARY || size > static_cast<DWORD>(capacity)) return -1;
    // The value may change between the two reads: check the type again.
    size = static_cast<DWORD>(capacity);
    // The whole capacity is offered rather than the probed size, so a value that grew in between
    // is still read if it fits. If it no longer fits, the read fails with -1.
    if (!query_value(subkey, name, &type, out, &size) || type != REG_BINARY) return -1;
    return static_cast<int32_t>(size);
}

int32_t platform_registry_read_string(const char16_t* subkey, const char16_t* name, char16_t* out, int32_t capacity) {
    // At least one unit is needed for the terminator; past this check `out` holds an empty string
    // on every failure.
    if (capacity <= 0) return -1;
    out[0] = 0;
    // RRF_RT_REG_SZ makes the system check the type and add a missing terminator.
    DWORD size = static_cast<DWORD>(capacity) * sizeof(char16_t);
    // The size goes in as bytes, so a capacity of 16 units is passed as 32. A string that does not
    // fit together with its terminator fails here rather than being cut.
    if (RegGetValueW(HKEY_CURRENT_USER, as_wchar(subkey), as_wchar(name), RRF_RT_REG_SZ, nullptr, out, &size) !=
        ERROR_SUCCESS) {
        out[0] = 0;
        return -1;
    }
    // The length is counted up to the first zero, so text after an embedded zero is not part of
    // the result.
    int32_t length = 0;
    while (length < capacity && out[length] != 0) length++;
    if (length == capacity) {
        out[0] = 0;
        return -1;
    }
    return length;
}

bool platform_registry_write_string(const char16_t* subkey, const char16_t* name, const char16_t* text) {
    HKEY key;
    // Creates the key when it is missing and opens it otherwise, so a first write needs no
    // preparation.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, as_wchar(subkey), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    // REG_SZ data is stored with its terminator and measured in bytes: "abc" gives (3 + 1) * 2 =
    // 8.
    DWORD bytes = static_cast<DWORD>((lstrlenW(as_wchar(text)) + 1) * sizeof(char16_t));
    bool written =
        RegSetValueExW(key, as_wchar(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) == ERROR_SUCCESS;
    RegCloseKey(key);
    return written;
}

bool platform_registry_delete_value(const char16_t* subkey, const char16_t* name) {
    HKEY key;
    LSTATUS opened = RegOpenKeyExW(HKEY_CURRENT_USER, as_wchar(subkey), 0, KEY_SET_VALUE, &key);
    // The goal is that the value is gone, so a missing key, like a missing value below, is a
    // success and the call can be repeated.
    if (opened == ERROR_FILE_NOT_FOUND) return true;
    if (opened != ERROR_SUCCESS) return false;
    LSTATUS deleted = RegDeleteValueW(key, as_wchar(name));
    RegCloseKey(key);
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

// Paths -------------------------------------------------------------------------

bool platform_paths_equal(const char16_t* a, const char16_t* b) {
    // Compares code units without regard to case and independent of the locale. Nothing is
    // normalized: a relative and an absolute path to one file differ, as do the two kinds of
    // slash.
    return CompareStringOrdinal(as_wchar(a), -1, as_wchar(b), -1, TRUE) == CSTR_EQUAL;
}

// NOTE: one unit at a time, as the ordinal comparison upper-cases: a unit
// of a surrogate pair maps to itself, so pairs are never joined.
void platform_fold_path_case(char16_t* path) {
    for (char16_t* unit = path; *unit != 0; unit++) {
        wchar_t upper = 0;
        // One unit in and at most one out keeps the length, so the path can be folded in place.
        // When the mapping fails the unit stays as it is.
        if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, as_wchar(unit), 1, &upper, 1, nullptr, nullptr, 0) ==
            1)
            *unit = static_cast<char16_t>(upper);
    }
}

// Files -------------------------------------------------------------------------

struct PlatformFile {
    // Owned by this structure; platform_file_close closes it and frees the structure.
    HANDLE handle;
    bool append;  // every write goes to the end
};

// Success never resets this, so it is meaningful only right after a call that failed.
static FileError g_last_file_error = FILE_ERROR_NONE;

FileError platform_last_file_error() { return g_last_file_error; }

// Returns false so that a caller can record the error and fail in one expression, as in `call != 0
// || failed_with_last_error()`.
static bool failed_with(FileError error) {
    g_last_file_error = error;
    return false;
}

static FileError file_error_of(DWORD error) {
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return FILE_ERROR_IN_USE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FILE_ERROR_DISK_FULL;
    // A missing file or folder shares the answer of a refused one; platform_file_absent is the
    // call that tells them apart.
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_READ_ONLY:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_DIRECTORY: return FILE_ERROR_DENIED;
    default: return FILE_ERROR_OTHER;
    }
}

// Must run before any other system call, which could overwrite the thread's last error.
static bool failed_with_last_error() { return failed_with(file_error_of(GetLastError())); }

// Takes an injected fault of `fault`: true, with the error recorded, when
// the call must fail.
static bool injected(FileFault fault) {
    FileError error = take_file_fault(fault);
    return error != FILE_ERROR_NONE && !failed_with(error);
}

PlatformFile* platform_file_open(const char16_t* path, FileOpenMode mode) {
    DWORD access;
    DWORD disposition;
    // A reader lets others write and delete meanwhile, so a spreadsheet that
    // holds a data file open never makes it read as absent.
    DWORD share = FILE_SHARE_READ;
    switch (mode) {
    case FILE_OPEN_READ:
        access = GENERIC_READ, disposition = OPEN_EXISTING;
        share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        break;
    // CREATE_ALWAYS empties an existing file at the moment of opening, before anything is written.
    case FILE_OPEN_WRITE: access = GENERIC_WRITE, disposition = CREATE_ALWAYS; break;
    // Write access, not only append access, so that a failed append can
    // be cut back; each write still goes to the end.
    case FILE_OPEN_APPEND: access = GENERIC_READ | GENERIC_WRITE, disposition = OPEN_ALWAYS; break;
    default: return nullptr;
    }
    // Faults are taken before CreateFileW, so an injected failure leaves the existing file with
    // its contents. The mode is tested first so that opening in another mode does not use up the
    // fault.
    if (mode == FILE_OPEN_WRITE && injected(FAULT_OPEN_WRITE)) return nullptr;
    if (mode == FILE_OPEN_APPEND && injected(FAULT_OPEN_APPEND)) return nullptr;
    // Writers share only reading, so a second writer gets a sharing violation, recorded as
    // FILE_ERROR_IN_USE.
    HANDLE handle = CreateFileW(as_wchar(path), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failed_with_last_error();
        return nullptr;
    }
    PlatformFile* file = static_cast<PlatformFile*>(malloc(sizeof(PlatformFile)));
    if (file == nullptr) {
        // No PlatformFile exists to own the handle yet, so it is closed here or it would leak.
        CloseHandle(handle);
        failed_with(FILE_ERROR_OTHER);
        return nullptr;
    }
    file->handle = handle;
    file->append = mode == FILE_OPEN_APPEND;
    return file;
}

int64_t platform_file_size(PlatformFile* file) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file->handle, &size)) {
        failed_with_last_error();
        return -1;
    }
    return size.QuadPart;
}

bool platform_file_stamp(PlatformFile* file, FileStamp* out) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file->handle, &info)) return failed_with_last_error();
    // Joins two 32-bit halves: high 1 and low 0 give 4294967296. The cast comes first because
    // shifting a 32-bit value by 32 is undefined. Volume serial and file index identify the file
    // itself, whatever its path, next to its size and last write time.
    auto wide = [](DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; };
    *out =
        FileStamp{static_cast<int64_t>(wide(info.nFileSizeHigh, info.nFileSizeLow)),
                  static_cast<int64_t>(wide(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)),
                  info.dwVolumeSerialNumber, wide(info.nFileIndexHigh, info.nFileIndexLow)};
    return true;
}

// Returns the number of bytes read, which is below `count` only when the file ends first, and -1
// on failure.
int64_t platform_file_read_at(PlatformFile* file, int64_t offset, void* out, int64_t count) {
    if (offset < 0 || count < 0 || take_file_fault(FAULT_READ)) return -1;
    char* bytes = static_cast<char*>(out);
    int64_t done = 0;
    while (done < count) {
        int64_t left = count - done;
        // ReadFile takes a 32-bit count, so large reads go in pieces of at most 1 GiB; 2.5 GiB
        // takes three rounds.
        DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        OVERLAPPED at = {};
        uint64_t position = static_cast<uint64_t>(offset + done);
        // The position is split into halves: 5 GiB, 0x140000000, becomes Offset 0x40000000 and
        // OffsetHigh 1. The handle is synchronous, so ReadFile still waits and also moves the file
        // pointer.
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD got = 0;
        if (!ReadFile(file->handle, bytes + done, chunk, &got, &at)) {
            // With an explicit position, reading at or past the end is reported as this error,
            // which here only ends the loop.
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            failed_with_last_error();
            return -1;
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

static bool write_all(PlatformFile* file, const char* bytes, size_t count) {
    // Reads and truncation on the same handle move the file pointer, so an append must seek to the
    // end each time.
    if (file->append) {
        LARGE_INTEGER zero = {};
        if (!SetFilePointerEx(file->handle, zero, nullptr, FILE_END)) return failed_with_last_error();
    }
    size_t done = 0;
    while (done < count) {
        size_t left = count - done;
        DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD put = 0;
        if (!WriteFile(file->handle, bytes + done, chunk, &put, nullptr)) return failed_with_last_error();
        // A write that succeeds with zero bytes would repeat forever, so it is taken as a full
        // disk.
        if (put == 0) return failed_with(FILE_ERROR_DISK_FULL);
        done += put;
    }
    return true;
}

bool platform_file_write(PlatformFile* file, const void* data, size_t count) {
    if (injected(FAULT_WRITE)) return false;
    const char* bytes = static_cast<const char*>(data);
    FileError partial = take_file_fault(FAULT_PARTIAL_WRITE);
    // Half the data really reaches the file: of 11 bytes, 5 are written. The injected error is
    // recorded last and so replaces whatever write_all recorded.
    if (partial != FILE_ERROR_NONE) {
        // What a full disk does: the first bytes land, the rest do not.
        (void)write_all(file, bytes, count / 2);
        return failed_with(partial);
    }
    return write_all(file, bytes, count);
}

bool platform_file_truncate(PlatformFile* file, int64_t length) {
    if (injected(FAULT_TRUNCATE)) return false;
    LARGE_INTEGER at;
    at.QuadPart = length;
    if (length < 0 || !SetFilePointerEx(file->handle, at, nullptr, FILE_BEGIN)) return failed_with_last_error();
    // SetEndOfFile cuts or extends the file at the file pointer, which is why the seek comes
    // first. The pointer stays at the new end.
    return SetEndOfFile(file->handle) != 0 || failed_with_last_error();
}

bool platform_file_flush(PlatformFile* file) {
    if (injected(FAULT_FLUSH)) return false;
    return FlushFileBuffers(file->handle) != 0 || failed_with_last_error();
}

bool platform_file_close(PlatformFile* file) {
    // The fault changes only the result: the handle is still closed and the memory freed, so
    // `file` is invalid after this call even when it returns false.
    bool fault = injected(FAULT_CLOSE);
    bool closed = CloseHandle(file->handle) != 0 || failed_with_last_error();
    free(file);
    return closed && !fault;
}

bool platform_file_move_replace(const char16_t* from, const char16_t* to) {
    if (injected(FAULT_MOVE)) return false;
    // Write-through makes the call return only once the move is on disk. Copying is not allowed by
    // the flags, so a move to another volume fails.
    return MoveFileExW(as_wchar(from), as_wchar(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0 ||
           failed_with_last_error();
}

bool platform_file_move_new(const char16_t* from, const char16_t* to) {
    if (injected(FAULT_MOVE)) return false;
    // Without the replace flag an existing target makes the move fail and stays untouched.
    return MoveFileExW(as_wchar(from), as_wchar(to), MOVEFILE_WRITE_THROUGH) != 0 || failed_with_last_error();
}

bool platform_file_delete(const char16_t* path) {
    if (injected(FAULT_DELETE)) return false;
    // Deleting a file that does not exist is a failure, recorded as FILE_ERROR_DENIED.
    return DeleteFileW(as_wchar(path)) != 0 || failed_with_last_error();
}

bool platform_file_absent(const char16_t* path) {
    if (GetFileAttributesW(as_wchar(path)) != INVALID_FILE_ATTRIBUTES) return false;
    DWORD error = GetLastError();
    // True only when the system says that nothing is there. Any other error, such as denied
    // access, gives false, since the file may exist.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool platform_path_is_folder(const char16_t* path) {
    DWORD attributes = GetFileAttributesW(as_wchar(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void platform_sleep_ms(int32_t ms) {
    // The check keeps negative values from the unsigned cast: -1 would become INFINITE and never
    // return.
    if (ms > 0) Sleep(static_cast<DWORD>(ms));
}
