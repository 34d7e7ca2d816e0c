// The "Start with Windows" state as read from the native build's fake registry.
#include <gtest/gtest.h>

#include <vector>

#include "data/settings_file.h"
#include "platform/platform_native.h"

namespace {

const char16_t RUN[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char16_t APPROVED[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

TEST(Autostart, FollowsTheRunValueAndItsStartupMark) {
    const std::vector<uint8_t> off = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> on = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* label;
        int run;  // 0 none, 1 REG_SZ, 2 REG_DWORD
        int mark;  // 0 none, 1 REG_BINARY of `bytes`, 2 REG_DWORD 3
        std::vector<uint8_t> bytes;
        int32_t expected;
    } cases[] = {
        {"nothing", 0, 0, {}, 0},
        {"a mark without the Run value", 0, 1, on, 0},
        {"turned off without the Run value", 0, 1, off, 0},
        {"Run value of another type", 2, 0, {}, 0},
        {"Run value alone", 1, 0, {}, 1},
        {"marked on", 1, 1, on, 1},
        {"marked off", 1, 1, off, 0},
        {"only bit 0 turns it off", 1, 1, {6}, 1},
        {"empty mark", 1, 1, {}, 1},
        {"64-byte mark", 1, 1, std::vector<uint8_t>(64, 3), 0},
        {"65-byte mark is unreadable", 1, 1, std::vector<uint8_t>(65, 3), 1},
        {"mark of another type", 1, 2, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        native_registry_clear();
        if (c.run == 1) native_registry_set_string(RUN, u"Quorimo", u"\"C:\\q\\quorimo.exe\" --minimized");
        if (c.run == 2) native_registry_set_dword(RUN, u"Quorimo", 1);
        if (c.mark == 1)
            native_registry_set_binary(APPROVED, u"Quorimo", c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        if (c.mark == 2) native_registry_set_dword(APPROVED, u"Quorimo", 3);
        native_registry_set_string(RUN, u"Other", u"x");  // another app's entry changes nothing
        EXPECT_EQ(read_autostart(), c.expected);
    }
    native_registry_clear();
}

}  // namespace
