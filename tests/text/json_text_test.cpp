// JSON strings for scripts: every character that JSON reserves is escaped,
// other text is UTF-8, and a result that does not fit is refused.
#include <gtest/gtest.h>

#include <string>

#include "text/json_text.h"

TEST(JsonString, EscapesWhatJsonReservesAndWritesTheRestAsUtf8) {
    struct Case {
        const char16_t* text;
        std::string json;
    } cases[] = {
        {u"", "\"\""},
        {u"Alpha", "\"Alpha\""},
        {u"say \"hi\" C:\\x\\", "\"say \\\"hi\\\" C:\\\\x\\\\\""},
        {u"\b\f\n\r\t\x01\x1f\x7f", "\"\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\""},
        {u"Caf\u00e9 \u65e5\u672c \U0001F600", "\"Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\""},
        {u"a\xD800z\xDC00", "\"a\\ud800z\\udc00\""},  // unpaired surrogates
        {u"\u2028/", "\"\xE2\x80\xA8/\""},
        // The last code point of each length and the first of the next.
        {u"\u007f\u0080", "\"\x7F\xC2\x80\""},
        {u"\u07ff\u0800", "\"\xDF\xBF\xE0\xA0\x80\""},
        {u"\uffff\U00010000", "\"\xEF\xBF\xBF\xF0\x90\x80\x80\""},
        {u"\U0010FFFF", "\"\xF4\x8F\xBF\xBF\""},
    };
    for (const Case& c : cases) {
        char out[64] = "x:";
        int32_t length = append_json_string(out, 64, 2, c.text);
        EXPECT_EQ(std::string(out), "x:" + c.json);
        EXPECT_EQ(length, static_cast<int32_t>(c.json.size()) + 2);
    }
}

TEST(JsonString, RefusesWhatDoesNotFitWithItsTerminator) {
    char out[8];
    EXPECT_EQ(append_json_string(out, 8, 0, u"abcde"), 7);  // "abcde" and the terminator
    EXPECT_EQ(append_json_string(out, 7, 0, u"abcde"), -1);
    EXPECT_EQ(append_json_string(out, 8, 2, u"\u00e9\u00e9"), -1);
    EXPECT_EQ(append_json_string(out, 8, 8, u""), -1);
}
