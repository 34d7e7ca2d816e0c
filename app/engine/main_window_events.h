// The state side of the main window's own messages: closing, activation,
// the change of size or DPI, the edit's change notification and which keys
// the window knows. shell/main_window_win32.cpp reads the message, calls one of
// these and applies what it returns; nothing here calls the window system.
#pragma once
#include <cstdint>

#include "state/app_state.h"

// The user asks to close the window. While a Round is paused, or running
// with time left, the quit confirmation opens instead (closing a list, an
// inline edit and the shortcut capture; the window comes forward). Else
// quit_and_save: a Round whose time is up but not yet ticked is logged at
// full length and the window is destroyed.
Effects on_close_request(AppState* app, ClockSample sample);

// The user's quit, confirmed where it needed to be: quit_and_save, unless a
// pending Round could be written neither to rounds.csv nor to the pending
// file. Then the window stays, with the question whether to try again.
// Quits asked by other programs go straight to quit_and_save and never wait.
Effects quit_for_user(AppState* app, ClockSample sample);

// The layout changed under an open inline edit (resize): the edit and its
// list close. FX_REPAINT, with FX_CLOSE_EDIT when an edit was open.
Effects close_edit_for_relayout(AppState* app);

// The layout changed at the same scale (a DPI change): an open edit stays,
// with what was typed, and follows its field. FX_REPAINT, with
// FX_PLACE_EDIT when an edit is open.
Effects place_edit_for_relayout(const AppState* app);

// The client area became `width` x `height` in a restored or maximized
// window: the layout follows the new size and the scale setting takes the
// layout's (saved only when a grip drag ends), then as
// close_edit_for_relayout. The size that the scale setting itself gives at
// the layout's DPI keeps the setting exactly as it is, then as
// place_edit_for_relayout. 0 and no change for an empty client area.
Effects on_client_resized(AppState* app, int32_t width, int32_t height);

// The window moved to a monitor of `dpi`: the layout is recomputed at the
// saved scale, then as place_edit_for_relayout.
Effects on_dpi_changed(AppState* app, int32_t dpi);

// The window was activated (`active` 1) or deactivated (0). Activation
// re-reads "Start with Windows" from the registry (FX_REPAINT when it
// changed); deactivation ends a shortcut capture.
Effects on_activation(AppState* app, int32_t active);

// The inline edit's text changed: a rejected text loses its rejection
// colour (FX_REPAINT); otherwise 0.
Effects on_edit_changed(AppState* app);

// The KeyAction of a key press `vk` with the SHORTCUT_ modifier bits held:
// Space, R, Esc, Tab (with Ctrl the next tab, with Shift the previous
// control), Enter, the arrows, Page Up/Down, Home, End, and Ctrl+1 and
// Ctrl+2; 0 for every other key.
int32_t key_action_of(int32_t vk, int32_t modifiers);

// Whether a KeyAction may act on the auto-repeat of a held key: the focus
// moves, arrows, pages and ends; never Space, Enter, R, Esc or the notice
// keys, so a held key presses nothing twice.
bool is_repeatable_key(int32_t action);
