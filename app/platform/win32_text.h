// The bridge between the core's UTF-16 text (char16_t) and the W functions
// of Windows (wchar_t): on Windows both are 16-bit UTF-16 code units, so a
// text passes unchanged.
#pragma once

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 texts pass to the W functions unchanged");

inline const wchar_t* as_wchar(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline wchar_t* as_wchar(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }
inline const char16_t* as_char16(const wchar_t* text) { return reinterpret_cast<const char16_t*>(text); }
inline char16_t* as_char16(wchar_t* text) { return reinterpret_cast<char16_t*>(text); }
