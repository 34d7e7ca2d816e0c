// The word splitter against the system's own CommandLineToArgvW, on the
// table of command_words_test.
#include "platform/win32_api.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_word_cases.h"

// Feeds each line of the shared table to the system's splitter and compares its words with the
// table's, so that the portable splitter is held to expectations that Windows itself confirms.
TEST(CommandWordsWin32, TheTableIsWhatTheSystemSplitterGives) {
    for (const WordsCase& c : COMMAND_WORD_CASES) {
        int count = 0;
        wchar_t** argv = CommandLineToArgvW(reinterpret_cast<const wchar_t*>(c.line), &count);
        ASSERT_NE(argv, nullptr);
        std::vector<std::u16string> words;
        for (int i = 0; i < count; i++) words.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
        // One block holds the pointers and their strings, so the words are copied before this
        // single call.
        LocalFree(argv);
        EXPECT_EQ(words, c.words) << "case " << (&c - COMMAND_WORD_CASES.data());
    }
}
