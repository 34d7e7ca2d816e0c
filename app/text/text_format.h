// printf-style formatting into fixed buffers, for the few patterns the app
// writes: %d with an optional '0' flag and width, %lld, a text (%ls of
// char16_t in UTF-16 patterns, %s of char in byte patterns, where %*s takes
// its width from an int argument and pads on the left), and %%. Numbers
// always use the C locale's digits. The output buffer comes first, then its
// capacity in units. An unknown conversion ends the text.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>

// Checked by the compiler as printf patterns (the C99 printf on MinGW).
#if defined(__MINGW32__)
#include <cstdio>  // __MINGW_PRINTF_FORMAT
#define TEXT_FORMAT_CHECK(pattern, first) __attribute__((format(__MINGW_PRINTF_FORMAT, pattern, first)))
#else
#define TEXT_FORMAT_CHECK(pattern, first) __attribute__((format(printf, pattern, first)))
#endif

// Writes the formatted text and a terminator. Returns its length, or -1 when
// it did not fit (then `out` holds the part that fit, terminated). Nothing is
// written when capacity is 0 or less (the result is then -1).
int32_t format_text(char16_t* out, int32_t capacity, const char16_t* pattern, ...);

// Formats bytes as C99's snprintf does: returns the length of the whole
// text, and writes at most `capacity` - 1 bytes of it and a terminator
// (nothing when `capacity` is 0).
int32_t format_bytes(char* out, size_t capacity, const char* pattern, ...) TEXT_FORMAT_CHECK(3, 4);
int32_t format_bytes_list(char* out, size_t capacity, const char* pattern, va_list args);
