// The file system's own name of a path and the letter case paths are
// compared in, on real folders of a temporary folder: every spelling of
// one folder, and of a folder not made yet below it, gives one text.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/final_path_win32.h"
#include "platform/platform.h"
#include "support/test_files.h"
#include "text/full_path.h"

namespace {

// Runs resolve_final_path over many spellings of one real folder and compares the texts it gives.
// A false return becomes the text "(refused)", so a refusal compares like any other result. The
// other helpers build the spellings: the short name, forward slashes and the folded letter case.
// The folder has to exist before its short name is asked for; the first test then creates the
// missing subfolders and expects the same text before and after. The last test holds the folding
// against platform_paths_equal.
std::u16string resolved(const std::u16string& path) {
    char16_t out[FULL_PATH_CAPACITY];
    if (!resolve_final_path(out, FULL_PATH_CAPACITY, path.c_str())) return u"(refused)";
    return out;
}

std::u16string short_name_of(const std::u16string& path) {
    wchar_t out[MAX_PATH];
    DWORD length = GetShortPathNameW(reinterpret_cast<const wchar_t*>(path.c_str()), out, MAX_PATH);
    // GetShortPathNameW returns 0 on failure and the needed size when the buffer is too small, so
    // both cases end as an empty text.
    return length > 0 && length < MAX_PATH ? std::u16string(reinterpret_cast<const char16_t*>(out)) : u"";
}

std::u16string with_slashes(std::u16string path) {
    for (char16_t& unit : path) {
        if (unit == u'\\') unit = u'/';
    }
    return path;
}

std::u16string folded(std::u16string path) {
    // The fold gets only a pointer, so it relies on the string's terminating null; the by-value
    // parameter leaves the caller's text alone.
    platform_fold_path_case(&path[0]);
    return path;
}

// Cuts each unit to one char, so it serves failure messages only; the checks compare the full
// text.
std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(FinalPath, EverySpellingOfAFolderResolvesAlike) {
    TempFolder temp;
    ASSERT_FALSE(temp.path.empty());
    ASSERT_TRUE(CreateDirectoryW(temp.file("Long Folder Name").c_str(), nullptr));
    std::u16string base = temp.path16();
    std::u16string folder = base + u"\\Long Folder Name";
    std::u16string short_folder = short_name_of(folder);
    ASSERT_NE(short_folder, u"");
    // A volume can have short names switched off; the short spellings below would then repeat the
    // long one and prove nothing.
    ASSERT_NE(short_folder, folder) << "a long name has a short one";

    std::u16string expected = resolved(folder);
    const std::u16string name = u"\\Long Folder Name";
    ASSERT_GT(expected.size(), name.size());
    // Only the tail is compared, because the temporary folder's own path may resolve to a text
    // other than base.
    EXPECT_EQ(expected.substr(expected.size() - name.size()), name) << narrow(expected);
    const std::u16string spellings[] = {
        folder + u"\\", with_slashes(folder), folder + u"\\.\\",    base + u"\\other\\..\\Long Folder Name",
        folded(folder), short_folder,         short_folder + u"\\", u"\\\\?\\" + folder,
    };
    for (const std::u16string& spelling : spellings) {
        SCOPED_TRACE(narrow(spelling));
        EXPECT_EQ(resolved(spelling), expected);
    }

    // A folder not made yet: the part that exists is named by the system.
    std::u16string fresh = resolved(short_folder + u"\\Fresh\\Deeper");
    // Nothing on the disk can supply the letter case of Fresh and Deeper yet, so they come back as
    // typed.
    EXPECT_EQ(fresh, expected + u"\\Fresh\\Deeper");
    EXPECT_EQ(resolved(with_slashes(folder) + u"/Fresh/Deeper/"), fresh);
    ASSERT_TRUE(CreateDirectoryW(temp.file("Long Folder Name\\Fresh").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(temp.file("Long Folder Name\\Fresh\\Deeper").c_str(), nullptr));
    EXPECT_EQ(resolved(short_folder + u"\\Fresh\\Deeper"), fresh);

    // A relative path counts from the current folder.
    wchar_t current[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(reinterpret_cast<const wchar_t*>(base.c_str())));
    EXPECT_EQ(resolved(u"Long Folder Name\\"), expected);
    EXPECT_EQ(resolved(u".\\long folder name\\Fresh\\.."), expected);
    // The current folder belongs to the whole process, and Windows removes no folder that is a
    // current one. The two checks above are EXPECTs, which do not leave the test, so this line
    // runs even when they fail.
    SetCurrentDirectoryW(current);

    EXPECT_NE(resolved(base + u"\\Long Folder Name2"), expected);
    EXPECT_NE(resolved(base), expected);
}

TEST(FinalPath, RefusesDevicesAndPathsThatDoNotFit) {
    EXPECT_EQ(resolved(u"\\\\.\\COM1"), u"(refused)");
    EXPECT_EQ(resolved(u"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\q"), u"(refused)");
    EXPECT_EQ(resolved(u"C:\\" + std::u16string(FULL_PATH_CAPACITY, u'a')), u"(refused)");
    // Starts non-empty, so the last check shows that a refusal clears the buffer.
    char16_t small[8] = u"x";
    EXPECT_FALSE(resolve_final_path(small, 8, u"C:\\a folder that does not fit"));
    EXPECT_EQ(std::u16string(small), u"");
}

TEST(FinalPath, FoldsCaseAsPathsCompare) {
    const char16_t* pairs[][2] = {
        {u"c:\\data\\q", u"C:\\DATA\\Q"},
        {u"c:\\\u00e4rger\\\u00f6l", u"C:\\\u00c4RGER\\\u00d6L"},                                    // Latin-1
        {u"c:\\\u0434\u0430\u043d\u043d\u044b\u0435", u"C:\\\u0414\u0410\u041d\u041d\u042b\u0415"},  // Cyrillic
        {u"c:\\\u03b1\u03b2\u03b3", u"C:\\\u0391\u0392\u0393"},                                      // Greek
    };
    for (const auto& pair : pairs) {
        ASSERT_TRUE(platform_paths_equal(pair[0], pair[1]));
        EXPECT_EQ(folded(pair[0]), folded(pair[1]));
    }
    // Folding evens out case only: an accented letter stays distinct from its base letter.
    EXPECT_NE(folded(u"c:\\\u00e4"), folded(u"c:\\a"));
}

}  // namespace
