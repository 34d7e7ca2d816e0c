// The startup entry in the native build's fake registry: how its state is
// read, what turning it on and off writes, and which entries count as the
// entry of a given install.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/startup_entry.h"
#include "platform/platform_native.h"

namespace {

// Checks the startup entry by seeding the fake registry, calling the function under test and
// comparing its answer or the stored values. The Run value holds the command, and the mark under
// the approved key can switch it off without touching the command. All tests work on the same
// registry, so each one clears it before its first case and again at its end. None of them depends
// on what another test wrote.
const char16_t RUN[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char16_t APPROVED[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

TEST(Autostart, FollowsTheRunValueAndItsStartupMark) {
    // Bit 0 of the first byte decides: 3 is binary 11 and reads as off, while 2 (10) and 6 (110)
    // leave the entry on.
    const std::vector<uint8_t> off = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> on = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* label;
        int run;   // 0 none, 1 REG_SZ, 2 REG_DWORD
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
        // Without this, marks would leak from case to case: the off mark of "turned off without
        // the Run value" would still be there for "Run value alone", which would then read 0
        // instead of 1.
        native_registry_clear();
        if (c.run == 1) native_registry_set_string(RUN, u"Quorimo", u"\"C:\\q\\quorimo.exe\" --minimized");
        if (c.run == 2) native_registry_set_dword(RUN, u"Quorimo", 1);
        if (c.mark == 1)
            native_registry_set_binary(APPROVED, u"Quorimo", c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        // The number 3 has bit 0 set, so the expected 1 shows that the type is checked before the
        // content.
        if (c.mark == 2) native_registry_set_dword(APPROVED, u"Quorimo", 3);
        native_registry_set_string(RUN, u"Other", u"x");  // another app's entry changes nothing
        EXPECT_EQ(read_autostart(), c.expected);
    }
    native_registry_clear();
}

// A negative result becomes a text no command can equal, which keeps a missing value apart from an
// empty one. The longest command here takes 259 + 2 quotes + 12 for the argument = 273 units, well
// within the 600.
std::u16string run_value() {
    char16_t text[600];
    return platform_registry_read_string(RUN, u"Quorimo", text, 600) < 0 ? u"<absent>" : std::u16string(text);
}

TEST(Autostart, WritingClearsTheMarkAndRemovingTakesBothValues) {
    const uint8_t off[12] = {3};
    native_registry_clear();
    // The off mark is there before the write; if the write left it in place, read_autostart below
    // would give 0 despite the new command.
    native_registry_set_binary(APPROVED, u"Quorimo", off, 12);
    ASSERT_TRUE(write_startup_entry(u"\\\\?\\C:\\Apps\\Q\\quorimo.exe"));
    EXPECT_EQ(run_value(), u"\"C:\\Apps\\Q\\quorimo.exe\" --minimized");  // stored in ordinary form
    EXPECT_EQ(read_autostart(), 1);
    uint8_t bytes[64];
    EXPECT_EQ(platform_registry_read_binary(APPROVED, u"Quorimo", bytes, 64), -1);

    // Refused paths change nothing, not even the mark.
    native_registry_set_binary(APPROVED, u"Quorimo", off, 12);
    std::u16string too_long = u"C:\\" + std::u16string(255, u'a') + u"\\q.exe";  // 263 units
    // An empty path, a device path and an overlong one are each refused. The mark had to be set
    // again first, because the successful write above removed it; its length of 12 and the earlier
    // command must both survive every refusal.
    for (const char16_t* refused : {u"", u"\\\\.\\PhysicalDrive0", too_long.c_str()}) {
        EXPECT_FALSE(write_startup_entry(refused));
        EXPECT_EQ(run_value(), u"\"C:\\Apps\\Q\\quorimo.exe\" --minimized");
        EXPECT_EQ(platform_registry_read_binary(APPROVED, u"Quorimo", bytes, 64), 12);
    }

    // 3 + 250 + 6 = 259 units, which with the closing NUL fills the 260 of MAX_PATH. The quotes
    // and the argument are not counted against that limit.
    std::u16string longest = u"C:\\" + std::u16string(250, u'a') + u"\\q.exe";  // 259 units
    EXPECT_TRUE(write_startup_entry(longest.c_str()));
    EXPECT_EQ(run_value(), u"\"" + longest + u"\" --minimized");

    EXPECT_TRUE(remove_startup_entry());
    EXPECT_EQ(run_value(), u"<absent>");
    EXPECT_EQ(platform_registry_read_binary(APPROVED, u"Quorimo", bytes, 64), -1);
    EXPECT_TRUE(remove_startup_entry());  // nothing left to remove is no failure
    native_registry_clear();
}

TEST(Autostart, KnowsWhichInstallTheEntryStarts) {
    const char16_t* app = u"C:\\Apps\\Q\\quorimo.exe";
    // A match ignores letter case and the long-path prefix, but the whole path has to agree: the
    // same beginning with ".old" after it is another program. A quoted path ends at the next
    // quote, so a value that opens with an empty pair names no path, whatever follows.
    struct Case {
        const char16_t* value;  // nullptr: absent
        bool expected;
    } cases[] = {
        {nullptr, false},
        {u"\"C:\\Apps\\Q\\quorimo.exe\" --minimized", true},
        {u"\"c:\\apps\\q\\QUORIMO.EXE\" --minimized", true},
        {u"\"\\\\?\\C:\\Apps\\Q\\quorimo.exe\" --minimized", true},  // written by an older setup
        {u"C:\\Apps\\Q\\quorimo.exe --minimized", true},
        {u"C:\\Apps\\Q\\quorimo.exe", true},
        {u"\"C:\\Apps\\B\\quorimo.exe\" --minimized", false},  // another copy's entry
        {u"\"C:\\Apps\\Q\\quorimo.exe.old\"", false},
        {u"\"C:\\Apps\\Q\\quorimo.exe", true},  // no closing quote: the rest is the path
        {u"\"\" C:\\Apps\\Q\\quorimo.exe", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        std::u16string value = c.value != nullptr ? c.value : u"<absent>";
        // Narrowing each unit to a char is enough for the trace, as the values are plain ASCII.
        SCOPED_TRACE(std::string(value.begin(), value.end()));
        native_registry_clear();
        if (c.value != nullptr) native_registry_set_string(RUN, u"Quorimo", c.value);
        EXPECT_EQ(startup_entry_starts(app), c.expected);
    }
    // A value of the right name but not a string holds no command, so it starts nothing.
    native_registry_set_dword(RUN, u"Quorimo", 1);
    EXPECT_FALSE(startup_entry_starts(app));
    native_registry_clear();
}

}  // namespace
