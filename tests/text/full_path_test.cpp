// The plain spelling of full paths: every spelling of one folder reads the
// same, other folders stay apart, and text that is no full path is refused.
#include <gtest/gtest.h>

#include <string>

#include "text/full_path.h"

namespace {

struct Case {
    const char16_t* path;
    const char16_t* expected;  // nullptr: refused, the text unchanged
};

void expect_plain(const Case* cases, size_t count) {
    for (size_t i = 0; i < count; i++) {
        std::u16string path = cases[i].path;
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        bool usable = plain_full_path(&path[0]);
        EXPECT_EQ(usable, cases[i].expected != nullptr);
        EXPECT_EQ(std::u16string(path.c_str()), cases[i].expected != nullptr ? cases[i].expected : cases[i].path);
    }
}

TEST(FullPath, EverySpellingOfAFolderReadsTheSame) {
    const Case cases[] = {
        {u"Z:\\data\\q", u"Z:\\data\\q"},
        {u"Z:\\data\\q\\", u"Z:\\data\\q"},
        {u"Z:\\data\\q\\\\", u"Z:\\data\\q"},
        {u"Z:/data/q", u"Z:\\data\\q"},
        {u"Z:/data\\q/", u"Z:\\data\\q"},
        {u"Z:\\data\\q\\.\\", u"Z:\\data\\q"},
        {u"Z:\\.\\data\\.\\q\\.", u"Z:\\data\\q"},
        {u"Z:\\data\\\\\\q", u"Z:\\data\\q"},
        {u"Z:\\data\\other\\..\\q", u"Z:\\data\\q"},
        {u"Z:\\data\\q\\sub\\..", u"Z:\\data\\q"},
        {u"Z:\\..\\..\\data\\q", u"Z:\\data\\q"},  // ".." never leaves the root
        {u"\\\\?\\Z:\\data\\q\\", u"Z:\\data\\q"},
        {u"//./Z:/data/q", u"Z:\\data\\q"},
        {u"\\\\server\\share\\q\\", u"\\\\server\\share\\q"},
        {u"//server//share/./q/../q", u"\\\\server\\share\\q"},
        {u"\\\\?\\UNC\\server\\share\\q", u"\\\\server\\share\\q"},
        {u"\\\\server\\share\\..\\..", u"\\\\server\\share"},
        {u"C:\\", u"C:\\"},
        {u"C:/", u"C:\\"},
        {u"C:\\data\\..", u"C:\\"},
        {u"C:\\.\\", u"C:\\"},
        // Letter case is the file system's; names that only look like dots stay.
        {u"Z:\\Data\\Q", u"Z:\\Data\\Q"},
        {u"Z:\\data\\...\\.q\\q.", u"Z:\\data\\...\\.q\\q."},
    };
    expect_plain(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(FullPath, RefusesTextThatIsNoFullPath) {
    const Case cases[] = {
        {u"", nullptr},
        {u"data\\q", nullptr},
        {u".\\q", nullptr},
        {u"\\data\\q", nullptr},
        {u"Z:data", nullptr},
        {u"Z:", nullptr},
        {u"\\\\server", nullptr},
        {u"\\\\server\\", nullptr},
        {u"\\\\\\share", nullptr},
        {u"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\q", nullptr},
        {u"\\\\.\\COM1", nullptr},
        {u"\\\\?\\UNC\\?\\C:\\q", nullptr},  // would read as "\\?\C:\q"
        {u"\\\\.\\unc\\.\\C:\\q", nullptr},
    };
    expect_plain(cases, sizeof(cases) / sizeof(cases[0]));

    std::u16string overlong = u"C:\\" + std::u16string(FULL_PATH_CAPACITY, u'a');
    const Case long_case[] = {{overlong.c_str(), nullptr}};
    expect_plain(long_case, 1);
}

}  // namespace
