// The six preferences in the order the Options tab lists them, and the rule
// for a global shortcut that the window system can register without
// swallowing ordinary typing.
#include "data/option_table.h"

const OptionDef option_table[OPTION_COUNT] = {
    {OPTION_NUMBER, 1, 120, 30, "minutes", u"Round length", u"Reset or finish the Round to change it.", 1},
    {OPTION_TOGGLE, 0, 1, 1, "idle", u"Pause when idle", nullptr, 0},
    {OPTION_NUMBER, 1, 60, 5, "idle_minutes", u"Idle after",
     u"Without mouse or keyboard input for that long, a running Round pauses (the idle time is not counted) "
     u"and asks.",
     0},
    // The registry's Run value is the truth for this one; settings.ini never holds it.
    {OPTION_TOGGLE, 0, 1, 0, nullptr, u"Start with Windows", nullptr, 0},
    {OPTION_TOGGLE, 0, 1, 1, "remind", u"Remind me to start", nullptr, 0},
    {OPTION_SHORTCUT, 0, 4095, SHORTCUT_DEFAULT, "remind_key", u"Shortcut",
     u"Turns \"Remind me to start\" on or off from any app.", 0},
};

bool is_valid_shortcut(ShortcutCode code) {
    int32_t modifiers = ((code & SHORTCUT_CTRL) != 0) + ((code & SHORTCUT_ALT) != 0) + ((code & SHORTCUT_SHIFT) != 0);
    if (modifiers < 2) return false;
    if ((code & ~(SHORTCUT_CTRL | SHORTCUT_ALT | SHORTCUT_SHIFT | 0xFF)) != 0) return false;
    int32_t key = code & 0xFF;
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || (key >= 0x70 && key <= 0x7B);
}
