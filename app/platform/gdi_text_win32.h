// Text drawn with GDI, the one way both programs put a text into its
// rectangle: the whole text, never with prefix characters, on one line
// unless it wraps. Tests can watch every text as it is drawn, to measure it
// with the real font against its rectangle. Included only by *_win32.cpp
// files.
#pragma once
#include "platform/win32_api.h"

#include <cstdint>

// DrawTextW of the whole of `text` in `box` with `font` (selected and then
// restored; none: the DC's current font) and `color` (COLORREF), with
// `flags` plus DT_NOPREFIX, plus DT_SINGLELINE unless `flags` has
// DT_WORDBREAK.
void draw_gdi_text(HDC dc, HFONT font, const char16_t* text, RECT box, COLORREF color, UINT flags);

// As draw_gdi_text on one line, but an '&' in `text` underlines the letter
// after it, as dialogs show a control's access key, instead of showing.
void draw_gdi_text_with_access_key(HDC dc, HFONT font, const char16_t* text, RECT box, COLORREF color, UINT flags);

// Called, while set, by both with the font already selected into
// `dc`, just before the text is drawn with `flags` as DrawTextW gets them
// (an '&' then counts as the mark it is when `flags` lacks DT_NOPREFIX).
// Only tests set one; none: nothing is called.
using TextDrawWatcher = void (*)(HDC dc, const char16_t* text, const RECT* box, UINT flags);
void watch_text_drawing(TextDrawWatcher watcher);
