// The system's own answers for shell_state.h.
#include "platform/win32_api.h"

#include <shellapi.h>

#include "platform/shell_state.h"
#include "platform/win32_text.h"

NotificationState platform_notification_state() {
    QUERY_USER_NOTIFICATION_STATE state;
    if (FAILED(SHQueryUserNotificationState(&state))) return NOTIFY_FREELY;
    if (state == QUNS_ACCEPTS_NOTIFICATIONS || state == QUNS_APP) return NOTIFY_FREELY;
    return state == QUNS_QUIET_TIME ? NOTIFY_QUIET_TIME : NOTIFY_BLOCKED;
}

bool platform_set_foreground_window(HWND window) { return SetForegroundWindow(window) != FALSE; }

void platform_flash_taskbar_button(HWND window, TaskbarFlash flash) {
    FLASHWINFO info;
    info.cbSize = sizeof info;
    info.hwnd = window;
    info.dwFlags = flash == TASKBAR_FLASH_UNTIL_STOPPED      ? (FLASHW_TRAY | FLASHW_TIMER)
                   : flash == TASKBAR_FLASH_UNTIL_FOREGROUND ? (FLASHW_TRAY | FLASHW_TIMERNOFG)
                                                             : FLASHW_STOP;
    info.uCount = 0;
    info.dwTimeout = 0;  // the cursor blink rate
    FlashWindowEx(&info);
}

bool platform_register_restart(const char16_t* arguments) {
    return SUCCEEDED(RegisterApplicationRestart(as_wchar(arguments), RESTART_NO_CRASH | RESTART_NO_HANG));
}
