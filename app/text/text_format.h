// printf-style formatting into UTF-16 buffers, for the few patterns the app
// shows: %d with an optional '0' flag and width, %lld, %ls (a char16_t text)
// and %%. The output buffer comes first, then its capacity in units.
#pragma once
#include <cstdint>

// Writes the formatted text and a terminator. Returns its length, or -1 when
// it did not fit (then `out` holds the part that fit, terminated). Nothing is
// written when capacity is 0 or less (the result is then -1).
int32_t format_text(char16_t* out, int32_t capacity, const char16_t* pattern, ...);
