// The notification area's one call, behind the seam so that tests can
// refuse it or make it fail: Explorer may not run yet, may restart, or the
// shell may have no notification area at all, and Wine always has one. The
// caller fills the data (shell/tray_icon_win32.cpp); notify_icon_win32.cpp
// hands it to the shell; the tests and quorimo_fake_shell.exe link the
// fake of tests/shell_fakes/ instead. Windows only.
#pragma once
#include <cstdint>

struct _NOTIFYICONDATAW;

// Shell_NotifyIconW(`message`, `data`): NIM_ADD, NIM_MODIFY, NIM_SETVERSION
// or NIM_DELETE. False when the shell refused or failed it.
bool platform_shell_notify_icon(uint32_t message, _NOTIFYICONDATAW* data);
