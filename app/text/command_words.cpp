// Command-line words with the system splitter's quoting; see command_words.h.
#include "text/command_words.h"

namespace {

bool is_separator(char16_t unit) { return unit == u' ' || unit == u'\t'; }

const char16_t* skip_separators(const char16_t* at) {
    while (is_separator(*at)) at++;
    return at;
}

// Appends a unit to the word being read: counted always, stored while it fits.
struct WordOut {
    char16_t* out;
    int32_t capacity;
    int32_t length;
};

void put(WordOut* word, char16_t unit) {
    if (word->length < word->capacity - 1) word->out[word->length] = unit;
    word->length++;
}

void finish(WordOut* word) {
    if (word->capacity < 1) return;
    int32_t end = word->length < word->capacity - 1 ? word->length : word->capacity - 1;
    word->out[end] = 0;
}

}  // namespace

CommandWords command_words_of(const char16_t* cmdline) {
    static const char16_t empty[] = u"";
    return CommandWords{cmdline != nullptr ? cmdline : empty, false};
}

bool next_command_word(CommandWords* words, char16_t* out, int32_t capacity, int32_t* length) {
    WordOut word = {out, capacity, 0};
    const char16_t* at = words->at;
    if (!words->first_done) {
        words->first_done = true;
        if (*at == u'"') {
            for (at++; *at != 0 && *at != u'"'; at++) put(&word, *at);
            if (*at == u'"') at++;
        } else {
            for (; *at != 0 && !is_separator(*at); at++) put(&word, *at);
        }
        words->at = skip_separators(at);
        finish(&word);
        *length = word.length;
        return true;
    }
    if (*at == 0) return false;
    // quotes counts the quotes of the current quoted part the way the
    // system's splitter does: 1 inside a part, and a third one in a row
    // stands for a literal quote.
    int32_t quotes = 0;
    int32_t backslashes = 0;
    while (*at != 0 && !(is_separator(*at) && quotes == 0)) {
        if (*at == u'\\') {
            put(&word, *at++);
            backslashes++;
            continue;
        }
        if (*at != u'"') {
            put(&word, *at++);
            backslashes = 0;
            continue;
        }
        // Half of the backslashes before a quote stay.
        word.length -= backslashes - backslashes / 2;
        if (backslashes % 2 == 1) {
            put(&word, u'"');
        } else {
            quotes++;
        }
        at++;
        backslashes = 0;
        for (; *at == u'"'; at++) {
            if (++quotes == 3) {
                put(&word, u'"');
                quotes = 0;
            }
        }
        if (quotes == 2) quotes = 0;
    }
    words->at = skip_separators(at);
    finish(&word);
    *length = word.length;
    return true;
}
