// The Options tab's snapshot, its per-row choices of text and colour, and its
// software layer. Whether a row may change is the option rules' own answer
// (is_option_enabled), so the tab never shows a row as usable that a click
// would refuse.
#include "ui/options_paint.h"

#include "layout/layout.h"
#include "state/state_queries.h"
#include "text/text_format.h"
#include "text/wide_text.h"
#include "ui/paint.h"

// Gathering copies the settings into one record per row, and the text, colour and fill functions
// then read that record, so a frame cannot mix old and new values. Hints are chosen in a second
// pass, since they depend on fields and flags the first pass fills. The software layer here draws
// shapes only and leaves text to the text layer.
static const char16_t CAPTURE_TEXT[] = u"Press the keys\u2026";
static const char16_t CAPTURE_HINT[] = u"Two of Ctrl, Alt, Shift and a key. Esc cancels, Del removes.";
static const char16_t CONFLICT_HINT[] = u"Another app uses this shortcut. Choose another one.";

// Modifier labels by bit, from 0x100 up; the fourth bit has no label.
static const char16_t* const MODIFIER_LABELS[4] = {u"Ctrl + ", u"Alt + ", u"Shift + ", u""};

// The low byte of a code is the key and the bits from 0x100 up are modifiers. 0x350 has the bits
// 0x100 and 0x200 and the key 0x50, so it reads "Ctrl + Alt + P".
void format_shortcut_text(char16_t* out, int32_t capacity, ShortcutCode code) {
    if (code == 0) {
        text_copy(out, capacity, u"None");
        return;
    }
    // Four units hold the longest key name, "F12", and its terminator.
    char16_t key[4];
    int32_t vk = code & 0xFF;
    if (vk >= 0x70 && vk <= 0x7B) {
        format_text(key, 4, u"F%d", vk - 0x6F);
    } else {
        // Letters and digits have virtual-key codes equal to their characters, so the code can be
        // used as text directly.
        key[0] = (char16_t)vk;
        key[1] = 0;
    }
    // Zeroed so that a code without modifiers prints an empty prefix. The longest prefix has 21
    // units, well within the buffer.
    char16_t modifiers[SHORTCUT_TEXT_CAPACITY] = {};
    int32_t length = 0;
    for (int32_t bit = 0; bit < 4; bit++) {
        if (!(code & (0x100 << bit))) continue;
        text_copy(modifiers + length, SHORTCUT_TEXT_CAPACITY - length, MODIFIER_LABELS[bit]);
        length = text_length(modifiers);
    }
    format_text(out, capacity, u"%ls%ls", modifiers, key);
}

static const char16_t* shown_hint(const OptionsSnapshot* options, int32_t row) {
    const OptionRowSnapshot* r = &options->rows[row];
    const char16_t* hint = option_table[row].hint;
    // For a lockable row the hint explains the lock, so it is left out while the row can be
    // changed.
    if (r->locked_while_running && r->enabled) return nullptr;
    if (r->kind == OPTION_SHORTCUT) {
        // Capturing is tested first, so an earlier conflict does not hide the help for the keys
        // being entered now.
        if (options->capturing_shortcut) return CAPTURE_HINT;
        if (options->hotkey_failed) return CONFLICT_HINT;
    }
    return hint;
}

void gather_options_snapshot(const AppState* app, OptionsSnapshot* out) {
    out->capturing_shortcut = app->capturing_shortcut;
    out->hotkey_failed = app->hotkey_failed;
    format_shortcut_text(out->shortcut_text, SHORTCUT_TEXT_CAPACITY, app->settings.option_values[OPT_REMIND_KEY]);
    for (int32_t i = 0; i < OPTION_COUNT; i++) {
        OptionRowSnapshot* row = &out->rows[i];
        row->value = app->settings.option_values[i];
        row->enabled = is_option_enabled(app, i);
        row->kind = option_table[i].kind;
        row->locked_while_running = option_table[i].locked_while_running;
        row->label = option_table[i].label;
        // The caller's record is not cleared beforehand, so rows without a number need this to
        // avoid showing leftover text.
        row->value_text[0] = 0;
        if (row->kind == OPTION_NUMBER) {
            format_text(row->value_text, OPTION_VALUE_TEXT_CAPACITY, u"%d min", row->value);
        }
    }
    // Runs after the loop above because shown_hint reads kind, enabled and the lock from the
    // finished rows.
    for (int32_t i = 0; i < OPTION_COUNT; i++) out->rows[i].hint = shown_hint(out, i);
}

const char16_t* shortcut_field_text(const OptionsSnapshot* options) {
    return options->capturing_shortcut ? CAPTURE_TEXT : options->shortcut_text;
}

Color shortcut_field_color(const OptionsSnapshot* options) {
    if (options->capturing_shortcut) return COLOR_ACCENT;
    // A value of 0 is the same "no shortcut" that is printed as "None".
    if (options->hotkey_failed || options->rows[OPT_REMIND_KEY].value == 0) return COLOR_MUTED;
    return COLOR_TEXT;
}

Color option_value_color(const OptionRowSnapshot* row) { return row->enabled ? COLOR_TEXT : COLOR_DISABLED; }

Color option_label_color(const OptionRowSnapshot* row) {
    return row->enabled || row->locked_while_running ? COLOR_TEXT_DIM : COLOR_DISABLED;
}

static void render_check_box(Canvas* canvas, Rect box, float u, bool on) {
    float x0 = (float)box.left, y0 = (float)box.top, x1 = (float)box.right, y1 = (float)box.bottom;
    if (on) {
        fill_round_rect(canvas->pixels, canvas->width, canvas->height, x0, y0, x1, y1, 3.0f * u, COLOR_ACCENT);
        // Both strokes share this point, so the mark has no gap at its corner. For a box at (100,
        // 40) and u = 2 it runs from (107, 57) through (113, 63) to (125, 49).
        float mx = x0 + 6.5f * u, my = y0 + 11.5f * u;
        draw_line(canvas->pixels, canvas->width, canvas->height, x0 + 3.5f * u, y0 + 8.5f * u, mx, my, 2.2f * u,
                  COLOR_BG);
        draw_line(canvas->pixels, canvas->width, canvas->height, mx, my, x0 + 12.5f * u, y0 + 4.5f * u, 2.2f * u,
                  COLOR_BG);
    } else {
        // An outline of 1.5u: the muted box with a background box inside it.
        float inset = 1.5f * u;
        fill_round_rect(canvas->pixels, canvas->width, canvas->height, x0, y0, x1, y1, 3.0f * u, COLOR_MUTED);
        fill_round_rect(canvas->pixels, canvas->width, canvas->height, x0 + inset, y0 + inset, x1 - inset, y1 - inset,
                        1.8f * u, COLOR_BG);
    }
}

void render_options_software(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas) {
    const Layout* layout = &app->layout;
    const OptionsSnapshot* options = &snapshot->options;
    for (int32_t i = 0; i < OPTION_COUNT; i++) {
        if (options->rows[i].kind == OPTION_TOGGLE) {
            render_check_box(canvas, layout->option_value_rects[i], layout->unit, options->rows[i].value != 0);
        } else {
            // Number rows and the shortcut row both end here; their rectangle is the pill, while
            // for a toggle it is the box itself.
            fill_panel_pill(canvas, layout->option_value_rects[i]);
        }
    }
}
