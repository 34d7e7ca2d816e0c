// The state side of the main window's own messages; see main_window_events.h.
#include "engine/main_window_events.h"

#include "data/option_table.h"
#include "data/settings_file.h"
#include "data/startup_entry.h"
#include "engine/inline_edit_field.h"
#include "engine/input_handlers.h"
#include "engine/round_machine.h"
#include "engine/shortcut_capture.h"
#include "layout/layout.h"
#include "platform/key_codes.h"

// Turns the main window's close, size, DPI, activation and key messages into changes of AppState
// plus a set of effect bits for the caller to apply. Closing either opens a confirmation or goes
// through quit_for_user, which lets the window be destroyed only when no pending Round is left
// unsaved. The size handlers share the layout and the saved scale: a new size changes the scale,
// while a new DPI keeps it and recomputes the layout from it. Key presses are only translated
// here, first to a KeyAction and then to whether it may repeat.
Effects quit_for_user(AppState* app, ClockSample sample) {
    Effects effects = quit_and_save(app, sample);
    if (!pending_rounds_unsaved(&app->pending)) return effects;
    app->list_open = 0;
    app->confirm_kind = CONFIRM_QUIT_UNSAVED;
    return (effects & ~FX_DESTROY) | FX_REPAINT | FX_BRING_FORWARD;
}

Effects on_close_request(AppState* app, ClockSample sample) {
    // A paused Round asks however much time is left. A running one of 1500000 ms asks at 1499999
    // ms counted, with 1 ms left, and quits without asking at 1500000.
    bool ask = app->round_state == ROUND_PAUSED ||
               (app->round_state == ROUND_RUNNING && app->round_length_ms - counted_now_ms(app, sample) > 0);
    if (!ask) return quit_for_user(app, sample);
    app->list_open = 0;
    app->confirm_kind = CONFIRM_QUIT;
    Effects effects = FX_REPAINT | FX_BRING_FORWARD | FX_HOTKEY | end_inline_edit(app);
    return effects | end_shortcut_capture(app);
}

Effects close_edit_for_relayout(AppState* app) { return end_inline_edit(app) | FX_REPAINT; }

Effects place_edit_for_relayout(const AppState* app) {
    return app->edit_kind != EDIT_NONE ? FX_REPAINT | FX_PLACE_EDIT : FX_REPAINT;
}

Effects on_client_resized(AppState* app, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return 0;
    int32_t kept_width = 0;
    int32_t kept_height = 0;
    // Works out the client size that the saved scale gives, to tell a resize that merely follows
    // the setting from one that changes it.
    client_size_for_scale(&app->layout, app->settings.scale, &kept_width, &kept_height);
    if (width == kept_width && height == kept_height) {
        // The size that the scale setting gives (start-up, a DPI change):
        // deriving the scale again from whole pixels would change the saved
        // value although the user did not touch it.
        compute_layout(&app->layout, app->layout.dpi, app->settings.scale);
        return place_edit_for_relayout(app);
    }
    rescale_to_client(&app->layout, width, height);
    // The setting takes the clamped scale, so a later DPI change recomputes the layout from this
    // value and not from the one before the resize.
    app->settings.scale = clamp_ui_scale(app->layout.scale);
    return close_edit_for_relayout(app);
}

Effects on_dpi_changed(AppState* app, int32_t dpi) {
    compute_layout(&app->layout, dpi, app->settings.scale);
    return place_edit_for_relayout(app);
}

Effects on_activation(AppState* app, int32_t active) {
    if (!active) return end_shortcut_capture(app);
    int32_t autostart = read_autostart();
    // The stored option is only a copy of what read_autostart reports. It is replaced when the two
    // differ, and an equal value costs no repaint.
    if (autostart == app->settings.option_values[OPT_AUTOSTART]) return 0;
    app->settings.option_values[OPT_AUTOSTART] = autostart;
    return FX_REPAINT;
}

Effects on_edit_changed(AppState* app) {
    if (!app->edit_invalid) return 0;
    app->edit_invalid = 0;
    return FX_REPAINT;
}

int32_t key_action_of(int32_t vk, int32_t modifiers) {
    switch (vk) {
    case VK_CODE_SPACE: return KEY_TOGGLE;
    case VK_CODE_R: return KEY_FINISH;
    case VK_CODE_ESCAPE: return KEY_ESCAPE;
    case VK_CODE_TAB:
        // Ctrl is tested before Shift, so Ctrl+Shift+Tab also gives KEY_NEXT_TAB.
        if ((modifiers & SHORTCUT_CTRL) != 0) return KEY_NEXT_TAB;
        return (modifiers & SHORTCUT_SHIFT) != 0 ? KEY_PREVIOUS_CONTROL : KEY_NEXT_CONTROL;
    case VK_CODE_RETURN: return KEY_ACTIVATE;
    case VK_CODE_PRIOR: return KEY_PAGE_UP;
    case VK_CODE_NEXT: return KEY_PAGE_DOWN;
    case VK_CODE_END: return KEY_END;
    case VK_CODE_HOME: return KEY_HOME;
    case VK_CODE_LEFT: return KEY_LEFT;
    case VK_CODE_UP: return KEY_UP;
    case VK_CODE_RIGHT: return KEY_RIGHT;
    case VK_CODE_DOWN: return KEY_DOWN;
    case VK_CODE_1: return (modifiers & SHORTCUT_CTRL) != 0 ? KEY_NOTICE_PRIMARY : 0;
    case VK_CODE_2: return (modifiers & SHORTCUT_CTRL) != 0 ? KEY_NOTICE_SECONDARY : 0;
    case VK_CODE_C: return (modifiers & SHORTCUT_CTRL) != 0 ? KEY_COPY : 0;
    default: return 0;
    }
}

bool is_repeatable_key(int32_t action) {
    // The range relies on the order of the KeyAction values: 8 to 15 are the arrows, pages and
    // ends. A new action numbered between them would repeat too.
    return action == KEY_NEXT_CONTROL || action == KEY_PREVIOUS_CONTROL || action == KEY_NEXT_TAB ||
           (action >= KEY_UP && action <= KEY_END);
}
