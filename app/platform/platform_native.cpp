// The platform layer on Linux, for the native build and its tests. Files are
// real POSIX files; clocks run for real until a test sets them; key state,
// last input and the registry are plain state that tests set.
// Paths arrive as UTF-16 with Windows separators: they are converted to UTF-8
// and every backslash becomes '/', so "<dir>\<name>" names a file in <dir>
// as it does on Windows.
#include "platform/platform_native.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_faults.h"
#include "platform/platform.h"
#include "text/utf_convert.h"
#include "text/wide_text.h"

// Clocks and keys -------------------------------------------------------------

static bool g_tick_is_set;
// Read only while g_tick_is_set is true; the local time below has a flag of its own, so either
// clock can be set while the other runs.
static uint64_t g_tick_ms;
static bool g_local_time_is_set;
static LocalTimeFields g_local_time;
// Until a test says otherwise, the last input reads as available, at tick 0.
static bool g_last_input_available = true;
static uint32_t g_last_input_tick;
static ModifierKeys g_modifier_keys;

// From the first call on the clock stands still, moving only when this is called again; nothing
// here switches back to the real one.
void native_set_tick_ms(uint64_t tick_ms) {
    g_tick_is_set = true;
    g_tick_ms = tick_ms;
}

void native_set_local_time(LocalTimeFields fields) {
    g_local_time_is_set = true;
    g_local_time = fields;
}

void native_set_last_input_tick(uint32_t tick, bool available) {
    g_last_input_tick = tick;
    g_last_input_available = available;
}

void native_set_modifier_keys(ModifierKeys keys) { g_modifier_keys = keys; }

// Whole milliseconds, rounded down: 12 s and 345678901 ns give 12000 + 345 = 12345.
uint64_t platform_tick_ms() {
    if (g_tick_is_set) return g_tick_ms;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

LocalTimeFields platform_local_time() {
    if (g_local_time_is_set) return g_local_time;
    time_t now = time(nullptr);
    struct tm local;
    // A time that cannot be converted becomes the start of 1970, so callers always get valid
    // fields.
    if (localtime_r(&now, &local) == nullptr) return LocalTimeFields{1970, 1, 1, 0, 0, 0};
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become year 2024, month 1.
    return LocalTimeFields{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                           local.tm_hour,        local.tm_min,     local.tm_sec};
}

bool platform_last_input_tick(uint32_t* out_tick) {
    // `*out_tick` is left untouched on this path.
    if (!g_last_input_available) return false;
    *out_tick = g_last_input_tick;
    return true;
}

ModifierKeys platform_modifier_keys() { return g_modifier_keys; }

// Fake registry -----------------------------------------------------------------

enum FakeValueType {
    // The numbers equal those of Windows' REG_SZ, REG_BINARY and REG_DWORD.
    FAKE_REG_SZ = 1,
    FAKE_REG_BINARY = 3,
    FAKE_REG_DWORD = 4
};

// The table holds 32 values over all keys together. The data capacity is in bytes, so a string has
// at most 512 UTF-16 units, its terminator included.
constexpr int32_t FAKE_REGISTRY_CAPACITY = 32;
constexpr int32_t FAKE_KEY_CAPACITY = 260;
constexpr int32_t FAKE_NAME_CAPACITY = 128;
constexpr int32_t FAKE_DATA_CAPACITY = 1024;

// One registry value in fixed buffers, so nothing is allocated. The other fields mean something
// only while `used` is true; a freed slot keeps its old contents until it is taken again.
struct FakeValue {
    bool used;
    int32_t type;
    char16_t subkey[FAKE_KEY_CAPACITY];
    char16_t name[FAKE_NAME_CAPACITY];
    uint8_t data[FAKE_DATA_CAPACITY];
    // In bytes, for strings too, where it includes the terminator.
    int32_t size;
};

static FakeValue g_registry[FAKE_REGISTRY_CAPACITY];

// Key and value names compare without regard to ASCII case, as the registry
// compares them.
static FakeValue* find_fake_value(const char16_t* subkey, const char16_t* name) {
    // At most one used slot can match, because set_fake_value looks for an existing one before it
    // takes a free one.
    for (FakeValue& value : g_registry) {
        if (value.used && names_equal_ascii_ci(value.subkey, subkey) && names_equal_ascii_ci(value.name, name))
            return &value;
    }
    return nullptr;
}

// Stores a value, replacing one of the same key and name; a value that does
// not fit the fake's fixed buffers is dropped, as a test would notice.
static void set_fake_value(const char16_t* subkey, const char16_t* name, int32_t type, const void* data, int32_t size) {
    // Checked before any slot is touched, so data that is too large leaves an earlier value of
    // that name as it was.
    if (size < 0 || size > FAKE_DATA_CAPACITY) return;
    FakeValue* value = find_fake_value(subkey, name);
    // Runs only when no value of that name exists, and takes the first free slot. With all 32 in
    // use, `value` stays none and the new value is dropped.
    for (int32_t i = 0; value == nullptr && i < FAKE_REGISTRY_CAPACITY; i++) {
        if (!g_registry[i].used) value = &g_registry[i];
    }
    if (value == nullptr) return;
    // A name that does not fit frees the slot again, so a half-filled one is never found.
    if (!text_copy(value->subkey, FAKE_KEY_CAPACITY, subkey) || !text_copy(value->name, FAKE_NAME_CAPACITY, name)) {
        value->used = false;
        return;
    }
    value->used = true;
    value->type = type;
    if (size > 0) memcpy(value->data, data, static_cast<size_t>(size));
    value->size = size;
}

// All zero means `used` is false in every slot, which empties the registry.
void native_registry_clear() { memset(g_registry, 0, sizeof g_registry); }

void native_registry_set_string(const char16_t* subkey, const char16_t* name, const char16_t* value) {
    // Counts the terminator, as the real registry stores it: "ab" takes (2 + 1) * 2 = 6 bytes.
    int32_t bytes = (text_length(value) + 1) * static_cast<int32_t>(sizeof(char16_t));
    set_fake_value(subkey, name, FAKE_REG_SZ, value, bytes);
}

void native_registry_set_binary(const char16_t* subkey, const char16_t* name, const uint8_t* bytes, int32_t count) {
    set_fake_value(subkey, name, FAKE_REG_BINARY, bytes, count);
}

// The platform calls have no reader for this type. It lets a test place a value under a name where
// a string or binary is expected, which those readers then reject.
void native_registry_set_dword(const char16_t* subkey, const char16_t* name, uint32_t value) {
    set_fake_value(subkey, name, FAKE_REG_DWORD, &value, static_cast<int32_t>(sizeof value));
}

bool platform_registry_has_string(const char16_t* subkey, const char16_t* name) {
    const FakeValue* value = find_fake_value(subkey, name);
    return value != nullptr && value->type == FAKE_REG_SZ;
}

int32_t platform_registry_read_binary(const char16_t* subkey, const char16_t* name, uint8_t* out, int32_t capacity) {
    const FakeValue* value = find_fake_value(subkey, name);
    // A value larger than `capacity` is refused whole; `out` is not written in part.
    if (value == nullptr || value->type != FAKE_REG_BINARY || value->size > capacity) return -1;
    if (value->size > 0) memcpy(out, value->data, static_cast<size_t>(value->size));
    return value->size;
}

int32_t platform_registry_read_string(const char16_t* subkey, const char16_t* name, char16_t* out, int32_t capacity) {
    // Without room for even a terminator, `out` must not be touched.
    if (capacity <= 0) return -1;
    // Leaves `out` empty for the failures that follow.
    out[0] = 0;
    const FakeValue* value = find_fake_value(subkey, name);
    if (value == nullptr || value->type != FAKE_REG_SZ) return -1;
    // Stored as written: the units and their terminator.
    int32_t units = value->size / static_cast<int32_t>(sizeof(char16_t));
    // Room for the largest value, 512 units, and one more for the terminator added below.
    char16_t text[FAKE_DATA_CAPACITY / sizeof(char16_t) + 1];
    memcpy(text, value->data, static_cast<size_t>(units) * sizeof(char16_t));
    // Ends the text whatever the stored bytes are. "ab" is stored as 3 units, so this sets
    // text[3], and the length returned is still 2.
    text[units] = 0;
    if (!text_copy(out, capacity, text)) {
        out[0] = 0;
        return -1;
    }
    return text_length(out);
}

bool platform_registry_write_string(const char16_t* subkey, const char16_t* name, const char16_t* text) {
    native_registry_set_string(subkey, name, text);
    const FakeValue* value = find_fake_value(subkey, name);
    return value != nullptr && value->type == FAKE_REG_SZ;
}

// Freeing the slot is enough, since lookups skip unused ones. A value that was never there also
// counts as deleted.
bool platform_registry_delete_value(const char16_t* subkey, const char16_t* name) {
    FakeValue* value = find_fake_value(subkey, name);
    if (value != nullptr) value->used = false;
    return true;
}

// Paths -------------------------------------------------------------------------

// ASCII letters only: the tests' paths need no more.
bool platform_paths_equal(const char16_t* a, const char16_t* b) { return names_equal_ascii_ci(a, b); }

// Changes a to z and nothing else, in step with the ASCII-only comparison above. The length stays
// the same, so the rewrite fits in place.
void platform_fold_path_case(char16_t* path) {
    for (char16_t* unit = path; *unit != 0; unit++) {
        if (*unit >= u'a' && *unit <= u'z') *unit = static_cast<char16_t>(*unit - u'a' + u'A');
    }
}

// Files -------------------------------------------------------------------------

struct PlatformFile {
    int fd;
};

// In bytes of UTF-8, not UTF-16 units; a character outside ASCII takes two to four of them.
constexpr int32_t NATIVE_PATH_CAPACITY = 4096;

// One variable for the whole process, not one per thread. Successful calls do not reset it, so it
// means something only right after a call that failed.
static FileError g_last_file_error = FILE_ERROR_NONE;

FileError platform_last_file_error() { return g_last_file_error; }

// Records why a call failed and returns false, for the failing paths.
static bool failed_with(FileError error) {
    // The constant false lets callers write `return failed_with(...)` or `call == 0 ||
    // failed_with_errno()` and both record and report in one expression.
    g_last_file_error = error;
    return false;
}

// Sorts errno into the kinds the user is told about. A missing file or folder (ENOENT, ENOTDIR)
// counts as denied; a code not listed here becomes FILE_ERROR_OTHER.
static FileError file_error_of(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return FILE_ERROR_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTDIR:
    case ENOENT: return FILE_ERROR_DENIED;
    case EBUSY:
    case ETXTBSY: return FILE_ERROR_IN_USE;
    default: return FILE_ERROR_OTHER;
    }
}

// Must run straight after the failed call, before another system call can overwrite errno.
static bool failed_with_errno() { return failed_with(file_error_of(errno)); }

// Takes an injected fault of `fault`: true, with the error recorded, when
// the call must fail.
static bool injected(FileFault fault) {
    FileError error = take_file_fault(fault);
    // failed_with returns false, so its negation makes the result true once the error is recorded.
    // With no fault waiting, the left side is false and nothing is recorded.
    return error != FILE_ERROR_NONE && !failed_with(error);
}

// The UTF-8 path for the system calls; false when the path holds an unpaired
// surrogate or is too long.
static bool native_path_from(char* out, const char16_t* path) {
    if (utf8_from_utf16(out, NATIVE_PATH_CAPACITY, path) < 0) return failed_with(FILE_ERROR_OTHER);
    // Going byte by byte cannot damage a character: in UTF-8 a byte with the value of a backslash
    // is never part of a longer sequence.
    for (char* c = out; *c != 0; c++) {
        if (*c == '\\') *c = '/';
    }
    return true;
}

// Injected faults are taken before the path is used, so a refused open neither creates nor
// truncates a file. Later failures go through one exit that closes the descriptor.
PlatformFile* platform_file_open(const char16_t* path, FileOpenMode mode) {
    int flags;
    switch (mode) {
    case FILE_OPEN_READ: flags = O_RDONLY; break;
    case FILE_OPEN_WRITE: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    // O_RDWR rather than O_WRONLY, because a file opened for appending may also be read. O_APPEND
    // puts each write at the current end.
    case FILE_OPEN_APPEND: flags = O_RDWR | O_CREAT | O_APPEND; break;
    default: return nullptr;
    }
    if (mode == FILE_OPEN_WRITE && injected(FAULT_OPEN_WRITE)) return nullptr;
    if (mode == FILE_OPEN_APPEND && injected(FAULT_OPEN_APPEND)) return nullptr;
    char native_path[NATIVE_PATH_CAPACITY];
    if (!native_path_from(native_path, path)) return nullptr;

    // O_CLOEXEC keeps the descriptor out of programs started later. The mode 0666 applies only to
    // a newly created file and is reduced by the umask.
    int fd = open(native_path, flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        failed_with_errno();
        return nullptr;
    }
    // Windows opens no folder as a file; neither does this layer.
    struct stat info;
    // Stays none unless the descriptor is a regular file and the allocation succeeds; the check
    // below depends on that. The test is needed because Linux does open a folder with O_RDONLY.
    PlatformFile* file = nullptr;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        failed_with(FILE_ERROR_DENIED);
    else if ((file = static_cast<PlatformFile*>(malloc(sizeof(PlatformFile)))) == nullptr)
        failed_with(FILE_ERROR_OTHER);
    if (file == nullptr) {
        close(fd);
        return nullptr;
    }
    file->fd = fd;
    return file;
}

int64_t platform_file_size(PlatformFile* file) {
    struct stat info;
    if (fstat(file->fd, &info) != 0) {
        failed_with_errno();
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

// The write time is in nanoseconds since 1970: 2 s and 5 ns give 2000000005. Device and inode
// number form the identity, so a new file renamed over the old one differs even with equal size
// and time.
bool platform_file_stamp(PlatformFile* file, FileStamp* out) {
    struct stat info;
    if (fstat(file->fd, &info) != 0) return failed_with_errno();
    *out = FileStamp{static_cast<int64_t>(info.st_size),
                     static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                     static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    return true;
}

// pread takes the offset with each call and leaves the file position alone, so reads need no seek
// and can come in any order.
int64_t platform_file_read_at(PlatformFile* file, int64_t offset, void* out, int64_t count) {
    if (offset < 0 || count < 0 || take_file_fault(FAULT_READ)) return -1;
    char* bytes = static_cast<char*>(out);
    int64_t done = 0;
    while (done < count) {
        ssize_t got =
            pread(file->fd, bytes + done, static_cast<size_t>(count - done), static_cast<off_t>(offset + done));
        // A signal interrupted the call before any data arrived; the same range is asked for
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failed_with_errno();
            return -1;
        }
        // End of the file: the bytes read so far are returned, which may be fewer than `count`, or
        // 0.
        if (got == 0) break;
        done += got;
    }
    return done;
}

// write may accept only part of the data, so the loop goes on from `done` until all is written. On
// failure the bytes already accepted stay in the file.
static bool write_all(int fd, const char* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t put = write(fd, bytes + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return failed_with_errno();
        // Without this exit a write that accepts nothing would repeat forever.
        if (put == 0) return failed_with(FILE_ERROR_DISK_FULL);
        done += static_cast<size_t>(put);
    }
    return true;
}

bool platform_file_write(PlatformFile* file, const void* data, size_t count) {
    if (injected(FAULT_WRITE)) return false;
    const char* bytes = static_cast<const char*>(data);
    // Unlike FAULT_WRITE, which writes nothing, this one leaves half behind: 10 bytes put 5 in the
    // file, 1 byte puts none. Its error is recorded last, so it replaces one from the half write
    // itself.
    FileError partial = take_file_fault(FAULT_PARTIAL_WRITE);
    if (partial != FILE_ERROR_NONE) {
        // What a full disk does: the first bytes land, the rest do not.
        (void)write_all(file->fd, bytes, count / 2);
        return failed_with(partial);
    }
    return write_all(file->fd, bytes, count);
}

bool platform_file_truncate(PlatformFile* file, int64_t length) {
    if (injected(FAULT_TRUNCATE)) return false;
    if (length < 0) return failed_with(FILE_ERROR_OTHER);
    // The right side runs only after a failure, where it records the reason and yields false.
    return ftruncate(file->fd, static_cast<off_t>(length)) == 0 || failed_with_errno();
}

bool platform_file_flush(PlatformFile* file) {
    if (injected(FAULT_FLUSH)) return false;
    return fsync(file->fd) == 0 || failed_with_errno();
}

// The descriptor is closed and `file` freed on every path, even with a fault injected, so the
// caller must not use or close it again after false.
bool platform_file_close(PlatformFile* file) {
    bool fault = injected(FAULT_CLOSE);
    bool closed = close(file->fd) == 0 || failed_with_errno();
    free(file);
    return closed && !fault;
}

// Makes a rename durable: the folder entry itself must reach the disk.
static bool sync_parent_folder(const char* native_path) {
    char folder[NATIVE_PATH_CAPACITY];
    // Finds the folder to sync: "/tmp/a" gives "/tmp", "/a" gives "/", and a bare "a" gives ".".
    const char* slash = strrchr(native_path, '/');
    if (slash == nullptr) {
        folder[0] = '.', folder[1] = 0;
    } else if (slash == native_path) {
        folder[0] = '/', folder[1] = 0;
    } else {
        size_t length = static_cast<size_t>(slash - native_path);
        // Fits with its terminator, because the folder is shorter than the path, which itself came
        // from a buffer of the same capacity.
        memcpy(folder, native_path, length);
        folder[length] = 0;
    }
    // A folder can only be opened for reading, which is enough for fsync.
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failed_with_errno();
    bool synced = fsync(fd) == 0 || failed_with_errno();
    close(fd);
    return synced;
}

bool platform_file_move_replace(const char16_t* from, const char16_t* to) {
    if (injected(FAULT_MOVE)) return false;
    char native_from[NATIVE_PATH_CAPACITY];
    char native_to[NATIVE_PATH_CAPACITY];
    if (!native_path_from(native_from, from) || !native_path_from(native_to, to)) return false;
    // rename replaces an existing file in one step: other programs see either the old file or the
    // new one at `to`.
    if (rename(native_from, native_to) != 0) return failed_with_errno();
    // The rename has already happened here, so false now means that the folder could not be
    // synced.
    return sync_parent_folder(native_to);
}

bool platform_file_move_new(const char16_t* from, const char16_t* to) {
    if (injected(FAULT_MOVE)) return false;
    char native_from[NATIVE_PATH_CAPACITY];
    char native_to[NATIVE_PATH_CAPACITY];
    if (!native_path_from(native_from, from) || !native_path_from(native_to, to)) return false;
    // RENAME_NOREPLACE makes the check and the move one step, so nothing can appear at `to` in
    // between. A name already taken fails with EEXIST, recorded as FILE_ERROR_OTHER.
    if (renameat2(AT_FDCWD, native_from, AT_FDCWD, native_to, RENAME_NOREPLACE) != 0) return failed_with_errno();
    return sync_parent_folder(native_to);
}

// A missing file is a failure too: ENOENT is recorded as FILE_ERROR_DENIED.
bool platform_file_delete(const char16_t* path) {
    if (injected(FAULT_DELETE)) return false;
    char native_path[NATIVE_PATH_CAPACITY];
    if (!native_path_from(native_path, path)) return false;
    return unlink(native_path) == 0 || failed_with_errno();
}

bool platform_file_absent(const char16_t* path) {
    char native_path[NATIVE_PATH_CAPACITY];
    if (!native_path_from(native_path, path)) return false;
    struct stat info;
    // lstat does not follow links, so a symbolic link counts as present even when its target is
    // missing. Errors other than ENOENT, such as a folder that may not be searched, do not prove
    // absence and give false.
    return lstat(native_path, &info) != 0 && errno == ENOENT;
}

bool platform_path_is_folder(const char16_t* path) {
    char native_path[NATIVE_PATH_CAPACITY];
    if (!native_path_from(native_path, path)) return false;
    struct stat info;
    // stat follows links, so a symbolic link to a folder counts as one.
    return stat(native_path, &info) == 0 && S_ISDIR(info.st_mode);
}

void platform_sleep_ms(int32_t ms) {
    if (ms <= 0) return;
    // Split into seconds and nanoseconds, as the latter must stay below one billion: 1500 ms
    // become 1 s and 500000000 ns.
    struct timespec delay {
        ms / 1000, static_cast<long>(ms % 1000) * 1000000L
    };
    // When a signal interrupts the sleep, nanosleep writes the time left back into `delay`, so the
    // next round sleeps only the rest.
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}
