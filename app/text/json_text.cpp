// JSON strings from UTF-16 text; see json_text.h.
#include "text/json_text.h"

namespace {

struct Bytes {
    char* out;
    int32_t capacity;
    int32_t length;
    bool fits;
};

// Keeps the last byte of the buffer free for the terminator. Once a byte is refused, length stays
// at capacity - 1, so every later byte is refused too and fits stays false.
void put(Bytes* bytes, uint32_t byte) {
    if (bytes->length >= bytes->capacity - 1) {
        bytes->fits = false;
        return;
    }
    bytes->out[bytes->length++] = static_cast<char>(byte);
}

void put_escape(Bytes* bytes, uint32_t unit) {
    static const char digits[] = "0123456789abcdef";
    put(bytes, '\\');
    put(bytes, 'u');
    for (int32_t shift = 12; shift >= 0; shift -= 4) put(bytes, static_cast<uint8_t>(digits[(unit >> shift) & 0xF]));
}

// Writes one to four UTF-8 bytes; the shifts bind tighter than the masks' OR. For 0xE9 the lead
// byte is 0xC0 | 3 = 0xC3 and the second is 0x80 | 0x29 = 0xA9.
void put_code_point(Bytes* bytes, uint32_t point) {
    if (point < 0x80) {
        put(bytes, point);
    } else if (point < 0x800) {
        put(bytes, 0xC0 | point >> 6);
        put(bytes, 0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        put(bytes, 0xE0 | point >> 12);
        put(bytes, 0x80 | (point >> 6 & 0x3F));
        put(bytes, 0x80 | (point & 0x3F));
    } else {
        put(bytes, 0xF0 | point >> 18);
        put(bytes, 0x80 | (point >> 12 & 0x3F));
        put(bytes, 0x80 | (point >> 6 & 0x3F));
        put(bytes, 0x80 | (point & 0x3F));
    }
}

void put_unit(Bytes* bytes, char16_t unit) {
    switch (unit) {
    case u'"':
        put(bytes, '\\');
        put(bytes, '"');
        return;
    case u'\\':
        put(bytes, '\\');
        put(bytes, '\\');
        return;
    case u'\b':
        put(bytes, '\\');
        put(bytes, 'b');
        return;
    case u'\f':
        put(bytes, '\\');
        put(bytes, 'f');
        return;
    case u'\n':
        put(bytes, '\\');
        put(bytes, 'n');
        return;
    case u'\r':
        put(bytes, '\\');
        put(bytes, 'r');
        return;
    case u'\t':
        put(bytes, '\\');
        put(bytes, 't');
        return;
    default: break;
    }
    // Control characters without a short escape above still may not stand raw in a JSON string.
    if (unit < 0x20) {
        put_escape(bytes, unit);
    } else {
        put_code_point(bytes, unit);
    }
}

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

int32_t append_json_string(char* out, int32_t capacity, int32_t length, const char16_t* text) {
    // Refused before anything is written, so `out` is left untouched.
    if (capacity < 1 || length < 0 || length >= capacity) return -1;
    Bytes bytes = {out, capacity, length, true};
    put(&bytes, '"');
    for (int32_t i = 0; text[i] != 0; i++) {
        char16_t unit = text[i];
        // Reading text[i + 1] stays inside the text, because unit is not the terminator.
        if (is_high_surrogate(unit) && is_low_surrogate(text[i + 1])) {
            // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            put_code_point(&bytes, 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) +
                                       (static_cast<uint32_t>(text[i + 1]) - 0xDC00));
            i++;
        } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            // Half a pair has no valid UTF-8 form, so it is kept as an ASCII escape.
            put_escape(&bytes, unit);
        } else {
            put_unit(&bytes, unit);
        }
    }
    put(&bytes, '"');
    // In bounds even after an overflow, when `out` holds the cut text and the result is -1.
    out[bytes.length] = 0;
    return bytes.fits ? bytes.length : -1;
}
