// The words of a process's command line, split as the system's
// CommandLineToArgvW splits it, so that a word a script quotes for any
// Windows program reaches this one unchanged. Words are read one at a time
// into a caller's buffer: nothing is allocated, whatever the line's length.
#pragma once
#include <cstdint>

// A position in a command line. The first word (the program's path) is
// split by its own rule: it ends at the next quote when it starts with one,
// else at the first blank or tab, and backslashes mean nothing in it.
struct CommandWords {
    const char16_t* at;
    bool first_done;
};

// A reader at the start of `cmdline` (none counts as empty).
CommandWords command_words_of(const char16_t* cmdline);

// The next word into `out` (at most `capacity` - 1 units and a terminator)
// and its whole length into `*length`; a longer word is cut in `out` but
// `*length` tells. False at the end of the line. Blanks and tabs separate
// words outside quotes; 2n backslashes before a quote give n backslashes
// and the quote opens or closes a quoted part, 2n + 1 give n backslashes
// and a literal quote; other backslashes are literal; inside a quoted
// part a doubled quote gives one literal quote and closes it.
bool next_command_word(CommandWords* words, char16_t* out, int32_t capacity, int32_t* length);
