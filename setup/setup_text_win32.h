// The setup window's texts in GDI: its fonts at a DPI and the texts of a
// page drawn over the software layer. Included only by *_win32.cpp files.
#pragma once
#include "platform/win32_api.h"

#include <cstdint>

#include "setup/setup_layout.h"
#include "setup/setup_state.h"

// The fonts of setup_fonts at `dpi`, into `fonts` (SETUP_FONT_COUNT), after
// deleting what `fonts` held; a font that cannot be made stays none and its
// texts are drawn in the DC's font.
void create_setup_fonts(HFONT* fonts, int32_t dpi);
// Deletes the fonts and sets them to none.
void delete_setup_fonts(HFONT* fonts);

// The texts of the current page of `setup` (setup_texts) into `dc`, each in
// its rectangle scaled to `dpi`, with `fonts` from create_setup_fonts; with
// `access_key_cues` the controls' labels underline their access keys.
void draw_setup_texts(HDC dc, const SetupState* setup, int32_t dpi, HFONT const* fonts, bool access_key_cues);

// A palette colour (0xAARRGGBB) as GDI takes it.
COLORREF colorref_of(uint32_t color);
