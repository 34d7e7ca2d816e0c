// The system's own answers for shell_state.h.
#include "platform/win32_api.h"

#include <shellapi.h>

#include "platform/shell_state.h"
#include "platform/win32_text.h"

// Passes each question to the matching user32, shell or kernel call and reduces the answer to the
// small enums and booleans of the seam. The functions keep no state and can be called in any
// order. A question the system cannot answer gets the answer that restrains the app least:
// notifications are free, and the process is not above the desktop.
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
    // FLASHW_TRAY limits the flashing to the taskbar button, leaving the caption alone. The timer
    // flags keep it going without a count, so uCount stays 0.
    info.dwFlags = flash == TASKBAR_FLASH_UNTIL_STOPPED      ? (FLASHW_TRAY | FLASHW_TIMER)
                   : flash == TASKBAR_FLASH_UNTIL_FOREGROUND ? (FLASHW_TRAY | FLASHW_TIMERNOFG)
                                                             : FLASHW_STOP;
    info.uCount = 0;
    info.dwTimeout = 0;  // the cursor blink rate
    FlashWindowEx(&info);
}

bool platform_register_restart(const char16_t* arguments) {
    // Without RESTART_NO_REBOOT, "restart apps after signing in" would bring
    // the app back after every reboot, "Start with Windows" or not.
    constexpr DWORD ONLY_AFTER_AN_UPDATE = RESTART_NO_CRASH | RESTART_NO_HANG | RESTART_NO_REBOOT;
    return SUCCEEDED(RegisterApplicationRestart(as_wchar(arguments), ONLY_AFTER_AN_UPDATE));
}

bool platform_allow_message_from_lower_levels(HWND window, uint32_t message) {
    return ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr) != FALSE;
}

namespace {

// The integrity level of `process` (its mandatory label's RID, e.g. 0x2000
// for medium, 0x3000 for high), or -1 when it cannot be read.
int64_t integrity_level_of(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return -1;
    // The label and the SID it points to are both written into this buffer, so it must be aligned
    // for the structure and outlive the reads below.
    alignas(TOKEN_MANDATORY_LABEL) uint8_t buffer[64];
    DWORD size = 0;
    int64_t level = -1;
    if (GetTokenInformation(token, TokenIntegrityLevel, buffer, sizeof buffer, &size)) {
        PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer)->Label.Sid;
        UCHAR count = *GetSidSubAuthorityCount(sid);
        // The level is the last sub-authority of the SID; an SID without any leaves -1.
        if (count > 0) level = *GetSidSubAuthority(sid, count - 1U);
    }
    CloseHandle(token);
    return level;
}

}  // namespace

bool platform_runs_above_desktop_level() {
    DWORD shell_id = 0;
    HWND shell = GetShellWindow();
    // Without a shell window, for instance while Explorer is not running, there is no desktop
    // level to compare with.
    if (shell == nullptr || GetWindowThreadProcessId(shell, &shell_id) == 0) return false;
    HANDLE shell_process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shell_id);
    if (shell_process == nullptr) return false;
    int64_t desktop = integrity_level_of(shell_process);
    CloseHandle(shell_process);
    // GetCurrentProcess returns a pseudo handle, which needs no closing.
    int64_t own = integrity_level_of(GetCurrentProcess());
    // High over medium, 0x3000 > 0x2000, gives true; equal levels give false. An unreadable own
    // level is -1 and can never exceed a valid desktop level.
    return desktop >= 0 && own > desktop;
}

SendOutcome platform_send_message(HWND window, uint32_t message, uintptr_t wparam, intptr_t lparam, uint32_t flags,
                                  uint32_t timeout_ms, uintptr_t* answer) {
    DWORD_PTR result = 0;
    // A timeout may leave the last error unset, so it is cleared first; otherwise an old
    // ERROR_ACCESS_DENIED would turn "no answer" into "blocked".
    SetLastError(ERROR_SUCCESS);
    if (SendMessageTimeoutW(window, message, wparam, lparam, flags, timeout_ms, &result)) {
        *answer = result;
        return SEND_ANSWERED;
    }
    // What User Interface Privilege Isolation reports for a dropped message.
    return GetLastError() == ERROR_ACCESS_DENIED ? SEND_BLOCKED : SEND_NO_ANSWER;
}

bool platform_block_shutdown(HWND window, const char16_t* reason) {
    // Windows accepts both calls only from the thread that created the window.
    if (reason == nullptr) return ShutdownBlockReasonDestroy(window) != FALSE;
    return ShutdownBlockReasonCreate(window, as_wchar(reason)) != FALSE;
}
