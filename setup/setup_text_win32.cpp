/*
 * Draws a setup page's texts with GDI, in fonts made for one DPI. setup_texts supplies each text
 * with its rectangle, colour, font index and fit; the drawing loop scales the rectangle, converts
 * the colour and turns the fit into DrawText flags. The caller owns the font array and has to
 * recreate it when the DPI changes, since the rectangles follow `dpi` but existing fonts do not.
 */
#include "setup/setup_text_win32.h"

#include "platform/gdi_text_win32.h"
#include "setup/setup_keys.h"
#include "text/wide_text.h"

namespace {

HFONT make_font(int32_t size, int32_t weight, int32_t dpi) {
    // A negative height asks GDI for the character height without internal leading: size 12 at 144
    // dpi gives -18.
    return CreateFontW(-MulDiv(size, dpi, SETUP_DESIGN_DPI), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Segoe UI");
}

UINT flags_of(int32_t fit) {
    switch (fit) {
    case FIT_PATH: return DT_LEFT | DT_VCENTER | DT_PATH_ELLIPSIS;
    case FIT_WRAP: return DT_LEFT | DT_TOP | DT_WORDBREAK;
    case FIT_CENTER: return DT_CENTER | DT_VCENTER;
    default: return DT_LEFT | DT_VCENTER;
    }
}

constexpr int32_t LABEL_CAPACITY = 64;  // the longest label, its '&' and the terminator fit

// A control's label with its access key underlined, as dialogs show them
// once the keyboard is in use: the label with an '&' before the letter.
void draw_label_with_access_key(HDC dc, HFONT font, const char16_t* label, RECT rect, COLORREF color, UINT flags) {
    int32_t index = access_key_index(label);
    char16_t marked[LABEL_CAPACITY];
    int32_t length = text_length(label);
    // The 2 counts the '&' and the terminator: 62 units just fit, while 63 are drawn without an
    // underline.
    if (index < 0 || length + 2 > LABEL_CAPACITY) {
        draw_gdi_text(dc, font, label, rect, color, flags);
        return;
    }
    // Running to i == length copies the terminator too; "Cancel" with index 3 becomes "Can&cel".
    for (int32_t i = 0, j = 0; i <= length; i++) {
        if (i == index) marked[j++] = u'&';
        marked[j++] = label[i];
    }
    draw_gdi_text_with_access_key(dc, font, marked, rect, color, flags);
}

}  // namespace

// COLORREF keeps red in the lowest byte and has no alpha: 0xFF112233 becomes 0x00332211.
COLORREF colorref_of(uint32_t color) { return RGB((color >> 16) & 0xFFu, (color >> 8) & 0xFFu, color & 0xFFu); }

void delete_setup_fonts(HFONT* fonts) {
    for (int32_t i = 0; i < SETUP_FONT_COUNT; i++) {
        if (fonts[i] != nullptr) DeleteObject(fonts[i]);
        fonts[i] = nullptr;
    }
}

// `fonts` must hold valid handles or nulls even on the first call, as they are deleted first.
void create_setup_fonts(HFONT* fonts, int32_t dpi) {
    delete_setup_fonts(fonts);
    for (int32_t i = 0; i < SETUP_FONT_COUNT; i++)
        fonts[i] = make_font(setup_fonts[i].size, setup_fonts[i].weight, dpi);
}

void draw_setup_texts(HDC dc, const SetupState* setup, int32_t dpi, HFONT const* fonts, bool access_key_cues) {
    SetupText texts[SETUP_TEXT_CAPACITY];
    int32_t count = setup_texts(setup, texts);
    for (int32_t i = 0; i < count; i++) {
        Rect r = scale_rect(texts[i].rect, dpi);
        RECT rect = RECT{r.left, r.top, r.right, r.bottom};
        // The folder's path belongs to a control as well, but it is a value and gets no access key
        // mark.
        bool label = texts[i].control != SC_NONE && texts[i].fit != FIT_PATH;
        if (label && access_key_cues) {
            draw_label_with_access_key(dc, fonts[texts[i].font], texts[i].text, rect, colorref_of(texts[i].color),
                                       flags_of(texts[i].fit));
        } else {
            draw_gdi_text(dc, fonts[texts[i].font], texts[i].text, rect, colorref_of(texts[i].color),
                          flags_of(texts[i].fit));
        }
    }
}
