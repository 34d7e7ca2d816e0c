// The window system's answers that Wine and Windows give differently, behind
// one seam so that tests can give either answer: whether the user may be
// interrupted now, and whether a request for the foreground was granted;
// the registration for a restart and the reason a session's end must wait,
// which Wine accepts and forgets; and the privilege levels of processes,
// between which Windows filters messages (User Interface Privilege
// Isolation). Windows refuses the foreground to a background process, has
// quiet hours (a full-screen program, a presentation, the quiet time after a
// new sign-in) and drops a message that a process sends to one that runs at
// a higher level unless the receiver lets it through; Wine grants every
// request, is never quiet and passes every message. shell_state_win32.cpp
// asks the system; the tests link a fake that answers as they say instead.
// Windows only.
#pragma once
#include <cstdint>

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
// the app for an update, never after a reboot, a crash or a hang
// (RegisterApplicationRestart); false when the system refused.
bool platform_register_restart(const char16_t* arguments);

// Lets `message` reach `window` from processes of a lower privilege level
// (ChangeWindowMessageFilterEx with MSGFLT_ALLOW); a receiver that lets a
// message through checks whatever it carries. False when the system refused.
bool platform_allow_message_from_lower_levels(HWND__* window, uint32_t message);

// True when this process runs at a higher privilege level than the desktop
// (an elevated prompt): a program it starts would run there too, out of
// reach of the desktop's programs. False when it runs at the desktop's level
// or the levels cannot be read.
bool platform_runs_above_desktop_level();

enum SendOutcome {
    SEND_ANSWERED = 0,
    SEND_NO_ANSWER = 1,  // no answer in time, or the receiver hangs or is gone
    SEND_BLOCKED = 2,    // dropped: the receiver runs at a higher privilege level and does not let it through
};

// Sends `message` to `window` and waits up to `timeout_ms` for its answer,
// into `*answer` (SendMessageTimeoutW with `flags`).
SendOutcome platform_send_message(HWND__* window, uint32_t message, uintptr_t wparam, intptr_t lparam, uint32_t flags,
                                  uint32_t timeout_ms, uintptr_t* answer);

// With a `reason`, tells Windows why the end of the session should wait for
// `window`'s work (ShutdownBlockReasonCreate); with none, that it need not
// wait any longer (ShutdownBlockReasonDestroy). False when the system
// refused.
bool platform_block_shutdown(HWND__* window, const char16_t* reason);
