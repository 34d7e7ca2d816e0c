// The "Start with Windows" state as read from the real current-user registry
// (under Wine, the prefix's own).
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/startup_entry.h"
#include "support/registry_value_win32.h"

namespace {

// Walks the real Run value and its mark through four combinations and checks read_autostart after
// each. The two values belong to the user running the test, so they are saved first and written
// back last.
const char16_t RUN[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char16_t APPROVED[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// Expects rather than asserts, so a failed write still lets the test run on to the point where it
// restores the user's values. With `present` false, the null data and size 0 make an empty vector.
void set_value(const wchar_t* subkey, bool present, DWORD type, const void* data, DWORD size) {
    const BYTE* bytes = static_cast<const BYTE*>(data);
    EXPECT_TRUE(write_registry_value({subkey, L"Quorimo", present, type, std::vector<BYTE>(bytes, bytes + size)}));
}

TEST(Autostart, FollowsTheRunValueAndItsStartupMark) {
    // Both character types are 16 bits wide on Windows, so the cast only changes the type the
    // helpers see.
    const wchar_t* run = reinterpret_cast<const wchar_t*>(RUN);
    const wchar_t* approved = reinterpret_cast<const wchar_t*>(APPROVED);
    // Whatever was there before the test is put back afterwards.
    RegistryValue saved[2] = {read_registry_value(run, L"Quorimo"), read_registry_value(approved, L"Quorimo")};
    const wchar_t command[] = L"\"C:\\q\\quorimo.exe\" --minimized";
    const BYTE on[12] = {2};
    const BYTE off[12] = {3};

    set_value(run, false, 0, nullptr, 0);
    set_value(approved, true, REG_BINARY, on, sizeof on);
    EXPECT_EQ(read_autostart(), 0);
    // The size is in bytes and includes the closing NUL, as REG_SZ data should.
    set_value(run, true, REG_SZ, command, sizeof command);
    EXPECT_EQ(read_autostart(), 1);
    set_value(approved, true, REG_BINARY, off, sizeof off);
    EXPECT_EQ(read_autostart(), 0);
    // With the mark gone the command alone decides, so the state goes from off back to on.
    set_value(approved, false, 0, nullptr, 0);
    EXPECT_EQ(read_autostart(), 1);

    for (const RegistryValue& value : saved) EXPECT_TRUE(write_registry_value(value));
}

}  // namespace
