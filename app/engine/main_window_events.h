// The state side of the main window's own messages: closing, activation,
// the change of size or DPI, the edit's change notification and which keys
// the window knows. shell/main_window_win32.cpp reads the message, calls one of
// these and applies what it returns; nothing here calls the window system.
#pragma once
#include <cstdint>

#include "state/app_state.h"

// Virtual-key codes the window routes.
constexpr int32_t VK_CODE_TAB = 0x09;
constexpr int32_t VK_CODE_ESC = 0x1B;
constexpr int32_t VK_CODE_SPACE = 0x20;
constexpr int32_t VK_CODE_R = 0x52;

// The user asks to close the window. While a Round is paused, or running
// with time left, the quit confirmation opens instead (closing a list, an
// inline edit and the shortcut capture; the window comes forward). Else
// quit_and_save: a Round whose time is up but not yet ticked is logged at
// full length and the window is destroyed.
Effects on_close_request(AppState* app, ClockSample sample);

// The layout changed under an open inline edit (resize, DPI change): the
// edit and its list close. FX_REPAINT, with FX_CLOSE_EDIT when an edit was
// open.
Effects close_edit_for_relayout(AppState* app);

// The client area became `width` x `height` in a restored or maximized
// window: the layout follows the new size and the scale setting takes the
// layout's (saved only when a grip drag ends), then as
// close_edit_for_relayout. 0 and no change for an empty client area.
Effects on_client_resized(AppState* app, int32_t width, int32_t height);

// The window moved to a monitor of `dpi`: the layout is recomputed at the
// saved scale, then as close_edit_for_relayout.
Effects on_dpi_changed(AppState* app, int32_t dpi);

// The window was activated (`active` 1) or deactivated (0). Activation
// re-reads "Start with Windows" from the registry (FX_REPAINT when it
// changed); deactivation ends a shortcut capture.
Effects on_activation(AppState* app, int32_t active);

// The inline edit's text changed: a rejected text loses its rejection
// colour (FX_REPAINT); otherwise 0.
Effects on_edit_changed(AppState* app);

// The KeyAction of a key press `vk` with the SHORTCUT_ modifier bits held:
// Space, R, Esc, and Tab with Ctrl; 0 for every other key.
int32_t key_action_of(int32_t vk, int32_t modifiers);
