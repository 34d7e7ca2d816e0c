// Shortcut capture: which key combinations are stored, which are passed
// over while the capture goes on, and that a stored one is saved.
#include "engine/options_fixture.h"
#include "engine/shortcut_capture.h"

namespace {
const int32_t CTRL = SHORTCUT_CTRL, ALT = SHORTCUT_ALT, SHIFT = SHORTCUT_SHIFT;
const int32_t BEFORE = 0x77A;  // Ctrl+Alt+Shift+F11, so every stored code differs
const int32_t REJECTED = -1;
}  // namespace

TEST_F(OptionsTest, CaptureStoresOnlyValidCombinations) {
    struct Case {
        int32_t vk;
        int32_t modifiers;
        int32_t stored;  // REJECTED: capture goes on
    } cases[] = {
        {'P', CTRL | ALT, 0x350},
        {'9', SHIFT | ALT, 0x639},
        {'A', CTRL | SHIFT, 0x541},
        {0x70, CTRL | ALT | SHIFT, 0x770},  // F1
        {0x7B, CTRL | ALT, 0x37B},          // F12
        {0x2E, 0, 0},                       // Delete removes
        {0x08, CTRL | ALT, 0},              // so does Backspace, with modifiers too
        {'P', CTRL, REJECTED},
        {'P', SHIFT, REJECTED},
        {'P', 0, REJECTED},
        {0x7C, CTRL | ALT, REJECTED},  // F13
        {0x11, CTRL, REJECTED},        // Ctrl alone
        {0x12, CTRL | ALT, REJECTED},  // the Alt key itself
        {0x20, CTRL | ALT, REJECTED},  // Space
        {0x150, ALT, REJECTED},        // a wider code must not pose as Ctrl+P
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vk " << c.vk << " modifiers " << c.modifiers);
        forget_settings_file();
        set_option(OPT_REMIND_KEY, BEFORE);
        app->capturing_shortcut = 1;
        bool stored = c.stored != REJECTED;
        EXPECT_EQ(on_shortcut_key(app, c.vk, c.modifiers), stored ? FX_HOTKEY | FX_REPAINT : 0u);
        EXPECT_EQ(app->settings.option_values[OPT_REMIND_KEY], stored ? c.stored : BEFORE);
        EXPECT_EQ(app->capturing_shortcut, stored ? 0 : 1);
        EXPECT_EQ(settings_written(), stored);
        if (stored) {
            EXPECT_EQ(saved_option(OPT_REMIND_KEY), c.stored);
        }
    }
}

TEST_F(OptionsTest, CaptureStartsAndEndsWithoutAChange) {
    EXPECT_EQ(on_shortcut_key(app, 'P', CTRL | ALT), 0u);  // not capturing
    EXPECT_EQ(app->settings.option_values[OPT_REMIND_KEY], SHORTCUT_DEFAULT);
    EXPECT_EQ(start_shortcut_capture(app), FX_HOTKEY | FX_REPAINT);
    EXPECT_EQ(app->capturing_shortcut, 1);
    EXPECT_EQ(on_shortcut_key(app, 0x1B, 0), FX_HOTKEY | FX_REPAINT);  // Esc
    EXPECT_EQ(app->capturing_shortcut, 0);
    EXPECT_EQ(end_shortcut_capture(app), 0u);
    start_shortcut_capture(app);
    EXPECT_EQ(end_shortcut_capture(app), FX_HOTKEY | FX_REPAINT);  // a click, deactivation
    EXPECT_EQ(app->capturing_shortcut, 0);
    EXPECT_EQ(app->settings.option_values[OPT_REMIND_KEY], SHORTCUT_DEFAULT);
    EXPECT_FALSE(settings_written());
}
