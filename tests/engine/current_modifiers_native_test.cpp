// The modifier keys held, as shortcut bits.
#include <gtest/gtest.h>

#include "data/option_table.h"
#include "engine/shortcut_capture.h"
#include "platform/platform_native.h"

// Sets the held keys on the native platform and reads them back through current_modifiers: none
// gives 0, a single key its own bit, all three the bits combined. The last call releases the keys
// for later tests.
TEST(CurrentModifiers, EachKeyGivesItsOwnBit) {
    struct Case {
        ModifierKeys keys;
        int32_t bits;
    } cases[] = {
        {{false, false, false}, 0},
        {{true, false, false}, SHORTCUT_CTRL},
        {{false, true, false}, SHORTCUT_ALT},
        {{false, false, true}, SHORTCUT_SHIFT},
        {{true, true, true}, SHORTCUT_CTRL | SHORTCUT_ALT | SHORTCUT_SHIFT},
    };
    for (const Case& c : cases) {
        native_set_modifier_keys(c.keys);
        EXPECT_EQ(current_modifiers(), c.bits);
    }
    native_set_modifier_keys({false, false, false});
}
