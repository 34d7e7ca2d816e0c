// The app's entry point: the command line, one instance per data folder,
// the data folder, loading, the main window at its remembered place, the
// notifications the Round engine reacts to, and the message loop. The one
// state record lives here; everything else reaches it through the window.
// Window-system calls that fail leave the app running without what they
// would have given (DPI awareness, dark title bar, notifications, taskbar).
#include "platform/win32_api.h"
#include "platform/win32_text.h"
#include <objbase.h>
#include <shobjidl.h>

#include <initializer_list>

#include "engine/command_line.h"
#include "engine/remote_request.h"
#include "engine/reminders.h"
#include "engine/round_keeping.h"
#include "engine/round_machine.h"
#include "engine/start_up.h"
#include "layout/layout.h"
#include "platform/shell_state.h"
#include "platform/system_calls_win32.h"
#include "shared/program_names.h"
#include "shell/app_icon_win32.h"
#include "shell/applier_win32.h"
#include "shell/data_folder_win32.h"
#include "shell/instance_window_win32.h"
#include "shell/main_window_win32.h"
#include "shell/remote_client_win32.h"
#include "shell/report_command_win32.h"
#include "shell/shell_handles_win32.h"
#include "shell/tray_icon_win32.h"
#include "shell/window_size_win32.h"
#include "state/app_state.h"
#include "text/wide_text.h"
#include "ui/app_icon.h"

namespace {

// Zeroed at start, as the process's static storage is.
AppState app_state;

constexpr int32_t INSTANCE_SEARCH_TRIES = 20;  // 2 s for another instance to create its window
constexpr DWORD INSTANCE_SEARCH_PAUSE_MS = 100;

// Another instance holds the mutex: brings its window forward once it
// exists, giving it a little time to create it.
void hand_over_to_instance(uint32_t hash) {
    for (int32_t attempt = 0; attempt < INSTANCE_SEARCH_TRIES; attempt++) {
        HWND other = find_instance_window(hash);
        if (other != nullptr) {
            if (IsIconic(other)) ShowWindow(other, SW_RESTORE);
            SetForegroundWindow(other);
            return;
        }
        Sleep(INSTANCE_SEARCH_PAUSE_MS);
    }
}

// Creates every folder along `path` ('\' and '/' both separate), ignoring
// errors, and tells whether the folder exists afterwards.
bool make_folder_path(char16_t* path) {
    for (int32_t i = 1; path[i] != 0; i++) {
        if (path[i] != u'\\' && path[i] != u'/') continue;
        char16_t kept = path[i];
        path[i] = 0;
        CreateDirectoryW(as_wchar(path), nullptr);
        path[i] = kept;
    }
    CreateDirectoryW(as_wchar(path), nullptr);
    DWORD attributes = GetFileAttributesW(as_wchar(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The data folder into app->projects.dir, or empty when none can be had.
void settle_data_folder(AppState* app) {
    char16_t folder[DATA_DIR_CAPACITY];
    if (!compose_data_folder(folder, app->data_dir_arg)) return;
    if (!make_folder_path(folder)) return;
    text_copy(app->projects.dir, DATA_DIR_CAPACITY, folder);
}

// Where the window goes: the remembered position moved into the work area
// of the monitor nearest to it, or (x, y) as read when none is remembered.
Rect initial_window_rect(const Settings* settings, int32_t width, int32_t height) {
    Rect window = {settings->x, settings->y, settings->x + width, settings->y + height};
    if (!settings->has_position) return window;
    RECT rect = {window.left, window.top, window.right, window.bottom};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor)) return window;
    Rect work = {monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
    return clamp_to_work_area(window, work);
}

bool register_main_class(HINSTANCE instance) {
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = main_window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.lpszClassName = as_wchar(MAIN_WINDOW_CLASS);
    return RegisterClassExW(&window_class) != 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show_command) {
    // Before anything loads a library: one that is not loaded yet comes from
    // the system folder only, never from a folder someone else can write.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    AppState* app = &app_state;
    const char16_t* cmdline = as_char16(GetCommandLineW());
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Before any window: the taskbar groups the windows and the jump list by it.
    SetCurrentProcessExplicitAppUserModelID(as_wchar(APP_USER_MODEL_ID));
    UINT taskbar_button_msg = RegisterWindowMessageW(L"TaskbarButtonCreated");
    UINT taskbar_created_msg = RegisterWindowMessageW(L"TaskbarCreated");
    request_per_monitor_dpi_awareness();

    CommandLine options = read_command_line(cmdline);
    RemoteRequest request = read_remote_request(cmdline);
    // A command acts on the running instance and never opens a window; the
    // report reads the data folder and needs no instance.
    if (request.kind == REMOTE_REPORT) return run_report_command(&request, &options);
    if (request.kind != REMOTE_NONE) return run_remote_command(&request, &options);

    uint32_t hash = instance_hash_of(options.data_dir_arg);
    char16_t instance_name[INSTANCE_NAME_CAPACITY];
    format_instance_name(instance_name, hash);
    // Open until the process ends: it is what makes this the instance.
    HANDLE instance_mutex = CreateMutexW(nullptr, FALSE, as_wchar(instance_name));
    DWORD mutex_error = GetLastError();
    if (is_other_instance(instance_mutex != nullptr, mutex_error == ERROR_ALREADY_EXISTS,
                          mutex_error == ERROR_ACCESS_DENIED)) {
        hand_over_to_instance(hash);
        return 0;
    }

    init_app_state(app);
    app->taskbar_button_msg = taskbar_button_msg;
    app->taskbar_created_msg = taskbar_created_msg;
    text_copy(app->data_dir_arg, DATA_DIR_ARG_CAPACITY, options.data_dir_arg);
    settle_data_folder(app);
    load_app_state(app, &options);

    create_inline_edit_brushes();

    register_main_class(instance);
    int32_t system_dpi = dpi_of_system();
    compute_layout(&app->layout, system_dpi, app->settings.scale);
    int32_t width, height;
    window_size_for_client(&app->layout, app->layout.client_width, app->layout.client_height, &width, &height);
    Rect placed = initial_window_rect(&app->settings, width, height);

    HWND window = CreateWindowExW(0, as_wchar(MAIN_WINDOW_CLASS), as_wchar(app->title), MAIN_WINDOW_STYLE, placed.left,
                                  placed.top, width, height, nullptr, nullptr, instance, app);
    if (window == nullptr) return 1;
    shell_handles.main_window = window;
    SetPropW(window, INSTANCE_PROPERTY, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(hash)));
    // What other programs send: commands, the setup's close request and
    // Explorer's taskbar button and new notification area, which an app run
    // as administrator would not receive from the desktop's level otherwise.
    // Their handlers check each one.
    for (uint32_t message : {static_cast<uint32_t>(WM_COPYDATA), static_cast<uint32_t>(WM_COMMAND),
                             static_cast<uint32_t>(taskbar_button_msg), static_cast<uint32_t>(taskbar_created_msg)}) {
        platform_allow_message_from_lower_levels(window, message);
    }
    int32_t window_dpi = dpi_of_window(window);
    update_window_icon(window, window_dpi);
    ask_for_dark_title_bar(window);

    if (window_dpi != system_dpi) {
        // Created on a monitor of another DPI: the size follows it, the place stays.
        compute_layout(&app->layout, window_dpi, app->settings.scale);
        window_size_for_client(&app->layout, app->layout.client_width, app->layout.client_height, &width, &height);
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    register_system_notifications(window);
    add_tray_icon(app);

    ShowWindow(window, options.minimized ? SW_SHOWMINNOACTIVE : show_command);

    ClockSample sample = take_clock_sample();
    Effects effects = take_over_left_rounds(app, sample);
    if (app->round_state != ROUND_RUNNING && app->round_state != ROUND_PAUSED) {
        effects |= schedule_next_round_reminder(app, sample);
    }
    apply_effects(app, effects | FX_HOTKEY);

    // Closed by the Restart Manager for an update, the app comes back
    // minimized on the same data folder; never after a reboot, a crash or a
    // hang.
    char16_t restart[RESTART_ARGUMENTS_CAPACITY];
    if (compose_restart_arguments(restart, RESTART_ARGUMENTS_CAPACITY, app->data_dir_arg))
        platform_register_restart(restart);

    MSG message = {};  // a failing GetMessageW ends the loop with code 0
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
