// Shortcut capture. The new shortcut is stored and saved at once; the
// applier registers it (or records that another app holds it) when it
// carries out FX_HOTKEY.
#include "engine/settings_saving.h"
#include "engine/shortcut_capture.h"

#include "data/option_table.h"
#include "data/settings_file.h"
#include "platform/key_codes.h"
#include "platform/platform.h"

namespace {

Effects store_shortcut(AppState* app, ShortcutCode code) {
    app->settings.option_values[OPT_REMIND_KEY] = code;
    save_app_settings(app);
    app->capturing_shortcut = 0;
    return FX_HOTKEY | FX_REPAINT;
}

}  // namespace

int32_t current_modifiers() {
    ModifierKeys keys = platform_modifier_keys();
    int32_t modifiers = 0;
    if (keys.ctrl) modifiers |= SHORTCUT_CTRL;
    if (keys.alt) modifiers |= SHORTCUT_ALT;
    if (keys.shift) modifiers |= SHORTCUT_SHIFT;
    return modifiers;
}

Effects start_shortcut_capture(AppState* app) {
    app->capturing_shortcut = 1;
    return FX_HOTKEY | FX_REPAINT;
}

Effects end_shortcut_capture(AppState* app) {
    if (!app->capturing_shortcut) return 0;
    app->capturing_shortcut = 0;
    return FX_HOTKEY | FX_REPAINT;
}

Effects on_shortcut_key(AppState* app, int32_t vk, int32_t modifiers) {
    if (!app->capturing_shortcut) return 0;
    if (vk == VK_CODE_ESCAPE) return end_shortcut_capture(app);
    if (vk == VK_CODE_BACKSPACE || vk == VK_CODE_DELETE) return store_shortcut(app, 0);
    // A key code needs its own 8 bits: a wider one must not reach the
    // modifier bits and pass for a modifier.
    if (vk <= 0 || vk > 0xFF) return 0;
    ShortcutCode code = vk | modifiers;
    if (!is_valid_shortcut(code)) return 0;
    return store_shortcut(app, code);
}
