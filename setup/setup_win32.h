// Small pieces shared by the setup program's Win32 files: a file check and
// the registry places it writes. Included only by *_win32.cpp files.
#pragma once
#include "platform/win32_api.h"
#include "platform/win32_text.h"
#include "platform/platform.h"

inline bool file_exists(const char16_t* path) { return GetFileAttributesW(as_wchar(path)) != INVALID_FILE_ATTRIBUTES; }

inline bool is_file(const char16_t* path) {
    DWORD attributes = GetFileAttributesW(as_wchar(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

constexpr char16_t UNINSTALL_ENTRY_KEY[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorimo";
// The entry's value that names the install folder: an install writes it and
// an upgrade or uninstall reads it back.
constexpr char16_t INSTALL_LOCATION_VALUE[] = u"InstallLocation";
