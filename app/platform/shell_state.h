// The window system's answers that Wine and Windows give differently, behind
// one seam so that tests can give either answer: whether the user may be
// interrupted now, and whether a request for the foreground was granted;
// and the registration for a restart, which Wine accepts and forgets.
// Windows refuses the foreground to a background process and has quiet
// hours (a full-screen program, a presentation, the quiet time after a new
// sign-in); Wine grants every request and is never quiet.
// shell_state_win32.cpp asks the system; the tests link a fake that answers
// as they say instead. Windows only.
#pragma once

#include "platform/notification_state.h"

struct HWND__;

// What SHQueryUserNotificationState reports: NOTIFY_BLOCKED for a
// full-screen or Direct3D exclusive program, presentation settings, a
// screen saver, a locked or an inactive session; NOTIFY_QUIET_TIME for the
// first hour after a new sign-in or an OS upgrade; NOTIFY_FREELY otherwise,
// a Store app included, and when it fails. It never reports Focus Assist
// (Do not disturb): no documented Win32 call does.
NotificationState platform_notification_state();

// Asks for `window` to become the foreground window (SetForegroundWindow);
// false when the system refused.
bool platform_set_foreground_window(HWND__* window);

enum TaskbarFlash {
    TASKBAR_FLASH_STOP = 0,
    TASKBAR_FLASH_UNTIL_STOPPED = 1,     // until TASKBAR_FLASH_STOP
    TASKBAR_FLASH_UNTIL_FOREGROUND = 2,  // until the window comes to the front
};

// Flashes the taskbar button of `window` (FlashWindowEx) or stops it.
void platform_flash_taskbar_button(HWND__* window, TaskbarFlash flash);

// Asks the system to start the app again with `arguments` after it closed
// the app for an update or a restart, never after a crash or a hang
// (RegisterApplicationRestart); false when the system refused.
bool platform_register_restart(const char16_t* arguments);
