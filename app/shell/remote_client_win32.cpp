// Sending a command to the running instance; see remote_client_win32.h.
// The status text comes back through a message-only window (no window on
// any screen) while SendMessageTimeout waits: a thread that waits there
// still takes the messages sent to its windows.
#include "shell/remote_client_win32.h"

#include <cstring>
#include <initializer_list>

#include "data/projects_table.h"
#include "engine/status_report.h"
#include "platform/shell_state.h"
#include "platform/win32_api.h"
#include "platform/win32_text.h"
#include "shared/program_names.h"
#include "shell/console_output_win32.h"
#include "shell/data_folder_win32.h"
#include "shell/instance_window_win32.h"
#include "text/text_format.h"
#include "text/utf_convert.h"

namespace {

constexpr DWORD ANSWER_TIMEOUT_MS = 5000;
constexpr DWORD APPEAR_TIMEOUT_MS = 2000;  // a starting instance creates its window, as for a second start
constexpr DWORD START_TIMEOUT_MS = 20000;  // a new process loads its files and creates its window
constexpr DWORD POLL_MS = 50;
constexpr DWORD EXE_PATH_CAPACITY = 1024;
constexpr int32_t START_COMMAND_CAPACITY = 1400;
constexpr int32_t MESSAGE_CAPACITY = 1200;

constexpr char OTHER_LEVEL_TEXT[] =
    "Quorimo runs at another privilege level than this command (one of the two as administrator), "
    "and Windows keeps their messages apart. Run the command at the level Quorimo runs at.";
constexpr char ELEVATED_START_TEXT[] =
    "Quorimo was not started: from a prompt that runs as administrator it would run as administrator too, "
    "out of reach of the programs of the desktop. Start it from a prompt that does not, or from the Start menu.";

struct StatusReply {
    char text[STATUS_REPORT_CAPACITY];
    bool received;
};

LRESULT CALLBACK reply_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_COPYDATA) return DefWindowProcW(window, message, wparam, lparam);
    StatusReply* reply = reinterpret_cast<StatusReply*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    if (reply == nullptr || data == nullptr || data->dwData != REMOTE_STATUS_TAG || data->lpData == nullptr ||
        data->cbData >= STATUS_REPORT_CAPACITY) {
        return FALSE;
    }
    memcpy(reply->text, data->lpData, data->cbData);
    reply->text[data->cbData] = 0;
    // One line: a NUL or line break inside would not be the instance's text.
    if (strlen(reply->text) != data->cbData || strpbrk(reply->text, "\r\n") != nullptr) return FALSE;
    reply->received = true;
    return TRUE;
}

HWND create_reply_window(StatusReply* reply) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = reply_window_proc;
    window_class.hInstance = instance;
    window_class.lpszClassName = as_wchar(REMOTE_REPLY_CLASS);
    RegisterClassExW(&window_class);
    HWND window =
        CreateWindowExW(0, as_wchar(REMOTE_REPLY_CLASS), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (window == nullptr) return nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(reply));
    // From a prompt run as administrator, the reply of an instance at the
    // desktop's level comes from below; the procedure checks all it carries.
    platform_allow_message_from_lower_levels(window, WM_COPYDATA);
    return window;
}

// A mutex that exists but cannot be opened belongs to an instance as well.
bool instance_mutex_exists(const char16_t* name) {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, as_wchar(name));
    if (mutex != nullptr) {
        CloseHandle(mutex);
        return true;
    }
    return GetLastError() == ERROR_ACCESS_DENIED;
}

// The instance's window once it exists, within `timeout_ms`; none sooner
// when `started` (a process this one started) has ended and no instance
// is left.
HWND wait_for_instance_window(uint32_t hash, const char16_t* name, DWORD timeout_ms, HANDLE started) {
    ULONGLONG deadline = GetTickCount64() + timeout_ms;
    for (;;) {
        HWND window = find_instance_window(hash);
        if (window != nullptr) return window;
        if (GetTickCount64() >= deadline) return nullptr;
        if (started != nullptr && WaitForSingleObject(started, 0) == WAIT_OBJECT_0 && !instance_mutex_exists(name)) {
            return nullptr;
        }
        Sleep(POLL_MS);
    }
}

// Standard handles for the started app: the null device, the one handle it
// inherits. A child left without them would, under Wine, keep the
// process's own standard output, and a script reading it would wait for
// the app to end.
struct NullHandles {
    HANDLE device;
    LPPROC_THREAD_ATTRIBUTE_LIST attributes;
    alignas(16) uint8_t attribute_bytes[128];
};

void prepare_null_handles(NullHandles* handles, STARTUPINFOEXW* startup) {
    SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
    handles->device = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inheritable, OPEN_EXISTING, 0, nullptr);
    handles->attributes = nullptr;
    if (handles->device == INVALID_HANDLE_VALUE) return;
    startup->StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
    startup->StartupInfo.hStdInput = handles->device;
    startup->StartupInfo.hStdOutput = handles->device;
    startup->StartupInfo.hStdError = handles->device;
    // Only the null device: nothing else this process holds reaches the app.
    for (DWORD id : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        HANDLE given = GetStdHandle(id);
        if (given != nullptr && given != INVALID_HANDLE_VALUE) SetHandleInformation(given, HANDLE_FLAG_INHERIT, 0);
    }
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    auto list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(handles->attribute_bytes);
    if (size <= sizeof(handles->attribute_bytes) && InitializeProcThreadAttributeList(list, 1, 0, &size)) {
        if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &handles->device,
                                      sizeof(handles->device), nullptr, nullptr)) {
            handles->attributes = list;
            startup->lpAttributeList = list;
        } else {
            DeleteProcThreadAttributeList(list);
        }
    }
}

void release_null_handles(NullHandles* handles) {
    if (handles->attributes != nullptr) DeleteProcThreadAttributeList(handles->attributes);
    if (handles->device != INVALID_HANDLE_VALUE) CloseHandle(handles->device);
}

// Starts the app as a plain start with the same start-up options and the
// way of showing its window that this process was given; the new process's
// handle, or none.
HANDLE start_instance(const CommandLine* options) {
    wchar_t exe_path[EXE_PATH_CAPACITY];
    DWORD length = GetModuleFileNameW(nullptr, exe_path, EXE_PATH_CAPACITY);
    if (length == 0 || length >= EXE_PATH_CAPACITY) return nullptr;
    char16_t command[START_COMMAND_CAPACITY];
    if (!compose_start_up_command(command, START_COMMAND_CAPACITY, as_char16(exe_path), options)) return nullptr;
    STARTUPINFOW given = {};
    given.cb = sizeof(given);
    GetStartupInfoW(&given);
    STARTUPINFOEXW startup = {};
    startup.StartupInfo.cb = sizeof(startup);
    startup.StartupInfo.dwFlags = given.dwFlags & STARTF_USESHOWWINDOW;
    startup.StartupInfo.wShowWindow = given.wShowWindow;
    NullHandles handles;
    prepare_null_handles(&handles, &startup);
    bool inherit = handles.device != INVALID_HANDLE_VALUE;
    DWORD flags = handles.attributes != nullptr ? EXTENDED_STARTUPINFO_PRESENT : 0;
    if (flags == 0) startup.StartupInfo.cb = sizeof(STARTUPINFOW);
    PROCESS_INFORMATION process = {};
    bool started = CreateProcessW(exe_path, as_wchar(command), nullptr, nullptr, inherit, flags, nullptr, nullptr,
                                  &startup.StartupInfo, &process) != 0;
    release_null_handles(&handles);
    if (!started) return nullptr;
    CloseHandle(process.hThread);
    AllowSetForegroundWindow(process.dwProcessId);
    return process.hProcess;
}

// The instance's exit code for the request; EXIT_OTHER_LEVEL when the
// system dropped the request, or the instance its reply, between two
// privilege levels; -1 when it did not answer in time or the answer is not
// one.
int send_request(HWND target, HWND reply_window, const RemoteRequest* request) {
    uint8_t bytes[REMOTE_REQUEST_MAX_BYTES];
    int32_t size = encode_remote_request(bytes, REMOTE_REQUEST_MAX_BYTES, request);
    if (size < 0) return -1;
    COPYDATASTRUCT data = {REMOTE_REQUEST_TAG, static_cast<DWORD>(size), bytes};
    uintptr_t result = 0;
    SendOutcome sent =
        platform_send_message(target, WM_COPYDATA, reinterpret_cast<uintptr_t>(reply_window),
                              reinterpret_cast<intptr_t>(&data), SMTO_ABORTIFHUNG, ANSWER_TIMEOUT_MS, &result);
    if (sent == SEND_BLOCKED) return EXIT_OTHER_LEVEL;
    if (sent != SEND_ANSWERED || (result & ~static_cast<uintptr_t>(0xFFFF)) != REMOTE_ANSWER_TAG) return -1;
    int code = static_cast<int>(result & 0xFFFF);
    bool known = code == EXIT_DONE || code == EXIT_NO_PROJECT || code == EXIT_OTHER_LEVEL;
    return known ? code : -1;
}

void write_line(const char* utf8, bool to_error) {
    write_command_output(utf8, to_error);
    write_command_output("\r\n", to_error);
}

int usage_failure(const RemoteRequest* request) {
    char word[REMOTE_WORD_CAPACITY * 3];
    char message[MESSAGE_CAPACITY];
    if (request->bad_word[0] != 0 && utf8_from_utf16(word, sizeof(word), request->bad_word) >= 0) {
        format_bytes(message, sizeof(message), "Not understood: %s", word);
        write_line(message, true);
    }
    write_command_output(REMOTE_USAGE_TEXT, true);
    return EXIT_USAGE;
}

int no_project_failure(const RemoteRequest* request) {
    char name[REMOTE_PROJECT_MAX * 3 + 1];
    char message[MESSAGE_CAPACITY];
    if (!request->project_unusable && utf8_from_utf16(name, sizeof(name), request->project) >= 0) {
        format_bytes(message, sizeof(message), "There is no project named \"%s\". Nothing was changed.", name);
    } else {
        format_bytes(message, sizeof(message), "There is no project of that name. Nothing was changed.");
    }
    write_line(message, true);
    return EXIT_NO_PROJECT;
}

int failure(const char* message, int code) {
    write_line(message, true);
    return code;
}

// Whether `name` names a project that an app started now for the data
// folder would load; the folder is read, never made.
bool names_a_project_of_folder(const CommandLine* options, const char16_t* name) {
    ProjectTable table = {};
    if (compose_data_folder(table.dir, options->data_dir_arg)) load_projects(&table);
    bool found = find_project_named(&table, name) >= 0;
    free_projects(&table);
    return found;
}

enum Reach {
    REACHED,
    REACH_NOT_RUNNING,
    REACH_NO_PROJECT,   // none runs and a project to start with does not exist: nothing is started
    REACH_NOT_STARTED,  // none ran and none could be started
    REACH_FAILED,       // one runs but its window did not appear
    REACH_ELEVATED,     // none runs, and one started from here would run above the desktop's level
};

// Finds the instance, or starts one for --toggle, into `*target`.
Reach reach_instance(const RemoteRequest* request, const CommandLine* options, HWND* target) {
    uint32_t hash = instance_hash_of(options->data_dir_arg);
    char16_t name[INSTANCE_NAME_CAPACITY];
    format_instance_name(name, hash);
    *target = find_instance_window(hash);
    if (*target != nullptr) return REACHED;
    if (instance_mutex_exists(name)) {
        *target = wait_for_instance_window(hash, name, APPEAR_TIMEOUT_MS, nullptr);
        if (*target != nullptr) return REACHED;
        // An instance that was ending meanwhile is simply not running.
        return instance_mutex_exists(name) ? REACH_FAILED : REACH_NOT_RUNNING;
    }
    if (request->kind != REMOTE_TOGGLE) return REACH_NOT_RUNNING;
    if (request->has_project && !names_a_project_of_folder(options, request->project)) return REACH_NO_PROJECT;
    // An app started from an elevated prompt would be elevated too, and every
    // program of the desktop (commands, the setup, Explorer) would lose it.
    if (platform_runs_above_desktop_level()) return REACH_ELEVATED;
    HANDLE started = start_instance(options);
    if (started == nullptr) return REACH_NOT_STARTED;
    *target = wait_for_instance_window(hash, name, START_TIMEOUT_MS, started);
    CloseHandle(started);
    return *target != nullptr ? REACHED : REACH_NOT_STARTED;
}

}  // namespace

int run_remote_command(const RemoteRequest* request, const CommandLine* options) {
    if (request->kind == REMOTE_HELP) {
        write_command_output(REMOTE_USAGE_TEXT, false);
        return EXIT_DONE;
    }
    if (request->kind == REMOTE_USAGE) return usage_failure(request);
    // Such a value names no project: nothing to ask, and nothing to start.
    if (request->has_project && request->project_unusable) return no_project_failure(request);

    StatusReply reply = {};
    HWND reply_window = create_reply_window(&reply);
    if (reply_window == nullptr) return failure("Quorimo could not prepare for its answer.", EXIT_NO_ANSWER);
    HWND target = nullptr;
    Reach reach = reach_instance(request, options, &target);
    if (reach == REACH_NO_PROJECT) return no_project_failure(request);
    if (reach == REACH_NOT_RUNNING) {
        if (request->kind == REMOTE_STATUS) {
            write_line(STATUS_NOT_RUNNING, false);
            return EXIT_NOT_RUNNING;
        }
        return failure("Quorimo is not running.", EXIT_NOT_RUNNING);
    }
    if (reach == REACH_NOT_STARTED) return failure("Quorimo could not be started.", EXIT_NO_ANSWER);
    if (reach == REACH_FAILED) return failure("Quorimo runs but did not answer.", EXIT_NO_ANSWER);
    if (reach == REACH_ELEVATED) return failure(ELEVATED_START_TEXT, EXIT_OTHER_LEVEL);

    DWORD process_id = 0;
    GetWindowThreadProcessId(target, &process_id);
    // The instance may take the foreground only when this process, which
    // the user just started, lets it.
    if (request->kind == REMOTE_SHOW) AllowSetForegroundWindow(process_id);
    HANDLE process = request->kind == REMOTE_QUIT ? OpenProcess(SYNCHRONIZE, FALSE, process_id) : nullptr;
    int code = send_request(target, reply_window, request);
    if (code == EXIT_OTHER_LEVEL) {
        if (process != nullptr) CloseHandle(process);
        return failure(OTHER_LEVEL_TEXT, EXIT_OTHER_LEVEL);
    }
    if (code < 0 || (request->kind == REMOTE_STATUS && code == EXIT_DONE && !reply.received)) {
        if (process != nullptr) CloseHandle(process);
        return failure("Quorimo did not answer within 5 seconds.", EXIT_NO_ANSWER);
    }
    if (process != nullptr) {
        // Done means gone: a command right after this one finds no instance.
        WaitForSingleObject(process, ANSWER_TIMEOUT_MS);
        CloseHandle(process);
    }
    if (code == EXIT_NO_PROJECT) return no_project_failure(request);
    if (request->kind == REMOTE_STATUS) write_line(reply.text, false);
    return code;
}
