// Comparisons, copies and formatting of the core's UTF-16 texts.
#include <gtest/gtest.h>

#include <string>

#include "text/text_format.h"
#include "text/wide_text.h"

// Pins down the text helpers at their edges: where case folding stops, what a copy or a formatted
// text leaves behind when it is too long, and which results report that. Sizes count the
// terminator, while returned lengths do not. Several checks reuse one output buffer on purpose, so
// their order matters: a later line may look at what an earlier call left there.
TEST(WideText, NamesEqualFoldsOnlyAsciiLetters) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool equal;
    } cases[] = {
        {u"Writing", u"WRITING", true}, {u"No project", u"nO pRoJeCt", true},
        {u"Café", u"CAFÉ", false},      {u"Café", u"cafÉ", false},
        {u"abc", u"abcd", false},       {u"", u"", true},
        {u"a_b", u"A_B", true},         {u"[", u"{", false},  // '[' + 32 is '{': no fold outside A..Z
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names_equal_ascii_ci(c.a, c.b), c.equal) << std::u16string(c.a).size();
        // Equality must not depend on the order of the arguments, which matters most for texts of
        // different length such as "abc" and "abcd".
        EXPECT_EQ(names_equal_ascii_ci(c.b, c.a), c.equal);
    }
}

// The direction of folding decides the order of the characters between 'Z' (0x5A) and 'a' (0x61).
// '_' is 0x5F, so it comes before a letter folded to lower case but would come after one folded to
// upper case.
TEST(WideText, CompareFoldsToLowerCaseLikeWcsicmp) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int sign;
    } cases[] = {
        {u"alpha", u"Beta", -1}, {u"ALPHA", u"alpha", 0}, {u"abc", u"ab", 1},
        {u"_", u"a", -1},  // '_' sorts before the folded 'a', as it does against 'A' lowered
        {u"Z", u"_", 1},         {u"\u00e9", u"z", 1},    {u"", u"a", -1},
    };
    for (const Case& c : cases) {
        int32_t r = compare_text_ci(c.a, c.b);
        // Reduced to -1, 0 or 1, since only the sign of the result is tested, not its size.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

TEST(WideText, CopyTruncatesAndReportsWhenTooLong) {
    char16_t out[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_TRUE(text_copy(out, 4, u"abc"));
    EXPECT_EQ(std::u16string(out), u"abc");
    EXPECT_FALSE(text_copy(out, 4, u"abcd"));
    EXPECT_EQ(std::u16string(out), u"abc");
    // With no capacity there is not even room for a terminator.
    EXPECT_FALSE(text_copy(out, 0, u"a"));
    EXPECT_EQ(text_length(u"Round"), 5);
}

TEST(TextFormat, ProducesThePatternsOfTheApp) {
    char16_t out[64];
    EXPECT_EQ(format_text(out, 64, u"%04d-%02d-%02d", 2024, 5, 1), 10);
    EXPECT_EQ(std::u16string(out), u"2024-05-01");
    // The smallest 64-bit value is written as a subtraction because its digits alone exceed long
    // long. It takes 20 characters and ":00:05" another 6, hence 26.
    EXPECT_EQ(format_text(out, 64, u"%lld:%02d:%02d", -9223372036854775807LL - 1, 0, 5), 26);
    EXPECT_EQ(std::u16string(out), u"-9223372036854775808:00:05");
    // The sign counts towards the width: -7 under %03d becomes "-07", with one zero.
    format_text(out, 64, u"[%3d|%03d|%d%%]", 7, -7, 0);
    EXPECT_EQ(std::u16string(out), u"[  7|-07|0%]");
    format_text(out, 64, u"\"%ls\" --minimized", u"C:\\Q\\quorimo.exe");
    EXPECT_EQ(std::u16string(out), u"\"C:\\Q\\quorimo.exe\" --minimized");
}

TEST(TextFormat, ReportsOverflowAndKeepsTheTerminator) {
    char16_t out[6] = {u'?', u'?', u'?', u'?', u'?', u'?'};
    EXPECT_EQ(format_text(out, 6, u"%ls", u"abcde"), 5);
    // Six letters and the terminator need seven units, so the first five stay and the result is
    // -1.
    EXPECT_EQ(format_text(out, 6, u"%ls", u"abcdef"), -1);
    EXPECT_EQ(std::u16string(out), u"abcde");
    EXPECT_EQ(format_text(out, 0, u"x"), -1);
    // The call with capacity 0 must write nothing, so the 'a' of the earlier text is still there.
    EXPECT_EQ(out[0], u'a');
}
