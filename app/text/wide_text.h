// UTF-16 text in fixed-capacity char16_t buffers: the core's only string type.
// Capacities count UTF-16 units including the terminator, so limits are the
// same on Windows and in the native build.
#pragma once
#include <cstdint>

// Units before the terminator.
int32_t text_length(const char16_t* text);
// Copies `source` into `out` (capacity units, terminator included). Returns
// false, with `out` holding as much as fits and a terminator, when it does
// not fit; nothing is written when capacity is 0 or less.
bool text_copy(char16_t* out, int32_t capacity, const char16_t* source);
// Exact unit-by-unit equality.
bool texts_equal(const char16_t* a, const char16_t* b);
// Equality where only 'A'..'Z' fold to 'a'..'z'; every other unit must match
// exactly and the texts must end together.
bool names_equal_ascii_ci(const char16_t* a, const char16_t* b);
// Three-way order of the C locale's _wcsicmp: 'A'..'Z' fold to 'a'..'z',
// then units compare as unsigned numbers. Negative, 0 or positive.
int32_t compare_text_ci(const char16_t* a, const char16_t* b);
