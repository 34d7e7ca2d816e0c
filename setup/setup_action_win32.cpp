// The one action of the setup program: make sure no instance of the
// installed app is in the way (asking it to quit when allowed), then run
// the install or the uninstall steps. Also the retried write and delete of
// the app's file, which a closing app may hold for a moment.
#include <atomic>

#include "data/text_file.h"
#include "platform/final_path_win32.h"
#include "setup/setup_command_line.h"
#include "setup/setup_operations.h"
#include "setup/setup_win32.h"
#include "shared/program_names.h"
#include "text/full_path.h"
#include "text/wide_text.h"

namespace {

constexpr int32_t MAX_HELD_INSTANCES = 16;
constexpr DWORD CLOSE_WAIT_MS = 8000;
constexpr int32_t FILE_ATTEMPTS = 20;
constexpr DWORD FILE_RETRY_PAUSE_MS = 150;
// Long enough for another setup's action, with its wait for the app to
// close and its retries, to end.
constexpr DWORD OTHER_SETUP_WAIT_MS = 15000;
constexpr DWORD END_CHECK_MS = 100;  // how soon a wait notices end_setup_action_soon

std::atomic<bool> action_ending{false};

struct InstanceSearch {
    const char16_t* app_path;  // the installed app as the file system names it
    bool request_close;
    int32_t count;
    HANDLE processes[MAX_HELD_INSTANCES];
};

// `path` as the file system names it (links followed, short names long),
// into `out` (FULL_PATH_CAPACITY units), or as it is when it cannot be.
void resolve_or_keep(char16_t* out, const char16_t* path) {
    if (!resolve_final_path(out, FULL_PATH_CAPACITY, path)) text_copy(out, FULL_PATH_CAPACITY, path);
}

// One top-level window: held when it is a "QuorimoWnd" of a process whose
// image is the installed app, however either path reaches the file; a copy
// of the app elsewhere is left alone.
BOOL CALLBACK match_app_window(HWND window, LPARAM context) {
    InstanceSearch* search = reinterpret_cast<InstanceSearch*>(context);
    wchar_t class_name[16];
    if (GetClassNameW(window, class_name, 16) == 0 || lstrcmpW(class_name, as_wchar(MAIN_WINDOW_CLASS)) != 0)
        return TRUE;
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
    if (process == nullptr) return TRUE;
    if (search->count >= MAX_HELD_INSTANCES) {
        CloseHandle(process);
        return TRUE;
    }
    char16_t image[FULL_PATH_CAPACITY];
    char16_t resolved[FULL_PATH_CAPACITY];
    DWORD size = FULL_PATH_CAPACITY;
    bool have_image = QueryFullProcessImageNameW(process, 0, as_wchar(image), &size) != 0;
    if (have_image) resolve_or_keep(resolved, image);
    if (!have_image || !platform_paths_equal(resolved, search->app_path)) {
        CloseHandle(process);
        return TRUE;
    }
    search->processes[search->count++] = process;
    if (search->request_close) PostMessageW(window, WM_COMMAND, CMD_QUIT, 0);
    return TRUE;
}

void set_outcome(SetupState* setup, int32_t page, const char16_t* heading, const char16_t* body) {
    setup->page = page;
    setup->heading = heading;
    setup->body = body;
}

}  // namespace

void end_setup_action_soon() { action_ending = true; }

bool find_app_instances(const SetupState* setup, bool request_close) {
    InstanceSearch search = {};
    char16_t app_path[FULL_PATH_CAPACITY];
    resolve_or_keep(app_path, setup->app_path);
    search.app_path = app_path;
    search.request_close = request_close;
    if (setup->app_path[0] != 0) EnumWindows(match_app_window, reinterpret_cast<LPARAM>(&search));
    bool result = search.count > 0;
    if (request_close) {
        result = true;
        DWORD waited = WAIT_TIMEOUT;
        for (DWORD slept = 0; search.count > 0 && waited == WAIT_TIMEOUT && slept < CLOSE_WAIT_MS && !action_ending;
             slept += END_CHECK_MS) {
            waited = WaitForMultipleObjects(static_cast<DWORD>(search.count), search.processes, TRUE, END_CHECK_MS);
        }
        if (search.count > 0) result = waited < WAIT_OBJECT_0 + static_cast<DWORD>(search.count);
    }
    for (int32_t i = 0; i < search.count; i++) CloseHandle(search.processes[i]);
    return result;
}

bool app_file_with_retry(const SetupState* setup, bool remove, const void* data, uint32_t size) {
    const wchar_t* path = as_wchar(setup->app_path);
    for (int32_t attempt = 0; attempt < FILE_ATTEMPTS && (attempt == 0 || !action_ending); attempt++) {
        if (attempt > 0) Sleep(FILE_RETRY_PAUSE_MS);
        if (remove) {
            if (DeleteFileW(path)) return true;
            DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
            continue;
        }
        // Written beside the old file, on the disk, and then moved over it in
        // one step: a full disk or a cut-off write leaves the old app whole.
        char16_t replacement[TEMP_PATH_CAPACITY];
        char16_t app_path[DATA_PATH_CAPACITY];
        OutputFile* file = open_replacement(setup->install_dir, APP_NAME, replacement, app_path);
        if (file == nullptr) continue;
        output_write(file, static_cast<const char*>(data), static_cast<int32_t>(size));
        if (commit_replacement(file, replacement, app_path)) return true;
        // Only a move that the closing app's file still blocks is tried
        // again; a failed write or flush is not.
        FileError error = platform_last_file_error();
        if (error != FILE_ERROR_IN_USE && error != FILE_ERROR_DENIED) return false;
    }
    return false;
}

namespace {

void run_action_steps(SetupState* setup, bool confirmed) {
    // A path that did not fit names no file: touch nothing.
    if (setup->app_path[0] == 0) {
        if (setup->uninstall_mode) {
            set_outcome(setup, PAGE_FAILED, TEXT_UNINSTALL_FAILED_HEADING, TEXT_APP_REMOVE_FAILED_BODY);
        } else {
            set_outcome(setup, PAGE_FAILED, TEXT_INSTALL_FAILED_HEADING, TEXT_FOLDER_FAILED_BODY);
        }
        return;
    }
    // Another program's uninstaller is never overwritten, nor later deleted.
    if (!setup->uninstall_mode && is_file(setup->uninstaller_path) && !is_own_setup_program(setup->uninstaller_path)) {
        set_outcome(setup, PAGE_FAILED, TEXT_INSTALL_FAILED_HEADING, TEXT_FOREIGN_UNINSTALLER_BODY);
        return;
    }
    if (find_app_instances(setup, false)) {
        if (!confirmed) {
            set_outcome(setup, PAGE_APP_RUNNING, TEXT_RUNNING_HEADING, TEXT_RUNNING_BODY);
            return;
        }
        if (!find_app_instances(setup, true)) {
            set_outcome(setup, PAGE_FAILED, TEXT_NOT_CLOSED_HEADING, TEXT_NOT_CLOSED_BODY);
            return;
        }
    }
    if (setup->uninstall_mode) {
        run_uninstall_steps(setup);
    } else {
        run_install_steps(setup);
    }
}

}  // namespace

void run_setup_action(SetupState* setup, bool confirmed) {
    SetupLock lock = take_setup_lock(OTHER_SETUP_WAIT_MS);
    if (!lock.held) {
        set_outcome(setup, PAGE_FAILED,
                    setup->uninstall_mode ? TEXT_UNINSTALL_FAILED_HEADING : TEXT_INSTALL_FAILED_HEADING,
                    TEXT_OTHER_SETUP_BODY);
        return;
    }
    run_action_steps(setup, confirmed);
    release_setup_lock(&lock);
}
