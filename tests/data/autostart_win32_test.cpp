// The "Start with Windows" state as read from the real current-user registry
// (under Wine, the prefix's own).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "data/settings_file.h"

namespace {

const char16_t RUN[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char16_t APPROVED[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// Whatever was there before the test is put back afterwards.
struct SavedValue {
    const wchar_t* subkey;
    bool present;
    DWORD type;
    std::vector<BYTE> data;
};

SavedValue save_value(const wchar_t* subkey) {
    SavedValue saved{subkey, false, 0, std::vector<BYTE>(4096)};
    DWORD size = static_cast<DWORD>(saved.data.size());
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        saved.present = RegQueryValueExW(key, L"Quorimo", nullptr, &saved.type, saved.data.data(), &size) ==
                        ERROR_SUCCESS;
        RegCloseKey(key);
    }
    saved.data.resize(saved.present ? size : 0);
    return saved;
}

void set_value(const wchar_t* subkey, bool present, DWORD type, const void* data, DWORD size) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, subkey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (present) {
        EXPECT_EQ(RegSetValueExW(key, L"Quorimo", 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    } else {
        RegDeleteValueW(key, L"Quorimo");
    }
    RegCloseKey(key);
}

TEST(Autostart, FollowsTheRunValueAndItsStartupMark) {
    const wchar_t* run = reinterpret_cast<const wchar_t*>(RUN);
    const wchar_t* approved = reinterpret_cast<const wchar_t*>(APPROVED);
    SavedValue saved[2] = {save_value(run), save_value(approved)};
    const wchar_t command[] = L"\"C:\\q\\quorimo.exe\" --minimized";
    const BYTE on[12] = {2};
    const BYTE off[12] = {3};

    set_value(run, false, 0, nullptr, 0);
    set_value(approved, true, REG_BINARY, on, sizeof on);
    EXPECT_EQ(read_autostart(), 0);
    set_value(run, true, REG_SZ, command, sizeof command);
    EXPECT_EQ(read_autostart(), 1);
    set_value(approved, true, REG_BINARY, off, sizeof off);
    EXPECT_EQ(read_autostart(), 0);
    set_value(approved, false, 0, nullptr, 0);
    EXPECT_EQ(read_autostart(), 1);

    for (const SavedValue& value : saved)
        set_value(value.subkey, value.present, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
}

}  // namespace
