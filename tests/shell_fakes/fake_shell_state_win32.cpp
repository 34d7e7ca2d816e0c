// A stand-in for shell_state_win32.cpp, notify_icon_win32.cpp,
// thumb_bar_win32.cpp and jump_list_win32.cpp that answers as a test says, for the answers Wine
// never gives (a refused foreground, quiet hours, privilege levels, a
// notification area that refuses the icon). Linked as an object ahead of the
// core, so the core's own answers are not used. The environment variable
// QUORIMO_FAKE_SHELL names a control file, read again on every question,
// whose lines "quiet N" (a NotificationState: 0 free, 1 blocked, 2 quiet
// time), "foreground 0|1", "elevated 0|1" (this process runs above the
// desktop's level), "blocked 0|1" (every message this process sends is
// dropped as one to a higher level), "notify_icon 0|1", "thumb_bar 0|1" and
// "jump_list 0|1" (the jump list's write and delete) set the answers (free, granted, not elevated, passed and taken when the
// variable, the file or a line is missing). Every request is appended to the
// file's name plus ".log" as one line: "foreground granted", "foreground
// refused", "flash stop", "flash until-stopped", "flash until-foreground",
// "restart ARGUMENTS", "allow CLASS MESSAGE" (the window's class; a
// registered message by its name, another by its number), "send blocked",
// "shutdown-block REASON", "shutdown-unblock", "notify add|modify|version|
// delete taken|refused", "thumb add|update taken|refused", "jump write
// taken|refused APP_ID" with a line "jump task TITLE | ARGUMENTS" for each
// task, or "jump delete taken|refused APP_ID". A granted
// foreground, every flash, every allowed message, every send that is not
// blocked and a notification-area or thumbnail call that is taken are also
// carried out for real (a taken one's answer still the file's: a headless
// Wine has no notification area, Wine no thumbnail buttons); the restart,
// the shutdown's reason and the jump list's calls are only logged.
#include "platform/win32_api.h"

#include <shellapi.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/jump_list.h"
#include "platform/notify_icon.h"
#include "platform/shell_state.h"
#include "platform/thumb_bar.h"
#include "platform/win32_text.h"

namespace {

// The control file's path, or false when none is given.
bool control_path(wchar_t* path, DWORD capacity) {
    DWORD length = GetEnvironmentVariableW(L"QUORIMO_FAKE_SHELL", path, capacity);
    return length > 0 && length < capacity - 8;
}

// The value of line `name` of the control file, or `fallback`.
int read_answer(const char* name, int fallback) {
    wchar_t path[MAX_PATH];
    if (!control_path(path, MAX_PATH)) return fallback;
    FILE* file = _wfopen(path, L"rb");
    if (file == nullptr) return fallback;
    char key[32];
    int value = 0;
    int answer = fallback;
    while (fscanf(file, "%31s %d", key, &value) == 2) {
        if (strcmp(key, name) == 0) answer = value;
    }
    fclose(file);
    return answer;
}

void log_request(const char* line, const wchar_t* detail = nullptr) {
    wchar_t path[MAX_PATH];
    if (!control_path(path, MAX_PATH)) return;
    wcscat(path, L".log");
    FILE* file = _wfopen(path, L"ab");
    if (file == nullptr) return;
    fprintf(file, "%s", line);
    if (detail != nullptr) {
        char utf8[2048];
        int length = WideCharToMultiByte(CP_UTF8, 0, detail, -1, utf8, sizeof utf8, nullptr, nullptr);
        if (length > 0) fprintf(file, " %s", utf8);
    }
    fprintf(file, "\n");
    fclose(file);
}

}  // namespace

NotificationState platform_notification_state() {
    int answer = read_answer("quiet", NOTIFY_FREELY);
    return answer == NOTIFY_BLOCKED || answer == NOTIFY_QUIET_TIME ? static_cast<NotificationState>(answer)
                                                                   : NOTIFY_FREELY;
}

bool platform_set_foreground_window(HWND window) {
    if (read_answer("foreground", 1) == 0) {
        log_request("foreground refused");
        return false;
    }
    log_request("foreground granted");
    SetForegroundWindow(window);
    return true;
}

void platform_flash_taskbar_button(HWND window, TaskbarFlash flash) {
    log_request(flash == TASKBAR_FLASH_UNTIL_STOPPED      ? "flash until-stopped"
                : flash == TASKBAR_FLASH_UNTIL_FOREGROUND ? "flash until-foreground"
                                                          : "flash stop");
    FLASHWINFO info = {sizeof(FLASHWINFO), window, FLASHW_STOP, 0, 0};
    if (flash == TASKBAR_FLASH_UNTIL_STOPPED) info.dwFlags = FLASHW_TRAY | FLASHW_TIMER;
    if (flash == TASKBAR_FLASH_UNTIL_FOREGROUND) info.dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG;
    FlashWindowEx(&info);
}

bool platform_register_restart(const char16_t* arguments) {
    log_request("restart", as_wchar(arguments));
    return true;
}

bool platform_allow_message_from_lower_levels(HWND window, uint32_t message) {
    wchar_t line[160] = L"";
    wchar_t class_name[64] = L"";
    wchar_t message_name[64] = L"";
    GetClassNameW(window, class_name, 64);
    // Registered window messages share their atoms with clipboard formats.
    if (message < 0xC000 || GetClipboardFormatNameW(message, message_name, 64) == 0) {
        swprintf(message_name, 64, L"%u", message);
    }
    swprintf(line, 160, L"%ls %ls", class_name, message_name);
    log_request("allow", line);
    return ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr) != FALSE;
}

bool platform_runs_above_desktop_level() { return read_answer("elevated", 0) != 0; }

SendOutcome platform_send_message(HWND window, uint32_t message, uintptr_t wparam, intptr_t lparam, uint32_t flags,
                                  uint32_t timeout_ms, uintptr_t* answer) {
    if (read_answer("blocked", 0) != 0) {
        log_request("send blocked");
        return SEND_BLOCKED;
    }
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wparam, lparam, flags, timeout_ms, &result)) return SEND_NO_ANSWER;
    *answer = result;
    return SEND_ANSWERED;
}

bool platform_block_shutdown(HWND, const char16_t* reason) {
    if (reason == nullptr) {
        log_request("shutdown-unblock");
    } else {
        log_request("shutdown-block", as_wchar(reason));
    }
    return true;
}

bool platform_shell_notify_icon(uint32_t message, NOTIFYICONDATAW* data) {
    const char* name = message == NIM_ADD          ? "notify add"
                       : message == NIM_MODIFY     ? "notify modify"
                       : message == NIM_SETVERSION ? "notify version"
                                                   : "notify delete";
    char line[40];
    bool taken = read_answer("notify_icon", 1) != 0;
    snprintf(line, sizeof line, "%s %s", name, taken ? "taken" : "refused");
    log_request(line);
    if (taken) Shell_NotifyIconW(message, data);
    return taken;
}

bool platform_thumb_bar_buttons(ITaskbarList3* taskbar, HWND window, bool add, uint32_t count, THUMBBUTTON* buttons) {
    bool taken = read_answer("thumb_bar", 1) != 0;
    log_request(add ? (taken ? "thumb add taken" : "thumb add refused")
                    : (taken ? "thumb update taken" : "thumb update refused"));
    if (taken && taskbar != nullptr) {
        if (add) {
            taskbar->ThumbBarAddButtons(window, count, buttons);
        } else {
            taskbar->ThumbBarUpdateButtons(window, count, buttons);
        }
    }
    return taken;
}

bool platform_write_jump_list(const char16_t* app_id, const char16_t*, const JumpLink* links, int32_t count) {
    bool taken = read_answer("jump_list", 1) != 0;
    log_request(taken ? "jump write taken" : "jump write refused", as_wchar(app_id));
    for (int32_t i = 0; i < count; i++) {
        wchar_t line[1024];
        swprintf(line, 1024, L"%ls | %ls", as_wchar(links[i].title), as_wchar(links[i].arguments));
        log_request("jump task", line);
    }
    return taken;
}

bool platform_delete_jump_list(const char16_t* app_id) {
    bool taken = read_answer("jump_list", 1) != 0;
    log_request(taken ? "jump delete taken" : "jump delete refused", as_wchar(app_id));
    return taken;
}
