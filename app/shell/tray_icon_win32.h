// The notification-area icon: added at start and again whenever the
// notification area is new ("TaskbarCreated"), its picture and tooltip
// modified only when what they show changed, removed when the app ends.
// Every call goes through platform/notify_icon.h; one the shell refuses
// costs nothing else and is tried again at the next "TaskbarCreated".
#pragma once
#include "platform/win32_api.h"

#include "state/app_state.h"

// Adds the icon as the state shows it now (NIM_ADD, then NIM_SETVERSION
// for NOTIFYICON_VERSION_4's messages); `tray_added` says whether the shell
// took it. An icon the shell holds already is added anew, as after an
// Explorer restart.
void add_tray_icon(AppState* app);

// Gives the shell the picture and tooltip of the state at `sample`, when the
// icon is added and either changed (NIM_MODIFY).
void update_tray_icon(AppState* app, ClockSample sample);

// Draws the picture anew at the window's DPI and in the colours of a
// high-contrast theme, after either changed.
void redraw_tray_icon(AppState* app);

// Removes the icon (NIM_DELETE), so no ghost stays behind the app.
void remove_tray_icon(AppState* app);

// TRAY_CALLBACK_MESSAGE's `wparam` (the anchor point) and `lparam` (the
// event): a click or Enter shows or minimizes the window, a right click or
// the menu key opens the menu and carries out its chosen item.
LRESULT on_tray_notification(AppState* app, WPARAM wparam, LPARAM lparam);
