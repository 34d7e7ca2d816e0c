// Geometry of the notification popup in device pixels for one DPI: its size,
// the title, body and button rectangles, which button a click lands on, and
// where the window goes in a work area. Pure arithmetic; the popup window
// itself lives in shell/popup_window_win32.cpp.
#pragma once
#include <cstdint>

#include "layout/layout.h"
#include "state/app_state.h"

// Every rectangle's right and bottom are exclusive, as in Layout. The two
// button rectangles are all zero for a notice without buttons.
struct PopupLayout {
    int32_t dpi;  // the one it was laid out for: its monitor's
    int32_t width;
    int32_t height;
    Rect title_rect;
    Rect body_rect;
    Rect button1_rect;
    Rect button2_rect;
    Rect keys_rect;  // the line that names the keys of the buttons
};

// The main window's keys for the two buttons (the popup never takes the
// focus), as the popup names them under its buttons.
inline constexpr char16_t POPUP_PRIMARY_SHORTCUT[] = u"Ctrl+1";
inline constexpr char16_t POPUP_SECONDARY_SHORTCUT[] = u"Ctrl+2";
constexpr int32_t POPUP_KEYS_FONT_SIZE = 12;  // weight 400
constexpr int32_t POPUP_KEYS_TEXT_CAPACITY = 64;

// The line under the buttons into `out` (POPUP_KEYS_TEXT_CAPACITY units):
// "Or in the Quorimo window: " and the two shortcuts above, in button order.
void compose_popup_keys_text(char16_t* out);

// Font heights in pixels are popup_px of these design sizes.
constexpr int32_t POPUP_TITLE_FONT_SIZE = 17;   // weight 600
constexpr int32_t POPUP_BODY_FONT_SIZE = 13;    // weight 400
constexpr int32_t POPUP_BUTTON_FONT_SIZE = 14;  // weight 400
// Gap between the popup and the work area's right and bottom edges.
constexpr int32_t POPUP_MARGIN = 12;

// P(v): `v` pixels at 96 DPI scaled to `dpi`, (v * dpi + 48) / 96 in integer
// arithmetic (truncating).
int32_t popup_px(int32_t dpi, int32_t v);

// The popup at `dpi` for `text`: 300 x 138 at 96 DPI with buttons (the keys
// line under them), 300 x 68 without; it has buttons when text->button1 is
// not empty.
PopupLayout layout_popup(int32_t dpi, const PopupText* text);

// The command a press at client pixel (x, y) sends: CMD_NOTICE_PRIMARY inside
// button1_rect, CMD_NOTICE_SECONDARY inside button2_rect, else 0 (the gap
// between the buttons, the texts and a popup without buttons send nothing).
int32_t popup_command_at(const PopupLayout* layout, int32_t x, int32_t y);

// The popup's top-left corner in `work_area`, the work area of the monitor
// it was laid out for: its bottom-right corner sits POPUP_MARGIN pixels at
// that monitor's DPI (layout->dpi) inside the work area's.
void popup_position(Rect work_area, const PopupLayout* layout, int32_t* out_x, int32_t* out_y);
