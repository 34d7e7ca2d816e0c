// Pieces of JSON text in UTF-8, for the one-line answers that scripts read.
#pragma once
#include <cstdint>

// Appends `text` as a JSON string, quotes included, to the `length` bytes
// already in `out` and terminates it. A quote and a backslash are escaped
// with a backslash, control characters as \b \f \n \r \t or \u00XX, other
// text is UTF-8; an unpaired surrogate, which has no UTF-8 form, is written
// as its \uXXXX escape. Returns the new length, or -1 (with `out`
// unspecified) when the result and its terminator do not fit in `capacity`.
int32_t append_json_string(char* out, int32_t capacity, int32_t length, const char16_t* text);
