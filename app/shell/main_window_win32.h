// The main window: its class and the procedure that routes every message
// to one handler with a fresh clock sample and hands the returned effects
// to the applier. Windows only; the window keeps the app's state record in
// its GWLP_USERDATA from WM_NCCREATE on (the record passed as the creation
// parameter).
#pragma once
#include "platform/win32_api.h"

#include "state/app_state.h"

constexpr DWORD MAIN_WINDOW_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Reads the main window's placement and stores the left and top of its
// normal (restored) rectangle in the settings, saving them when they
// changed; nothing when the placement cannot be read.
void remember_window_position(AppState* app);

// Asks for the messages of the session (lock, unlock) and of the display's
// power state (on, off) that the window procedure turns into system events.
void register_system_notifications(HWND window);

// The window procedure of "QuorimoWnd".
LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
