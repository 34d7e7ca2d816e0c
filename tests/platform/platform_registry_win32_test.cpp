// The registry reads of the Win32 platform layer against the real current
// user hive (under Wine, the prefix's own), in a scratch key of the test's
// own that is removed afterwards.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform.h"

namespace {

// The same path in two types: the Win32 calls take wchar_t and the platform calls char16_t, which
// C++ keeps distinct. Both must change together, or the reads would look in another key than the
// writes.
const wchar_t* const SCRATCH_KEY = L"Software\\QuorimoTests\\Registry";
const char16_t* const SCRATCH_KEY16 = u"Software\\QuorimoTests\\Registry";

class Win32Registry : public ::testing::Test {
protected:
    void SetUp() override {
        // The handle is only for setting values; the platform calls find the key by its path.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, SCRATCH_KEY, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        // The handle is closed first, since a key deleted while open goes away only with its last
        // handle. The tree is deleted from the parent, so no empty QuorimoTests key remains.
        RegCloseKey(key);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QuorimoTests");
    }
    void set(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }

    HKEY key = nullptr;
};

TEST_F(Win32Registry, ExactTypesAndCapacity) {
    // An array and not a pointer, so that sizeof gives the size in bytes with the terminator, as
    // REG_SZ data needs.
    const wchar_t text[] = L"\"C:\\q\\quorimo.exe\" --minimized";
    const uint8_t mark[12] = {2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const DWORD number = 3;
    set(L"Text", REG_SZ, text, sizeof text);
    set(L"Expand", REG_EXPAND_SZ, text, sizeof text);
    set(L"Mark", REG_BINARY, mark, sizeof mark);
    set(L"Number", REG_DWORD, &number, sizeof number);

    EXPECT_TRUE(platform_registry_has_string(SCRATCH_KEY16, u"Text"));
    EXPECT_TRUE(platform_registry_has_string(SCRATCH_KEY16, u"TEXT"));
    // Expand holds the same bytes as Text, so only its type can make the difference.
    EXPECT_FALSE(platform_registry_has_string(SCRATCH_KEY16, u"Expand"));
    EXPECT_FALSE(platform_registry_has_string(SCRATCH_KEY16, u"Mark"));
    EXPECT_FALSE(platform_registry_has_string(SCRATCH_KEY16, u"Missing"));
    EXPECT_FALSE(platform_registry_has_string(u"Software\\QuorimoTests\\NoSuchKey", u"Text"));

    uint8_t out[16] = {};
    EXPECT_EQ(platform_registry_read_binary(SCRATCH_KEY16, u"Mark", out, 16), 12);
    EXPECT_EQ(0, memcmp(out, mark, 12));
    EXPECT_EQ(platform_registry_read_binary(SCRATCH_KEY16, u"Mark", out, 12), 12);
    EXPECT_EQ(platform_registry_read_binary(SCRATCH_KEY16, u"Mark", out, 11), -1);
    // The DWORD's 4 bytes would fit into 16, so the type alone refuses it.
    EXPECT_EQ(platform_registry_read_binary(SCRATCH_KEY16, u"Number", out, 16), -1);
    EXPECT_EQ(platform_registry_read_binary(SCRATCH_KEY16, u"Text", out, 16), -1);
    EXPECT_EQ(platform_registry_read_binary(SCRATCH_KEY16, u"Missing", out, 16), -1);
}

}  // namespace
