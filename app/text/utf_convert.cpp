// Strict UTF-8 <-> UTF-16: every malformed input is refused rather than
// repaired, so a name that does not round-trip is never stored.
#include "text/utf_convert.h"

static bool is_high_surrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
static bool is_low_surrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Decodes one code point starting at `in[*pos]`; false on any malformed form.
static bool decode_utf8(const unsigned char* in, int32_t length, int32_t* pos, uint32_t* out) {
    uint32_t b0 = in[*pos];
    int32_t extra;
    uint32_t cp;
    uint32_t smallest;
    if (b0 < 0x80) {
        *out = b0;
        (*pos)++;
        return true;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        // `smallest` is the first code point that needs this many bytes; the check after the loop
        // compares against it to refuse longer spellings of smaller values.
        extra = 1, cp = b0 & 0x1F, smallest = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, cp = b0 & 0x0F, smallest = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, cp = b0 & 0x07, smallest = 0x10000;
    } else {
        return false;  // continuation byte, C0/C1 overlong lead, or beyond U+10FFFF
    }
    // Checked before the loop reads ahead, so a sequence cut off by the end of the input is
    // refused and no byte past `length` is touched.
    if (length - *pos - 1 < extra) return false;
    for (int32_t i = 1; i <= extra; i++) {
        uint32_t b = in[*pos + i];
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below 0x800; ED A0 80
    // gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    *pos += extra + 1;
    *out = cp;
    return true;
}

int32_t utf16_from_utf8(char16_t* out, int32_t capacity, const char* utf8, int32_t length) {
    const unsigned char* in = reinterpret_cast<const unsigned char*>(utf8);
    int32_t n = 0;
    for (int32_t pos = 0; pos < length;) {
        uint32_t cp;
        if (!decode_utf8(in, length, &pos, &cp)) return -1;
        int32_t units = cp >= 0x10000 ? 2 : 1;
        // The last unit is kept for the terminator, and a pair is refused whole, so half of one is
        // never written.
        if (n + units > capacity - 1) return -1;
        if (units == 1) {
            out[n++] = static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600 here: the top ten bits, 0x3D, give D83D and the low ten,
            // 0x200, give DE00.
            cp -= 0x10000;
            out[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    // Empty input skips the loop and its capacity test, so the room for the terminator is checked
    // here.
    if (capacity <= 0) return -1;
    out[n] = 0;
    return n;
}

int32_t utf8_from_utf16(char* out, int32_t capacity, const char16_t* text) {
    int32_t n = 0;
    for (int32_t i = 0; text[i] != 0; i++) {
        uint32_t cp = text[i];
        if (is_high_surrogate(cp)) {
            // Reading one unit ahead is within the text: at worst it is the terminator, which is
            // no low surrogate and so refuses the text.
            if (!is_low_surrogate(text[i + 1])) return -1;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            i++;
        } else if (is_low_surrogate(cp)) {
            return -1;
        }
        int32_t bytes = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        if (n + bytes > capacity - 1) return -1;
        if (bytes == 1) {
            out[n++] = static_cast<char>(cp);
            continue;
        }
        static const unsigned char lead[5] = {0, 0, 0xC0, 0xE0, 0xF0};
        // The lead byte takes the bits left above the six-bit groups. U+20AC has three bytes: 0xE0
        // | 2 gives E2, then the groups 0x02 and 0x2C give 82 and AC.
        out[n] = static_cast<char>(lead[bytes] | (cp >> (6 * (bytes - 1))));
        for (int32_t k = 1; k < bytes; k++)
            out[n + k] = static_cast<char>(0x80 | ((cp >> (6 * (bytes - 1 - k))) & 0x3F));
        n += bytes;
    }
    // An empty text reaches this line without any capacity test.
    if (capacity <= 0) return -1;
    out[n] = 0;
    return n;
}

bool is_valid_utf16(const char16_t* text) {
    for (int32_t i = 0; text[i] != 0; i++) {
        if (is_high_surrogate(text[i])) {
            if (!is_low_surrogate(text[i + 1])) return false;
            i++;
        } else if (is_low_surrogate(text[i])) {
            return false;
        }
    }
    return true;
}
