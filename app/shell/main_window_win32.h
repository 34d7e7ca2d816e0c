// The main window: its class and the procedure that routes every message
// to one handler with a fresh clock sample and hands the returned effects
// to the applier. Windows only; the window keeps the app's state record in
// its GWLP_USERDATA from WM_NCCREATE on (the record passed as the creation
// parameter).
#pragma once
#include "platform/win32_api.h"

#include "state/app_state.h"

constexpr DWORD MAIN_WINDOW_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The main window's own messages, one number each.
enum MainWindowMessage : UINT {
    // A reader's default action or select, posted from inside its call and
    // carried out when it arrives, as a click would be: what it does (a file
    // write with retries, a destroy on Quit) must not run inside the call.
    // wParam is the ControlId; lParam the select's flags.
    READER_ACT_MESSAGE = WM_APP + 1,
    READER_SELECT_MESSAGE = WM_APP + 2,
    // The notification-area icon's clicks and keys.
    TRAY_CALLBACK_MESSAGE = WM_APP + 3,
};

// Reads the main window's placement and stores the left and top of its
// normal (restored) rectangle in the settings, saving them when they
// changed; nothing when the placement cannot be read.
void remember_window_position(AppState* app);

// Asks for the messages of the session (lock, unlock) and of the display's
// power state (on, off) that the window procedure turns into system events.
void register_system_notifications(HWND window);

// The window procedure of "QuorimoWnd".
LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
