// Command-line words as the system's splitter gives them: the program path's
// own rule, blanks, quotes, backslashes before quotes, and words longer
// than the caller's buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_word_cases.h"
#include "text/command_words.h"

namespace {

// Runs the portable splitter over whole command lines and compares the words with a table that the
// Windows test holds against the system's splitter, so a changed entry changes what both tests
// demand. The helper creates one reader per line and calls it until it reports the end, since the
// reader keeps the position between calls. The second test calls the reader directly, because what
// it checks, the length of a cut word, is dropped by the helper.
std::vector<std::u16string> words_of(const char16_t* line, int32_t capacity = 256) {
    std::vector<std::u16string> words;
    CommandWords reader = command_words_of(line);
    // All words of a line are written over one another in this buffer. Reading them back through
    // c_str() stops at the terminator, so the tail of a longer earlier word is not taken along.
    std::u16string buffer(static_cast<size_t>(capacity), u'\0');
    int32_t length = 0;
    while (next_command_word(&reader, &buffer[0], capacity, &length)) words.emplace_back(buffer.c_str());
    return words;
}

}  // namespace

const std::vector<WordsCase> COMMAND_WORD_CASES = {
    {u"q.exe", {u"q.exe"}},
    {u"\"C:\\Program Files\\q.exe\" --toggle", {u"C:\\Program Files\\q.exe", u"--toggle"}},
    {u"\"C:\\a\\\"x --status", {u"C:\\a\\", u"x", u"--status"}},  // no escapes in the path
    {u"q.exe  \t --a\t\tb  ", {u"q.exe", u"--a", u"b"}},
    {u"q.exe \"\" x", {u"q.exe", u"", u"x"}},
    {u"q.exe --project \"Big \\\"Q\\\" \u00e9t\u00e9\"", {u"q.exe", u"--project", u"Big \"Q\" \u00e9t\u00e9"}},
    {u"q.exe a\\\\b \\\\\\\\\"c d\" e\\\\\\\"f", {u"q.exe", u"a\\\\b", u"\\\\c d", u"e\\\"f"}},
    {u"q.exe \"D:\\x\\\\\" y", {u"q.exe", u"D:\\x\\", u"y"}},
    {u"q.exe \"D:\\x\\\" y", {u"q.exe", u"D:\\x\" y"}},  // an escaped quote runs on
    {u"q.exe \"a\"\"b\" c", {u"q.exe", u"a\"b c"}},      // the tripled-quote rule
    {u"q.exe a\"\"b", {u"q.exe", u"ab"}},
    {u"q.exe \"\"\" x", {u"q.exe", u"\"", u"x"}},
    {u"q.exe \"unterminated text", {u"q.exe", u"unterminated text"}},
    // Backslashes and quotes next to each other; each note is the line as typed.
    {u"q.exe \\\\\"\\\"", {u"q.exe", u"\\\""}},                      // \\"\"  2 backslashes open, 1 escapes
    {u"q.exe \\\"\\\\\" x", {u"q.exe", u"\"\\ x"}},                  // \"\\" x  escaped, then opening
    {u"q.exe \"\\\\\"\\\"\" x", {u"q.exe", u"\\\" x"}},              // "\\"\"" x  closes, escapes, opens
    {u"q.exe a\\\\\\\"b\"\\\\\" c", {u"q.exe", u"a\\\"b\\", u"c"}},  // a\\\"b"\\" c  literal, then closing
    {u"q.exe \\\\\\\\\"a b\"", {u"q.exe", u"\\\\a b"}},              // \\\\"a b"  4 backslashes give 2
    {u"q.exe \"\\\"\" x", {u"q.exe", u"\"", u"x"}},                  // "\"" x  a quote after an escaped one closes
    {u"q.exe \"a\\\\\"\"b\"", {u"q.exe", u"a\\\"b"}},                // "a\\""b"  a doubled quote after backslashes
    {u"q.exe \"a\"\"\" b", {u"q.exe", u"a\" b"}},                    // "a""" b  after the doubled quote, a third opens
};

TEST(CommandWords, SplitsAsTheSystemSplitterDoes) {
    for (const WordsCase& c : COMMAND_WORD_CASES) {
        EXPECT_EQ(words_of(c.line), c.words) << std::string(c.line, c.line + std::u16string(c.line).size());
    }
}

TEST(CommandWords, CutsALongWordButTellsItsLengthAndGoesOn) {
    // After the C++ escapes the line holds three backslashes and a quote: two of them give one
    // backslash, and the third makes the quote literal.
    CommandWords reader = command_words_of(u"q.exe abcdefgh\\\\\\\"ij k");
    char16_t out[5];
    int32_t length = 0;
    ASSERT_TRUE(next_command_word(&reader, out, 5, &length));
    ASSERT_TRUE(next_command_word(&reader, out, 5, &length));
    EXPECT_EQ(std::u16string(out), u"abcd");
    EXPECT_EQ(length, 12);  // abcdefgh\"ij
    // The rest of the cut word must be consumed: this call gives "k", not "efgh".
    ASSERT_TRUE(next_command_word(&reader, out, 5, &length));
    EXPECT_EQ(std::u16string(out), u"k");
    EXPECT_FALSE(next_command_word(&reader, out, 5, &length));
    CommandWords none = command_words_of(nullptr);
    ASSERT_TRUE(next_command_word(&none, out, 5, &length));  // an empty program path
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(next_command_word(&none, out, 5, &length));
}
