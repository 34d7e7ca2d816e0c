// Length, copy and comparisons of NUL-terminated UTF-16 texts.
#include "text/wide_text.h"

static char16_t fold_ascii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

int32_t text_length(const char16_t* text) {
    int32_t n = 0;
    while (text[n] != 0) n++;
    return n;
}

bool text_copy(char16_t* out, int32_t capacity, const char16_t* source) {
    if (capacity <= 0) return false;
    int32_t i = 0;
    for (; source[i] != 0; i++) {
        // Only the last slot is left and the source still has a unit, so the text is cut here. A
        // source of exactly capacity - 1 units leaves the loop normally and counts as fitting.
        if (i == capacity - 1) {
            out[i] = 0;
            return false;
        }
        out[i] = source[i];
    }
    out[i] = 0;
    return true;
}

bool texts_equal(const char16_t* a, const char16_t* b) {
    // Testing `a` for the end is enough: if `b` ends first, its 0 differs from the unit in `a` and
    // stops the loop.
    while (*a != 0 && *a == *b) {
        a++;
        b++;
    }
    return *a == *b;
}

bool names_equal_ascii_ci(const char16_t* a, const char16_t* b) {
    while (*a != 0 && fold_ascii(*a) == fold_ascii(*b)) {
        a++;
        b++;
    }
    return fold_ascii(*a) == fold_ascii(*b);
}

int32_t compare_text_ci(const char16_t* a, const char16_t* b) {
    for (;; a++, b++) {
        char16_t ca = fold_ascii(*a);
        char16_t cb = fold_ascii(*b);
        // Equal units of 0 mean both texts ended together, giving 0. A text that is a prefix of
        // the other sorts first, because its terminator is below every other unit.
        if (ca != cb || ca == 0) return static_cast<int32_t>(ca) - static_cast<int32_t>(cb);
    }
}
