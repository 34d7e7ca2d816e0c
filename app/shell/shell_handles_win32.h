// The window-system objects of the app's Win32 shell: its windows, the
// inline edit's brushes, font and procedure, and the taskbar's interface.
// The portable state record never holds them; the shell keeps them here,
// in one record for the process, used only from the UI thread. Each is
// none until the shell makes its object and none again once it is gone.
#pragma once
#include "platform/win32_api.h"

struct ITaskbarList3;

struct ShellHandles {
    HWND main_window;
    ITaskbarList3* taskbar_list;  // none until the taskbar button exists
    HWND edit_window;             // the inline edit, none when closed
    HFONT edit_font;
    WNDPROC edit_base_proc;  // the edit's own procedure while subclassed
    HBRUSH edit_brush;
    HBRUSH edit_invalid_brush;
    HWND popup_owner;
    HWND popup_window;
};

// The app's one record, zeroed at start.
extern ShellHandles shell_handles;
