// The platform layer on Windows: thin wrappers over kernel32, user32 and
// advapi32. Paths are char16_t, which has the size and encoding of wchar_t
// here, so they go to the W functions as they are.
#include "platform/win32_api.h"

#include <stdlib.h>

#include "platform/file_faults.h"
#include "platform/platform.h"
#include "platform/win32_text.h"



// Clocks and keys -------------------------------------------------------------

uint64_t platform_tick_ms() { return GetTickCount64(); }

LocalTimeFields platform_local_time() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LocalTimeFields{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

bool platform_last_input_tick(uint32_t* out_tick) {
    LASTINPUTINFO info;
    info.cbSize = sizeof info;
    info.dwTime = 0;
    if (!GetLastInputInfo(&info)) return false;
    *out_tick = info.dwTime;
    return true;
}

ModifierKeys platform_modifier_keys() {
    ModifierKeys keys;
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
    LSTATUS status = RegQueryValueExW(key, as_wchar(name), nullptr, type, data, size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS || (data == nullptr && status == ERROR_MORE_DATA);
}

bool platform_registry_has_string(const char16_t* subkey, const char16_t* name) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    return query_value(subkey, name, &type, nullptr, &size) && type == REG_SZ;
}

int32_t platform_registry_read_binary(const char16_t* subkey, const char16_t* name, uint8_t* out,
                                      int32_t capacity) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (capacity < 0 || !query_value(subkey, name, &type, nullptr, &size)) return -1;
    if (type != REG_BINARY || size > static_cast<DWORD>(capacity)) return -1;
    // The value may change between the two reads: check the type again.
    size = static_cast<DWORD>(capacity);
    if (!query_value(subkey, name, &type, out, &size) || type != REG_BINARY) return -1;
    return static_cast<int32_t>(size);
}

// Files -------------------------------------------------------------------------

struct PlatformFile {
    HANDLE handle;
};

PlatformFile* platform_file_open(const char16_t* path, FileOpenMode mode) {
    DWORD access;
    DWORD disposition;
    switch (mode) {
        case FILE_OPEN_READ: access = GENERIC_READ, disposition = OPEN_EXISTING; break;
        case FILE_OPEN_WRITE: access = GENERIC_WRITE, disposition = CREATE_ALWAYS; break;
        // Without FILE_WRITE_DATA every write goes to the end of the file.
        case FILE_OPEN_APPEND: access = GENERIC_READ | FILE_APPEND_DATA, disposition = OPEN_ALWAYS; break;
        default: return nullptr;
    }
    if (mode == FILE_OPEN_WRITE && take_file_fault(FAULT_OPEN_WRITE)) return nullptr;
    HANDLE handle = CreateFileW(as_wchar(path), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    PlatformFile* file = static_cast<PlatformFile*>(malloc(sizeof(PlatformFile)));
    if (file == nullptr) {
        CloseHandle(handle);
        return nullptr;
    }
    file->handle = handle;
    return file;
}

int64_t platform_file_size(PlatformFile* file) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file->handle, &size)) return -1;
    return size.QuadPart;
}

int64_t platform_file_read_at(PlatformFile* file, int64_t offset, void* out, int64_t count) {
    if (offset < 0 || count < 0) return -1;
    char* bytes = static_cast<char*>(out);
    int64_t done = 0;
    while (done < count) {
        int64_t left = count - done;
        DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        OVERLAPPED at = {};
        uint64_t position = static_cast<uint64_t>(offset + done);
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD got = 0;
        if (!ReadFile(file->handle, bytes + done, chunk, &got, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            return -1;
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

bool platform_file_write(PlatformFile* file, const void* data, size_t count) {
    if (take_file_fault(FAULT_WRITE)) return false;
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < count) {
        size_t left = count - done;
        DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD put = 0;
        if (!WriteFile(file->handle, bytes + done, chunk, &put, nullptr) || put == 0) return false;
        done += put;
    }
    return true;
}

bool platform_file_flush(PlatformFile* file) {
    if (take_file_fault(FAULT_FLUSH)) return false;
    return FlushFileBuffers(file->handle) != 0;
}

bool platform_file_close(PlatformFile* file) {
    bool injected = take_file_fault(FAULT_CLOSE);
    bool closed = CloseHandle(file->handle) != 0;
    free(file);
    return closed && !injected;
}

bool platform_file_move_replace(const char16_t* from, const char16_t* to) {
    if (take_file_fault(FAULT_MOVE)) return false;
    return MoveFileExW(as_wchar(from), as_wchar(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool platform_file_delete(const char16_t* path) { return DeleteFileW(as_wchar(path)) != 0; }
