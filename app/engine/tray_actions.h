// What the notification-area icon's clicks and menu items do, through the
// handlers of the window's controls and of the command-line verbs, so that
// the icon can do nothing the app cannot do otherwise.
#pragma once
#include <cstdint>

#include "state/app_state.h"

// The menu's TrayAction `action`: the toggle, finish, reminders and show
// commands as the command line's --toggle, --finish, --toggle-reminders
// and --show carry them out; quit as a close of the window
// (on_close_request: a running or paused Round asks first). 0 for any
// other value. The caller remembers the window's position before a quit,
// as for a close.
Effects on_tray_action(AppState* app, ClockSample sample, int32_t action);

// A left click on the icon, or Enter on it: the window comes forward, or is
// minimized when it is in front already (`window_in_front`).
Effects on_tray_click(bool window_in_front);

// Enter on the icon (NIN_KEYSELECT) at `sample`: as on_tray_click, except
// for the second of the two key selects that Windows sends for one press,
// which comes within `double_click_ms` of the first and gives 0. Each key
// select that follows an echo, or comes later, acts again, so a shell that
// sends one per press loses only presses closer than a double click.
Effects on_tray_key_select(AppState* app, ClockSample sample, int32_t double_click_ms, bool window_in_front);
