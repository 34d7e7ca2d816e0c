// Command lines and the words CommandLineToArgvW gives for them: the
// splitter's test checks the portable splitter against the table, and in
// the Windows build a second test checks the table against the system.
#pragma once
#include <string>
#include <vector>

struct WordsCase {
    const char16_t* line;
    std::vector<std::u16string> words;
};

extern const std::vector<WordsCase> COMMAND_WORD_CASES;
