// The few operating-system services the portable core needs: clocks, key
// state, a few current-user registry values, path comparison and files.
// platform_win32.cpp implements them on Windows, platform_native.cpp on
// Linux for the native test build. Paths are NUL-terminated UTF-16. The app
// calls them from its one UI thread; the setup program also from the thread
// of its action, and the Windows registry calls are safe from any thread.
#pragma once
#include <cstddef>
#include <cstdint>

// Clocks --------------------------------------------------------------------

struct LocalTimeFields {
    int32_t year, month, day, hour, minute, second;
};

// Monotonic milliseconds since system start (GetTickCount64).
uint64_t platform_tick_ms();
// The local wall-clock time of the machine, milliseconds dropped.
LocalTimeFields platform_local_time();
// The 32-bit tick count of the last keyboard or mouse input of the session;
// false when it cannot be read.
[[nodiscard]] bool platform_last_input_tick(uint32_t* out_tick);

// Keys ----------------------------------------------------------------------

// Whether Ctrl, Alt and Shift are down, as the thread's key state reports
// them for the message being handled.
struct ModifierKeys {
    bool ctrl, alt, shift;
};
ModifierKeys platform_modifier_keys();

// Registry, current user only -----------------------------------------------

// True when `subkey` under HKEY_CURRENT_USER has a REG_SZ value `name`.
bool platform_registry_has_string(const char16_t* subkey, const char16_t* name);
// Reads the REG_BINARY value `name` into `out`; returns its byte count, or -1
// when it is absent, of another type or longer than `capacity`.
int32_t platform_registry_read_binary(const char16_t* subkey, const char16_t* name, uint8_t* out, int32_t capacity);
// Reads the REG_SZ value `name` into `out` (`capacity` units, terminator
// included); returns its length in units, or -1 (with `out` empty) when it
// is absent, of another type or does not fit.
int32_t platform_registry_read_string(const char16_t* subkey, const char16_t* name, char16_t* out, int32_t capacity);
// Writes `text` as the REG_SZ value `name`, stored with its terminator,
// creating the key when needed. True on success.
bool platform_registry_write_string(const char16_t* subkey, const char16_t* name, const char16_t* text);
// Deletes the value `name`; true when it is gone afterwards, also when it
// was never there.
bool platform_registry_delete_value(const char16_t* subkey, const char16_t* name);

// Paths ---------------------------------------------------------------------

// Whether two paths are the same text as the file system compares names:
// equal without regard to case.
bool platform_paths_equal(const char16_t* a, const char16_t* b);

// Rewrites `path` in place in the one letter case that
// platform_paths_equal compares in: two paths it calls equal read the same
// afterwards, unit for unit.
void platform_fold_path_case(char16_t* path);

// Files -----------------------------------------------------------------------

struct PlatformFile;  // an open file; the opener owns it until it is closed

// Why a file call failed, in the few kinds the user is told about.
enum FileError {
    FILE_ERROR_NONE = 0,
    FILE_ERROR_IN_USE = 1,     // another program holds the file (a sharing or lock violation)
    FILE_ERROR_DISK_FULL = 2,  // no space left on the disk
    FILE_ERROR_DENIED = 3,     // read-only, no access, or a folder where a file should be
    FILE_ERROR_OTHER = 4,
};
// The kind of the latest file call that failed; FILE_ERROR_NONE before any.
// Calls that succeed leave it as it is.
FileError platform_last_file_error();

enum FileOpenMode {
    FILE_OPEN_READ = 0,    // existing file, read only; others may read, write and delete it meanwhile
    FILE_OPEN_WRITE = 1,   // created or truncated, write only
    FILE_OPEN_APPEND = 2,  // created when missing; writes go to the end; may be read
};

// Returns none (nullptr) when the file cannot be opened in that mode.
PlatformFile* platform_file_open(const char16_t* path, FileOpenMode mode);
// Current length in bytes, or -1 when it cannot be taken.
int64_t platform_file_size(PlatformFile* file);
// What tells one version of a file from another without reading it: its
// length, its last write time and the file system's identity of the file,
// which a replacement moved over it does not share.
struct FileStamp {
    int64_t size;
    int64_t write_time;  // in the system's own unit and epoch
    uint64_t volume;
    uint64_t file_id;
};
// Fills `out` for the open `file`; false when the system cannot say.
[[nodiscard]] bool platform_file_stamp(PlatformFile* file, FileStamp* out);
// Reads up to `count` bytes at `offset`; returns the bytes read (0 at the
// end), or -1 on failure.
int64_t platform_file_read_at(PlatformFile* file, int64_t offset, void* out, int64_t count);
// Writes all `count` bytes (at the end in append mode); false on any failure.
[[nodiscard]] bool platform_file_write(PlatformFile* file, const void* data, size_t count);
// Cuts the file (opened with FILE_OPEN_APPEND) to `length` bytes.
[[nodiscard]] bool platform_file_truncate(PlatformFile* file, int64_t length);
// Forces the written data to the disk (FlushFileBuffers, fsync).
[[nodiscard]] bool platform_file_flush(PlatformFile* file);
// Closes and frees the file; false when the close reported an error.
bool platform_file_close(PlatformFile* file);
// Moves `from` onto `to`, replacing an existing file, and returns only once
// the move is on the disk (MoveFileExW with replace and write-through).
[[nodiscard]] bool platform_file_move_replace(const char16_t* from, const char16_t* to);
// Moves the file or folder `from` to `to`, where nothing may be, and returns
// only once the move is on the disk; false, changing nothing, when something
// is at `to` already or the move fails.
[[nodiscard]] bool platform_file_move_new(const char16_t* from, const char16_t* to);
// Deletes a file (DeleteFileW); false when it could not be deleted.
bool platform_file_delete(const char16_t* path);
// True when nothing (no file, no folder) is at `path`.
bool platform_file_absent(const char16_t* path);
// True when a folder is at `path`.
bool platform_path_is_folder(const char16_t* path);
// Blocks the calling thread for `ms` milliseconds.
void platform_sleep_ms(int32_t ms);
