// The setup window by keyboard: the tab order of a page (the install folder,
// the check boxes, the buttons), the focus and keyboard cues, access keys
// (Alt+letter, or the letter alone, as in a dialog) and what each key
// does. A key's auto-repeat never activates anything. Pure: the window
// turns the answers into repaints and activate_control calls.
#pragma once
#include <cstdint>

#include "setup/setup_layout.h"

struct SetupFocus {
    int32_t control;  // SetupControl or SC_FOLDER; SC_NONE before the first Tab
    int32_t cues;     // 0/1: the focus ring and the access keys' underlines show
    int32_t page;     // the page the focus was settled on; -1 before the first
};

// The page's tab stops in reading order into `out` (5 entries); returns how
// many: SC_FOLDER on the install page, the check boxes, the second button,
// the main button.
int32_t setup_focus_order(int32_t page, int32_t* out);

// The focus for `page`, as a dialog gives it: on a page other than the
// one it was settled on, the main button (the control Enter presses; none
// on a page without it); on the same page, kept when the page has the
// control, else the main button.
void settle_setup_focus(int32_t page, SetupFocus* focus);

// The access key of `control` on the page of `setup` ('D' for "Desktop
// shortcut", 'I' for "Install", 'F' for the install folder...), uppercase;
// 0 for a control the page lacks. Its place in the label is
// access_key_index.
char16_t access_key_of(const SetupState* setup, int32_t control);

// The index in `label` of the letter that access_key_of underlines; -1 for
// a label without one.
int32_t access_key_index(const char16_t* label);

// What a key asks of the window.
struct SetupKeyAnswer {
    int32_t activate;  // the control to activate, SC_NONE for none
    bool repaint;      // the focus or the cues changed
};

// A WM_KEYDOWN of `vk` (`shift` held, `repeat` its auto-repeat bit): Tab and
// Shift+Tab move the focus and show the cues; Space activates the focused
// check box or button; Enter the focused button, else the main button;
// Escape the second button, else the main button. Repeats only move.
SetupKeyAnswer setup_key_down(const SetupState* setup, SetupFocus* focus, int32_t vk, bool shift, bool repeat);

// A typed character `ch` with or without Alt: the control whose access key
// it is (any case) takes the focus and is activated; the folder only takes
// the focus. SC_NONE and no repaint for any other character or a repeat.
SetupKeyAnswer setup_access_key(const SetupState* setup, SetupFocus* focus, char16_t ch, bool repeat);

// The four edges of the focus ring (top, bottom, left, right) around the
// focused control at `dpi`, two design units thick (at least one pixel),
// into `out`; returns 4, or 0 while the cues are hidden or the page lacks
// the control.
int32_t setup_focus_edges(const SetupState* setup, const SetupFocus* focus, int32_t dpi, Rect* out);

// The design rectangle of the install folder's text (its panel).
Rect setup_folder_rect();
