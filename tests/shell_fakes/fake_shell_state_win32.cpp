// A stand-in for shell_state_win32.cpp, notify_icon_win32.cpp and
// thumb_bar_win32.cpp that
// answers as a test says, for the answers Wine never gives (a refused
// foreground, quiet hours, a notification area that refuses the icon). Linked as an
// object ahead of the core, so the core's own answers are not used. The
// environment variable QUORIMO_FAKE_SHELL names a control file, read again
// on every question, whose lines "quiet 0|1", "foreground 0|1",
// "notify_icon 0|1" and "thumb_bar 0|1" set the answers (not quiet, granted and taken when the
// variable, the file or a line is missing). Every request is appended to
// the file's name plus ".log" as one line: "foreground granted",
// "foreground refused", "flash stop", "flash until-stopped",
// "flash until-foreground", "restart ARGUMENTS" or "notify add|modify|
// version|delete taken|refused" or "thumb add|update taken|refused". A
// granted foreground, every flash and a notification-area or thumbnail call
// that is taken are also carried out for real, the answer still the file's
// (a headless Wine has no notification area, Wine no thumbnail buttons);
// the restart is only logged.
#include "platform/win32_api.h"

#include <shellapi.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstring>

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

bool platform_notifications_quiet() { return read_answer("quiet", 0) != 0; }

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
