// The controls of the native platform layer that other tests drive: the
// fake registry keeps exact value types as the real one does, and the set
// clocks and keys are what the platform calls report.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/platform.h"
#include "platform/platform_native.h"

namespace {

// The path starts below the hive: the registry calls here take only a key path and a value name.
const char16_t* const RUN_KEY = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The fake registry is reached through free functions, so its values outlive a test object.
// Clearing on both sides keeps out values left by earlier tests and leaves none to later ones.
class NativeRegistry : public ::testing::Test {
protected:
    void SetUp() override { native_registry_clear(); }
    void TearDown() override { native_registry_clear(); }
};

TEST_F(NativeRegistry, StringIsFoundOnlyAsRegSz) {
    EXPECT_FALSE(platform_registry_has_string(RUN_KEY, u"Quorimo"));
    native_registry_set_string(RUN_KEY, u"Quorimo", u"\"C:\\q\\quorimo.exe\" --minimized");
    EXPECT_TRUE(platform_registry_has_string(RUN_KEY, u"Quorimo"));
    // Key and value names ignore ASCII case; another key or name is another value.
    EXPECT_TRUE(platform_registry_has_string(u"software\\microsoft\\windows\\currentversion\\run", u"QUORIMO"));
    EXPECT_FALSE(platform_registry_has_string(RUN_KEY, u"Quorimo2"));
    EXPECT_FALSE(platform_registry_has_string(u"Software\\Microsoft\\Windows\\CurrentVersion", u"Quorimo"));

    // The string is 30 characters, 62 bytes of UTF-16 with its terminator, so it would fit these
    // 64 bytes: the -1 comes from the type and not from the capacity.
    uint8_t bytes[64];
    EXPECT_EQ(platform_registry_read_binary(RUN_KEY, u"Quorimo", bytes, 64), -1);

    // Setting it again with another type replaces it.
    native_registry_set_dword(RUN_KEY, u"Quorimo", 1);
    EXPECT_FALSE(platform_registry_has_string(RUN_KEY, u"Quorimo"));
    native_registry_clear();
    EXPECT_FALSE(platform_registry_has_string(RUN_KEY, u"Quorimo"));
}

TEST_F(NativeRegistry, BinaryIsReadOnlyAsRegBinaryThatFits) {
    const char16_t* approved = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
    const uint8_t mark[12] = {3, 0, 0, 0, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};
    native_registry_set_binary(approved, u"Quorimo", mark, 12);

    uint8_t out[16] = {};
    EXPECT_EQ(platform_registry_read_binary(approved, u"Quorimo", out, 16), 12);
    EXPECT_EQ(0, memcmp(out, mark, 12));
    // A capacity equal to the size is enough. One byte less gives -1, not the first 11 bytes.
    EXPECT_EQ(platform_registry_read_binary(approved, u"Quorimo", out, 12), 12);
    EXPECT_EQ(platform_registry_read_binary(approved, u"Quorimo", out, 11), -1);
    EXPECT_FALSE(platform_registry_has_string(approved, u"Quorimo"));

    // An empty value exists: its length 0 is distinct from the -1 of a failed read, and neither
    // side needs any bytes.
    native_registry_set_binary(approved, u"Empty", nullptr, 0);
    EXPECT_EQ(platform_registry_read_binary(approved, u"Empty", out, 0), 0);

    native_registry_set_string(approved, u"Quorimo", u"x");
    EXPECT_EQ(platform_registry_read_binary(approved, u"Quorimo", out, 16), -1);
    native_registry_set_dword(approved, u"Quorimo", 2);
    EXPECT_EQ(platform_registry_read_binary(approved, u"Quorimo", out, 16), -1);
}

TEST(NativeState, SetClocksAndKeysAreReported) {
    // The value is 2^32 + 5, so a clock cut to 32 bits anywhere on the way would report 5.
    native_set_tick_ms(0x1'0000'0005ull);
    EXPECT_EQ(platform_tick_ms(), 0x1'0000'0005ull);

    LocalTimeFields when = {2024, 2, 29, 23, 59, 58};
    native_set_local_time(when);
    LocalTimeFields now = platform_local_time();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array<int32_t, 6>{now.year, now.month, now.day, now.hour, now.minute, now.second}),
              (std::array<int32_t, 6>{2024, 2, 29, 23, 59, 58}));

    uint32_t tick = 7;
    native_set_last_input_tick(0xFFFFFFF0u, true);
    ASSERT_TRUE(platform_last_input_tick(&tick));
    EXPECT_EQ(tick, 0xFFFFFFF0u);
    // With false the query fails and must leave the caller's variable alone: tick stays 7 and does
    // not become 5.
    native_set_last_input_tick(5, false);
    tick = 7;
    EXPECT_FALSE(platform_last_input_tick(&tick));
    EXPECT_EQ(tick, 7u);
    // No fixture resets this state, so the test itself puts back a query that succeeds.
    native_set_last_input_tick(0, true);

    // The two sets are complements, so each flag is seen both set and clear.
    for (ModifierKeys keys : {ModifierKeys{true, false, false}, ModifierKeys{false, true, true}}) {
        native_set_modifier_keys(keys);
        ModifierKeys seen = platform_modifier_keys();
        EXPECT_EQ(seen.ctrl, keys.ctrl);
        EXPECT_EQ(seen.alt, keys.alt);
        EXPECT_EQ(seen.shift, keys.shift);
    }
    native_set_modifier_keys(ModifierKeys{false, false, false});
}

}  // namespace
