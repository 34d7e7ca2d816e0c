// Device-form prefixes: which are dropped, which make a path unusable, and
// that ordinary paths never change.
#include <gtest/gtest.h>

#include <string>

#include "text/device_path.h"

namespace {

TEST(DevicePath, DropsThePrefixOfDriveAndNetworkPathsOnly) {
    struct Case {
        const char16_t* path;
        bool usable;
        const char16_t* expected;  // the path afterwards
    } cases[] = {
        {u"\\\\?\\C:\\qs\\dev", true, u"C:\\qs\\dev"},
        {u"\\\\.\\c:\\qs", true, u"c:\\qs"},
        {u"//?/C:/qs", true, u"C:/qs"},
        {u"\\\\?\\C:\\", true, u"C:\\"},
        {u"\\\\?\\A:\\q", true, u"A:\\q"},
        {u"\\\\?\\Z:\\q", true, u"Z:\\q"},
        {u"\\\\.\\a:\\q", true, u"a:\\q"},
        {u"\\\\.\\z:\\q", true, u"z:\\q"},
        {u"\\\\?\\UNC\\server\\share\\q", true, u"\\\\server\\share\\q"},
        {u"\\\\.\\unc\\server\\share", true, u"\\\\server\\share"},
        // Ordinary paths, including ones that only look alike.
        {u"C:\\qs\\dev", true, u"C:\\qs\\dev"},
        {u"\\\\server\\share", true, u"\\\\server\\share"},
        {u"\\\\?", true, u"\\\\?"},
        {u"", true, u""},
        {u"relative\\dir", true, u"relative\\dir"},
        // Device paths that name no folder stay as they are and are refused.
        {u"\\\\?\\C:", false, u"\\\\?\\C:"},
        {u"\\\\?\\C:qs", false, u"\\\\?\\C:qs"},
        {u"\\\\.\\PhysicalDrive0", false, u"\\\\.\\PhysicalDrive0"},
        {u"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\q", false,
         u"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\q"},
        {u"\\\\?\\UNCserver\\share", false, u"\\\\?\\UNCserver\\share"},
        {u"\\\\?\\", false, u"\\\\?\\"},
        // The neighbours of the letters' ranges are no drive letters.
        {u"\\\\?\\@:\\q", false, u"\\\\?\\@:\\q"},
        {u"\\\\?\\[:\\q", false, u"\\\\?\\[:\\q"},
        {u"\\\\?\\`:\\q", false, u"\\\\?\\`:\\q"},
        {u"\\\\?\\{:\\q", false, u"\\\\?\\{:\\q"},
    };
    for (const Case& c : cases) {
        std::u16string path = c.path;
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        EXPECT_EQ(drop_device_prefix(&path[0]), c.usable);
        EXPECT_EQ(std::u16string(path.c_str()), std::u16string(c.expected));
    }
}

}  // namespace
