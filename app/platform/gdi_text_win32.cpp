/*
 * Puts a text into a rectangle through DrawTextW. Both public drawing functions only settle the
 * flags and then share one helper, which selects the font, sets the colour, shows the call to the
 * watcher if one is set, and draws.
 */
#include "platform/gdi_text_win32.h"

#include "platform/win32_text.h"

namespace {

TextDrawWatcher text_watcher = nullptr;

void draw_with_flags(HDC dc, HFONT font, const char16_t* text, RECT box, COLORREF color, UINT flags) {
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    SetTextColor(dc, color);
    if (text_watcher != nullptr) text_watcher(dc, text, &box, flags);
    DrawTextW(dc, as_wchar(text), -1, &box, flags);
    // The font goes back, but the DC keeps the new text colour.
    if (previous != nullptr) SelectObject(dc, previous);
}

}  // namespace

void draw_gdi_text(HDC dc, HFONT font, const char16_t* text, RECT box, COLORREF color, UINT flags) {
    UINT all = flags | DT_NOPREFIX;
    if ((flags & DT_WORDBREAK) == 0) all |= DT_SINGLELINE;
    draw_with_flags(dc, font, text, box, color, all);
}

void draw_gdi_text_with_access_key(HDC dc, HFONT font, const char16_t* text, RECT box, COLORREF color, UINT flags) {
    draw_with_flags(dc, font, text, box, color, (flags & ~static_cast<UINT>(DT_NOPREFIX)) | DT_SINGLELINE);
}

void watch_text_drawing(TextDrawWatcher watcher) { text_watcher = watcher; }
