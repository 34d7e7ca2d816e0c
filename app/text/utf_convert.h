// Strict conversion between UTF-8 bytes and UTF-16 units. Invalid bytes,
// overlong forms, encoded surrogates, code points above U+10FFFF and unpaired
// surrogates are rejected, as MultiByteToWideChar and WideCharToMultiByte do
// with MB_ERR_INVALID_CHARS / WC_ERR_INVALID_CHARS.
#pragma once
#include <cstdint>

// Converts `length` bytes of `utf8` (a NUL byte is an ordinary character)
// into `out` and terminates it. Returns the units written before the
// terminator, or -1 when the input is invalid or the result and its
// terminator do not fit in `capacity` units (then `out` is unspecified).
int32_t utf16_from_utf8(char16_t* out, int32_t capacity, const char* utf8, int32_t length);
// Converts the NUL-terminated `text` into `out` and terminates it. Returns
// the bytes written before the terminator, or -1 when `text` holds an
// unpaired surrogate or the result does not fit.
int32_t utf8_from_utf16(char* out, int32_t capacity, const char16_t* text);
// True when `text` holds no unpaired surrogate.
bool is_valid_utf16(const char16_t* text);
