// A small printf for UTF-16 output: only the conversions the app's texts use.
#include "text/text_format.h"

#include <cstdarg>

namespace {

struct Sink {
    char16_t* out;
    int32_t capacity;
    int32_t length;  // units produced, also past the capacity
};

void put(Sink* sink, char16_t c) {
    if (sink->length < sink->capacity - 1) sink->out[sink->length] = c;
    sink->length++;
}

void put_integer(Sink* sink, long long value, int32_t width, bool zero_pad) {
    char16_t digits[24];
    int32_t n = 0;
    // Work with the negative magnitude so the smallest value does not overflow.
    long long v = value < 0 ? value : -value;
    do {
        digits[n++] = static_cast<char16_t>(u'0' - (v % 10));
        v /= 10;
    } while (v != 0);
    int32_t used = n + (value < 0 ? 1 : 0);
    if (!zero_pad)
        for (; used < width; used++) put(sink, u' ');
    if (value < 0) put(sink, u'-');
    if (zero_pad)
        for (; used < width; used++) put(sink, u'0');
    while (n > 0) put(sink, digits[--n]);
}

}  // namespace

int32_t format_text(char16_t* out, int32_t capacity, const char16_t* pattern, ...) {
    if (capacity <= 0) return -1;
    Sink sink = {out, capacity, 0};
    va_list args;
    va_start(args, pattern);
    for (const char16_t* p = pattern; *p != 0; p++) {
        if (*p != u'%') {
            put(&sink, *p);
            continue;
        }
        p++;
        bool zero_pad = false;
        if (*p == u'0') {
            zero_pad = true;
            p++;
        }
        int32_t width = 0;
        while (*p >= u'0' && *p <= u'9') width = width * 10 + (*p++ - u'0');
        if (*p == u'd') {
            put_integer(&sink, va_arg(args, int), width, zero_pad);
        } else if (p[0] == u'l' && p[1] == u'l' && p[2] == u'd') {
            put_integer(&sink, va_arg(args, long long), width, zero_pad);
            p += 2;
        } else if (p[0] == u'l' && p[1] == u's') {
            for (const char16_t* s = va_arg(args, const char16_t*); *s != 0; s++) put(&sink, *s);
            p++;
        } else if (*p == u'%') {
            put(&sink, u'%');
        } else {
            break;  // an unknown conversion ends the text: patterns are the app's own
        }
    }
    va_end(args);
    bool fits = sink.length < capacity;
    out[fits ? sink.length : capacity - 1] = 0;
    return fits ? sink.length : -1;
}
