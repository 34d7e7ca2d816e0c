// Popup geometry: every value is one P(v) of its 96-DPI pixel value, so the
// rectangles scale together and a button's edges never drift apart.
#include "ui/popup_layout.h"

#include "text/text_format.h"

namespace {

Rect popup_rect(int32_t dpi, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Rect{popup_px(dpi, left), popup_px(dpi, top), popup_px(dpi, right), popup_px(dpi, bottom)};
}

}  // namespace

int32_t popup_px(int32_t dpi, int32_t v) { return (v * dpi + 48) / 96; }

PopupLayout layout_popup(int32_t dpi, const PopupText* text) {
    bool buttons = text->button1[0] != 0;
    PopupLayout layout;
    layout.dpi = dpi;
    layout.width = popup_px(dpi, 300);
    // With buttons, a line under them names the main window's keys for them;
    // without, the body's two lines keep the margin of the sides below them.
    layout.height = popup_px(dpi, buttons ? 138 : 82);
    layout.title_rect = popup_rect(dpi, 12, 10, 288, 36);
    layout.body_rect = popup_rect(dpi, 12, 38, 288, 70);
    layout.button1_rect = buttons ? popup_rect(dpi, 12, 76, 146, 108) : Rect{0, 0, 0, 0};
    layout.button2_rect = buttons ? popup_rect(dpi, 154, 76, 288, 108) : Rect{0, 0, 0, 0};
    layout.keys_rect = buttons ? popup_rect(dpi, 12, 112, 288, 130) : Rect{0, 0, 0, 0};
    return layout;
}

void compose_popup_keys_text(char16_t* out) {
    format_text(out, POPUP_KEYS_TEXT_CAPACITY, u"Or in the Quorimo window: %ls, %ls", POPUP_PRIMARY_SHORTCUT,
                POPUP_SECONDARY_SHORTCUT);
}

int32_t popup_command_at(const PopupLayout* layout, int32_t x, int32_t y) {
    if (rect_contains(layout->button1_rect, x, y)) return CMD_NOTICE_PRIMARY;
    if (rect_contains(layout->button2_rect, x, y)) return CMD_NOTICE_SECONDARY;
    return 0;
}

void popup_position(Rect work_area, const PopupLayout* layout, int32_t* out_x, int32_t* out_y) {
    int32_t margin = popup_px(layout->dpi, POPUP_MARGIN);
    *out_x = work_area.right - margin - layout->width;
    *out_y = work_area.bottom - margin - layout->height;
}
