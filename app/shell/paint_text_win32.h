// The text layer of the paint cycle: GDI fonts, text and solid rectangles
// drawn over the software layer in the frame's memory DC, and the per-tab
// text steps. Included only by *_win32.cpp files. Every font is created for
// the paint step that uses it and deleted at the end of that step, but for
// the time text's, which are kept because that text is drawn every second;
// the DC's background mode is TRANSPARENT for all text.
#pragma once
#include "platform/win32_api.h"

#include <cstdint>

#include "layout/layout.h"
#include "state/app_state.h"
#include "ui/frame_changes.h"
#include "ui/paint.h"

// A ClearType font of character height `height` pixels (given to
// CreateFontW negated), average width `width` (0: the face's own), `weight`
// (FONT_WEIGHT_*), DEFAULT_CHARSET, face "Segoe UI" when `face` is none.
// Returns none when the font could not be made; draw_text then draws in the
// DC's current font.
HFONT create_ui_font(int32_t height, int32_t weight, const wchar_t* face = nullptr, int32_t width = 0);

// draw_gdi_text (platform/gdi_text_win32.h) of `text` in `rect` with `font`
// and `color` (COLORREF, colorref_from_color): one line unless `flags` has
// DT_WORDBREAK.
void draw_text(HDC dc, HFONT font, const char16_t* text, Rect rect, COLORREF color, UINT flags);

// FillRect of `rect` with a solid brush of `color`, made and deleted here.
void fill_gdi_rect(HDC dc, Rect rect, COLORREF color);

// Text layer of one frame into `dc` (the memory DC over the software
// layer): tab strip, then the current tab's text, then the overlays.
// Steps whose texts lie wholly outside `clip` are left out (the DC's clip
// region, which the caller sets to `clip`, cuts the rest); the whole client
// area draws everything.
void draw_frame_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot, Rect clip);

// Where the time text of `snapshot` puts its ink when drawn into `dc` (any
// DC of the frame's kind): the font and places the Timer tab's text draws it
// with. Not `known` when it cannot be measured or holds a character other
// than digits and ':'.
void measure_time_ink(HDC dc, const Layout* layout, const PaintSnapshot* snapshot, TimeTextInk* out);

// The Timer tab's text: the time (squeezed to fit time_rect), the project
// name and its "▾".
void draw_timer_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot, Rect clip);

// The other steps of the text layer, each in its own *_win32.cpp:
// the Stats tab (stats_paint_win32.cpp), the History tab
// (history_paint_win32.cpp), the Options tab (options_paint_win32.cpp) and
// the overlays (overlays_paint_win32.cpp).
void draw_stats_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot);
void draw_history_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot);
void draw_options_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot);
void draw_overlays_text(HDC dc, const AppState* app, const PaintSnapshot* snapshot);
