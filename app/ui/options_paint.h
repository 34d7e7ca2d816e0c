// Options tab painting: what the six option rows show, gathered once per
// frame, and the tab's software layer (check boxes, value pills, shortcut
// field). Its text layer is draw_options_text in shell/paint_text_win32.h; the
// choices of text and colour it makes per row are the functions below, so
// both builds make them alike.
#pragma once
#include <cstdint>

#include "data/option_table.h"
#include "raster/raster.h"
#include "state/app_state.h"

struct PaintSnapshot;

constexpr int32_t SHORTCUT_TEXT_CAPACITY = 32;      // "Ctrl + Alt + Shift + F12" and a terminator
constexpr int32_t OPTION_VALUE_TEXT_CAPACITY = 16;  // "120 min" and a terminator

struct OptionRowSnapshot {
    int32_t value;    // option_values[row]
    int32_t enabled;  // Round length: no Round active; Idle after: Pause when idle on
    int32_t kind;     // OptionKind, from option_table
    int32_t locked_while_running;
    const char16_t* label;  // option_table's label
    // The hint shown under the row in this frame, or none: a locked row's
    // only while it is disabled; the shortcut row's capture help while
    // capturing, else the conflict after a failed registration, else its own.
    const char16_t* hint;
    char16_t value_text[OPTION_VALUE_TEXT_CAPACITY];  // number rows: "%d min"; else empty
};

struct OptionsSnapshot {
    OptionRowSnapshot rows[OPTION_COUNT];
    char16_t shortcut_text[SHORTCUT_TEXT_CAPACITY];  // "None" for 0, else "Ctrl + Alt + P"
    int32_t capturing_shortcut;
    int32_t hotkey_failed;
};

// Fills `out` from the settings and the Round; called only while the
// Options tab is shown.
void gather_options_snapshot(const AppState* app, OptionsSnapshot* out);

// The text of shortcut `code` into `out` (`capacity` units): "None" for 0;
// otherwise "Ctrl + ", "Alt + ", "Shift + " for its modifier bits, always in
// that order, then "F1".."F12" for key codes 0x70..0x7B or the key code as
// one character. Cut short, terminated, when it does not fit.
void format_shortcut_text(char16_t* out, int32_t capacity, ShortcutCode code);

// The shortcut field's text: "Press the keys…" while capturing, else the
// shortcut text.
const char16_t* shortcut_field_text(const OptionsSnapshot* options);
// COLOR_ACCENT while capturing; COLOR_MUTED when the last registration
// failed or there is no shortcut; COLOR_TEXT otherwise.
Color shortcut_field_color(const OptionsSnapshot* options);
// A number row's minus, plus and value text: COLOR_TEXT, or COLOR_DISABLED
// while the row may not change.
Color option_value_color(const OptionRowSnapshot* row);
// The row's label: COLOR_TEXT_DIM while enabled and for a locked row (whose
// lock shows in its value and its hint), COLOR_DISABLED otherwise.
Color option_label_color(const OptionRowSnapshot* row);

// The Options tab's software layer, which render_frame_software draws over
// the background while TAB_OPTIONS is shown and before the grip: per toggle
// row an accent box with a dark check mark when on, a COLOR_MUTED outline
// when off (whether or not the row is enabled); per number row and for the
// shortcut row the value pill.
void render_options_software(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas);
