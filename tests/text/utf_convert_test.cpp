// Strict UTF-8 <-> UTF-16: every malformed form is refused.
#include <gtest/gtest.h>

#include <string>

#include "text/utf_convert.h"

TEST(Utf8ToUtf16, AcceptsValidTextOfEveryLength) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"Writing", u"Writing"},
        {"Caf\xC3\xA9", u"Café"},
        {"\xE2\x80\xA6", u"\u2026"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        // The last code point of each length and the first of the next.
        {"\x7F\xC2\x80", u"\u007f\u0080"},
        {"\xDF\xBF\xE0\xA0\x80", u"\u07ff\u0800"},
        {"\xEF\xBF\xBF\xF0\x90\x80\x80", u"\uffff\U00010000"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        char16_t out[16];
        int32_t n = utf16_from_utf8(out, 16, c.utf8.data(), static_cast<int32_t>(c.utf8.size()));
        ASSERT_EQ(n, static_cast<int32_t>(c.utf16.size())) << c.utf8;
        EXPECT_EQ(std::u16string(out, n), c.utf16);
        EXPECT_EQ(out[n], 0);
        // And back, but for the NUL that ends the UTF-16 text there.
        if (c.utf16.find(u'\0') != std::u16string::npos) continue;
        char back[16];
        EXPECT_EQ(utf8_from_utf16(back, 16, c.utf16.c_str()), static_cast<int32_t>(c.utf8.size())) << c.utf8;
        EXPECT_EQ(std::string(back), c.utf8);
    }
}

TEST(Utf8ToUtf16, RejectsMalformedBytes) {
    const char* cases[] = {
        "\x80",              // lone continuation byte
        "\xC3",              // truncated sequence
        "\xC3(",             // bad continuation
        "\xC0\xAF",          // overlong '/'
        "\xE0\x80\xAF",      // overlong, three bytes
        "\xF0\x80\x80\xAF",  // overlong, four bytes
        "\xF0\x8F\xBF\xBF",  // overlong U+FFFF
        "\xED\xA0\x80",      // encoded high surrogate
        "\xED\xBF\xBF",      // encoded low surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xFF",
        "\xFE",
    };
    for (const char* c : cases) {
        char16_t out[8];
        EXPECT_EQ(utf16_from_utf8(out, 8, c, static_cast<int32_t>(std::string(c).size())), -1) << c;
    }
}

TEST(Utf8ToUtf16, RejectsWhatDoesNotFitWithItsTerminator) {
    char16_t out[4];
    // Three units and the terminator fill the four exactly; a fourth letter leaves no room for the
    // terminator.
    EXPECT_EQ(utf16_from_utf8(out, 4, "abc", 3), 3);
    EXPECT_EQ(utf16_from_utf8(out, 4, "abcd", 4), -1);
    EXPECT_EQ(utf16_from_utf8(out, 3, "a\xF0\x9F\x98\x80", 5), -1);  // the pair needs two units
}

TEST(Utf16ToUtf8, EncodesAndRefusesUnpairedSurrogates) {
    char out[16];
    // 3 bytes for "Caf", 2 for the e with acute, 3 for the ellipsis and 4 for the surrogate pair
    // make 12.
    EXPECT_EQ(utf8_from_utf16(out, 16, u"Caf\u00e9\u2026\U0001F600"), 12);
    EXPECT_EQ(std::string(out), "Caf\xC3\xA9\xE2\x80\xA6\xF0\x9F\x98\x80");
    const char16_t lone_high[] = {u'a', 0xD800, u'b', 0};
    const char16_t lone_low[] = {0xDC00, 0};
    const char16_t high_at_end[] = {u'a', 0xDBFF, 0};
    EXPECT_EQ(utf8_from_utf16(out, 16, lone_high), -1);
    EXPECT_EQ(utf8_from_utf16(out, 16, lone_low), -1);
    EXPECT_EQ(utf8_from_utf16(out, 16, high_at_end), -1);
    EXPECT_FALSE(is_valid_utf16(lone_high));
    EXPECT_FALSE(is_valid_utf16(high_at_end));
    EXPECT_TRUE(is_valid_utf16(u"\U0001F600x"));
    EXPECT_EQ(utf8_from_utf16(out, 3, u"\u00e9\u00e9"), -1);  // four bytes do not fit in three
}
