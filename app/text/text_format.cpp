// A small printf for UTF-16 and byte output: only the conversions the app's
// texts and files use, one engine for both unit types.
#include "text/text_format.h"

namespace {

template <typename Unit>
struct Sink {
    Unit* out;
    size_t capacity;
    size_t length;  // units produced, also past the capacity
};

template <typename Unit>
void put(Sink<Unit>* sink, Unit c) {
    if (sink->length + 1 < sink->capacity) sink->out[sink->length] = c;
    sink->length++;
}

template <typename Unit>
void put_padding(Sink<Unit>* sink, int32_t count, Unit pad) {
    for (int32_t i = 0; i < count; i++) put(sink, pad);
}

template <typename Unit>
void put_integer(Sink<Unit>* sink, long long value, int32_t width, bool zero_pad) {
    Unit digits[24];
    int32_t n = 0;
    // Work with the negative magnitude so the smallest value does not overflow.
    long long v = value < 0 ? value : -value;
    do {
        digits[n++] = static_cast<Unit>('0' - (v % 10));
        v /= 10;
    } while (v != 0);
    int32_t used = n + (value < 0 ? 1 : 0);
    if (!zero_pad) put_padding(sink, width - used, static_cast<Unit>(' '));
    if (value < 0) put(sink, static_cast<Unit>('-'));
    if (zero_pad) put_padding(sink, width - used, static_cast<Unit>('0'));
    while (n > 0) put(sink, digits[--n]);
}

template <typename Unit>
void put_text(Sink<Unit>* sink, const Unit* text, int32_t width) {
    int32_t length = 0;
    while (text[length] != 0) length++;
    put_padding(sink, width - length, static_cast<Unit>(' '));
    for (int32_t i = 0; i < length; i++) put(sink, text[i]);
}

// Formats into `sink` and terminates what fit; returns the whole length.
template <typename Unit>
size_t format_into(Sink<Unit>* sink, const Unit* pattern, va_list args) {
    // The text conversion: %ls in UTF-16 patterns, %s in byte patterns.
    constexpr bool WIDE = sizeof(Unit) > 1;
    for (const Unit* p = pattern; *p != 0; p++) {
        if (*p != '%') {
            put(sink, *p);
            continue;
        }
        p++;
        bool zero_pad = false;
        if (*p == '0') {
            zero_pad = true;
            p++;
        }
        int32_t width = 0;
        if (*p == '*') {
            width = va_arg(args, int);
            p++;
        }
        while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
        if (*p == 'd') {
            put_integer(sink, va_arg(args, int), width, zero_pad);
        } else if (p[0] == 'l' && p[1] == 'l' && p[2] == 'd') {
            put_integer(sink, va_arg(args, long long), width, zero_pad);
            p += 2;
        } else if (WIDE && p[0] == 'l' && p[1] == 's') {
            put_text(sink, va_arg(args, const Unit*), width);
            p++;
        } else if (!WIDE && *p == 's') {
            put_text(sink, va_arg(args, const Unit*), width);
        } else if (*p == '%') {
            put(sink, static_cast<Unit>('%'));
        } else {
            break;  // an unknown conversion ends the text: patterns are the app's own
        }
    }
    if (sink->capacity > 0) sink->out[sink->length < sink->capacity ? sink->length : sink->capacity - 1] = 0;
    return sink->length;
}

}  // namespace

int32_t format_text(char16_t* out, int32_t capacity, const char16_t* pattern, ...) {
    if (capacity <= 0) return -1;
    Sink<char16_t> sink = {out, static_cast<size_t>(capacity), 0};
    va_list args;
    va_start(args, pattern);
    size_t length = format_into(&sink, pattern, args);
    va_end(args);
    return length < sink.capacity ? static_cast<int32_t>(length) : -1;
}

int32_t format_bytes_list(char* out, size_t capacity, const char* pattern, va_list args) {
    Sink<char> sink = {out, capacity, 0};
    return static_cast<int32_t>(format_into(&sink, pattern, args));
}

int32_t format_bytes(char* out, size_t capacity, const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    int32_t length = format_bytes_list(out, capacity, pattern, args);
    va_end(args);
    return length;
}
