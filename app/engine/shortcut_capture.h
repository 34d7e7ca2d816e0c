// Capture mode of the global shortcut: a click on the Options tab's
// shortcut field makes the next key combination the new shortcut. While
// capturing, the applier keeps the hotkey unregistered, so the current
// shortcut itself can be pressed and taken.
#pragma once
#include <cstdint>

#include "state/app_state.h"

// The SHORTCUT_CTRL, SHORTCUT_ALT and SHORTCUT_SHIFT bits of the modifier
// keys held, as the thread's key state reports them for the message being
// handled.
int32_t current_modifiers();

// Turns capture on. FX_HOTKEY | FX_REPAINT (the hotkey is unregistered).
Effects start_shortcut_capture(AppState* app);

// Turns capture off without a change, on a click, deactivation, minimize or
// the quit confirmation. FX_HOTKEY | FX_REPAINT when capture was on (the
// previous shortcut is registered again), else 0.
Effects end_shortcut_capture(AppState* app);

// A key down (`vk`, a virtual-key code) with `modifiers` held while
// capturing: Escape cancels; Backspace or Delete removes the shortcut (0);
// any other key combined with the modifiers becomes the shortcut when
// is_valid_shortcut accepts it. Storing saves settings.ini and ends the
// capture; these return FX_HOTKEY | FX_REPAINT. A rejected combination
// (a modifier alone, too few modifiers, another key) returns 0 and the
// capture goes on. 0 when capture is off.
Effects on_shortcut_key(AppState* app, int32_t vk, int32_t modifiers);
