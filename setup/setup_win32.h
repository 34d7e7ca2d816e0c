// Small pieces shared by the setup program's Win32 files: path comparison
// and the registry places it writes. Included only by *_win32.cpp files.
#pragma once
#include "platform/win32_api.h"
#include "platform/win32_text.h"

// Paths name the same file when they are equal without regard to case, as
// the file system compares names.
inline bool paths_equal(const char16_t* a, const char16_t* b) {
    return CompareStringOrdinal(as_wchar(a), -1, as_wchar(b), -1, TRUE) == CSTR_EQUAL;
}

inline bool file_exists(const char16_t* path) {
    return GetFileAttributesW(as_wchar(path)) != INVALID_FILE_ATTRIBUTES;
}

constexpr char16_t UNINSTALL_ENTRY_KEY[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorimo";
