// The taskbar thumbnail's button calls, behind a seam as the notification
// area's are (notify_icon.h), so that tests can refuse or fail them: the
// taskbar may not run or may lack the feature. thumb_bar_win32.cpp calls
// ITaskbarList3; the tests and quorimo_fake_shell.exe link the fake of
// tests/shell_fakes/ instead. Windows only.
#pragma once
#include <cstdint>

struct HWND__;
struct ITaskbarList3;
struct THUMBBUTTON;

// ThumbBarAddButtons (`add`) or ThumbBarUpdateButtons of `count` buttons on
// `window`'s taskbar button. False when the taskbar refused or failed it.
bool platform_thumb_bar_buttons(ITaskbarList3* taskbar, HWND__* window, bool add, uint32_t count, THUMBBUTTON* buttons);
