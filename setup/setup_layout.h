// Geometry and behaviour of the setup window that need no window system:
// the pages' buttons and checkbox rows, every rectangle in design units of
// 1/96 inch (client area 400 x 276), their pixels at a DPI, the hit test,
// what each control and the Enter and Escape keys do on each page, the
// pointer's hover and press tracking and the texts each page shows, in the
// app's palette (shared/palette.h). Rectangles are right- and bottom-exclusive; a design value v
// becomes the pixel value mul_div(v, dpi, 96), rounded once per value.
#pragma once
#include <cstdint>

#include "platform/key_codes.h"
#include "shared/palette.h"
#include "shared/rect.h"
#include "setup/setup_state.h"

constexpr int32_t SETUP_PAGE_COUNT = 7;
constexpr int32_t SETUP_CLIENT_WIDTH = 400;   // design units
constexpr int32_t SETUP_CLIENT_HEIGHT = 276;  // design units
constexpr int32_t SETUP_DESIGN_DPI = 96;

// The controls a page can have, in hit-test order; -1 is none.
enum SetupControl : int32_t {
    SC_NONE = -1,
    SC_OPTION0 = 0,    // first checkbox row
    SC_OPTION1 = 1,    // second checkbox row
    SC_SECONDARY = 2,  // the left button: always closes the window
    SC_PRIMARY = 3,    // the right, main button
    SC_FOLDER = 4,     // the install folder's text: a tab stop for the keyboard, never hit
};
constexpr int32_t SETUP_CONTROL_COUNT = 4;

struct PageRow {
    const char16_t* secondary_label;  // none (nullptr) when the page has no second button
    const char16_t* primary_label;    // none only on PAGE_WORKING, which has no controls
    int32_t checkbox_rows;            // 0, 1 or 2
    int32_t first_row_top;            // design units; 0 without rows
};

// One row per SetupPage, in page order.
extern const PageRow page_table[SETUP_PAGE_COUNT];

// "Desktop shortcut", "Start with Windows",
// "Also delete my data (rounds, projects, settings)".
extern const char16_t* const option_labels[3];

// The page's row, or the PAGE_FAILED row for a page number out of range, so
// that a damaged page still offers a way to close the window.
const PageRow* page_row(int32_t page);

// Label of checkbox row `row` (0 or 1): number 2 * uninstall_mode + row, so
// the install page shows the first two and the uninstall page the third;
// an empty text for a row that has no label.
const char16_t* option_label(const SetupState* setup, int32_t row);

// Windows' MulDiv: a * b / c rounded half away from zero, computed in 64
// bits; -1 when c is 0 or the result does not fit in 32 bits.
int32_t mul_div(int32_t a, int32_t b, int32_t c);

// Every edge through mul_div(edge, dpi, 96).
Rect scale_rect(Rect design, int32_t dpi);

// A design value as float pixels for the shapes: v * dpi / 96, product first.
float shape_px(float v, int32_t dpi);

// The client size in pixels at `dpi`: mul_div(400, dpi, 96) x mul_div(276, dpi, 96).
void setup_client_size(int32_t dpi, int32_t* width, int32_t* height);

// The design rectangle of `control` on `page` into `out`. False, with `out`
// zeroed, when the page lacks the control (no such checkbox row or second
// button) or `control` is not one.
bool control_rect(int32_t page, int32_t control, Rect* out);

// The control whose scaled rectangle holds client pixel (x, y)
// (left <= x < right, top <= y < bottom), trying controls 0 to 3 in order
// and skipping those the page lacks; SC_NONE when none does.
int32_t hit_control(int32_t page, int32_t dpi, int32_t x, int32_t y);

// The control that a key press activates: Enter the main button; Escape the
// second button, or the main button on a page without one (so Escape always
// reaches a closing control); SC_NONE for every other virtual-key code and
// on a page without buttons.
int32_t control_for_key(int32_t page, int32_t virtual_key);

// What the window has to do after a control was activated.
enum SetupStep : int32_t {
    STEP_NONE = 0,      // nothing (no control, or one the page lacks)
    STEP_REPAINT = 1,   // a checkbox was flipped
    STEP_CLOSE = 2,     // destroy the window
    STEP_RUN = 3,       // run the action (confirmed when the page is PAGE_APP_RUNNING),
                        // then publish the new page and repaint
    STEP_OPEN_APP = 4,  // start the installed app, then destroy the window
};

// Activates `control` on the current page of `setup`: flips the checkbox's
// option itself and returns what else has to happen.
SetupStep activate_control(SetupState* setup, int32_t control);

// Pointer tracking of the window: the control under the mouse and the one
// the left button went down on, SC_NONE for none.
struct SetupPointer {
    int32_t hover;
    int32_t pressed;
};

// A move over control `hit`: true when the hover changed (the window then
// repaints and asks to hear when the mouse leaves).
bool pointer_moved(SetupPointer* pointer, int32_t hit);
// The mouse left the client area: hover none; true when it changed.
bool pointer_left(SetupPointer* pointer);
void button_down(SetupPointer* pointer, int32_t hit);
// The left button went up over `hit`: the control to activate (the pressed
// one, if the button went up over it) or SC_NONE; `pressed` becomes none.
int32_t button_up(SetupPointer* pointer, int32_t hit);

// Texts --------------------------------------------------------------------

enum SetupFont : int32_t {
    SETUP_FONT_TITLE = 0,
    SETUP_FONT_HEADING = 1,
    SETUP_FONT_BODY = 2,
    SETUP_FONT_SMALL = 3,
    SETUP_FONT_BUTTON = 4,
};
constexpr int32_t SETUP_FONT_COUNT = 5;

struct SetupFontStyle {
    int32_t size;    // character height in design units
    int32_t weight;  // 400 normal, 600 semibold, 700 bold
};
extern const SetupFontStyle setup_fonts[SETUP_FONT_COUNT];

// How a text sits in its rectangle.
enum SetupTextFit : int32_t {
    FIT_LEFT = 0,    // one line, left, vertically centred
    FIT_PATH = 1,    // as FIT_LEFT, shortened in the middle with an ellipsis
    FIT_WRAP = 2,    // word-wrapped from the top left
    FIT_CENTER = 3,  // one line, centred both ways
};

struct SetupText {
    const char16_t* text;
    int32_t font;     // SetupFont
    uint32_t color;   // 0xAARRGGBB
    Rect rect;        // design units
    int32_t fit;      // SetupTextFit
    int32_t control;  // the control the text labels (SC_FOLDER for both folder texts), else SC_NONE
};

// At most: title, version, two install-folder texts, two checkbox labels
// and two button labels.
constexpr int32_t SETUP_TEXT_CAPACITY = 8;

// The texts of the current page of `setup`, in drawing order, into `out`
// (SETUP_TEXT_CAPACITY entries); returns how many. The texts point into
// `setup` and constant tables.
int32_t setup_texts(const SetupState* setup, SetupText* out);

// PAGE_WORKING's moving bar: its track, and the part of it lit at
// `phase` (a step of the window's animation timer), clipped to the track;
// false when no part is lit at that phase.
constexpr Rect WORKING_TRACK = {24, 180, 376, 186};
bool working_bar(int32_t phase, Rect* out);
