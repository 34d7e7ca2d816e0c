// The quoting of the copy's command line against the platform's own
// splitter: every hostile path comes back as one argument, unchanged.
#include "platform/win32_api.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "setup/setup_command_line.h"

// Appends each sample after a quoted program name to form a single line, has CommandLineToArgvW
// split it and compares the pieces in order. An argument that was split, merged or dropped shows
// first as a wrong count.
TEST(SetupQuotingWin32Test, CommandLineToArgvGivesEveryArgumentBack) {
    const char16_t* arguments[] = {
        u"C:\\Program Files\\Quorimo\\uninstall.exe",
        u"C:\\with space\\",
        u"C:\\a\\\\b c\\\\",
        u"D:\\Q & 100% (x) ^!%TEMP%! \u00fc\u65e5\u672c",
        u"say \"hi\" \\\"",
        u"",
        u"plain",
    };
    // The splitter reads the program name by simpler rules, where a backslash escapes nothing, so
    // it is written here already quoted.
    char16_t line[1024] = u"\"C:\\prog.exe\"";
    for (const char16_t* argument : arguments) ASSERT_TRUE(append_quoted_argument(line, 1024, argument));
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(reinterpret_cast<const wchar_t*>(line), &count);
    ASSERT_NE(argv, nullptr);
    ASSERT_EQ(count, 1 + static_cast<int>(sizeof(arguments) / sizeof(arguments[0])));
    EXPECT_EQ(std::wstring(argv[0]), L"C:\\prog.exe");
    for (int i = 1; i < count; i++) {
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(argv[i])), std::u16string(arguments[i - 1]))
            << "argument " << i;
    }
    LocalFree(argv);
}
