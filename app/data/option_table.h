// The six preferences as one fixed table that drives both settings.ini and
// the Options tab, and the rule for a valid global shortcut.
#pragma once
#include <cstdint>

enum OptionKind {
    OPTION_NUMBER = 0,
    OPTION_TOGGLE = 1,
    OPTION_SHORTCUT = 2,
};

enum OptionRow {
    OPT_MINUTES = 0,
    OPT_IDLE = 1,
    OPT_IDLE_MINUTES = 2,
    OPT_AUTOSTART = 3,
    OPT_REMIND = 4,
    OPT_REMIND_KEY = 5,
    OPTION_COUNT = 6,
};

struct OptionDef {
    int32_t kind;  // OptionKind
    int32_t min;
    int32_t max;
    int32_t default_value;
    const char* key;  // settings.ini key, or none when the value lives elsewhere
    const char16_t* label;
    const char16_t* hint;  // or none
    int32_t locked_while_running;
};

extern const OptionDef option_table[OPTION_COUNT];

// A ShortcutCode: a virtual-key code in the low 8 bits plus modifier bits;
// 0 is no shortcut.
typedef int32_t ShortcutCode;
constexpr ShortcutCode SHORTCUT_CTRL = 0x100;
constexpr ShortcutCode SHORTCUT_ALT = 0x200;
constexpr ShortcutCode SHORTCUT_SHIFT = 0x400;
constexpr ShortcutCode SHORTCUT_DEFAULT = 0x350;  // Ctrl+Alt+P

// Valid: two or three modifiers, no other high bit, and a key A..Z, 0..9 or
// F1..F12. 0 is not valid; callers treat it apart.
bool is_valid_shortcut(ShortcutCode code);
