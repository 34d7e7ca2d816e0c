// The installed uninstall.exe cannot delete its own file while it runs, so
// it leaves that to a copy of itself in the temporary folder. The copy gets
// an inherited handle of the uninstalling process to wait on and the two
// paths as quoted arguments of its own command line; no command
// interpreter ever sees a path, so no text in one (%NAME%, &, ^, !) is
// expanded or run. The copy is opened delete-on-close and that handle is
// inherited by the copy alone, so the system deletes the copy's file once
// the copy has ended.
#include "setup/setup_command_line.h"
#include "setup/setup_operations.h"
#include "setup/setup_win32.h"
#include "text/text_format.h"
#include "text/wide_text.h"

namespace {

constexpr int32_t COPY_NAME_ATTEMPTS = 16;
constexpr int32_t COMMAND_CAPACITY = 1100;  // three quoted paths and the handle
constexpr DWORD UNINSTALLER_WAIT_MS = 60000;
constexpr int32_t DELETE_ATTEMPTS = 20;
constexpr DWORD DELETE_RETRY_PAUSE_MS = 150;

// A fresh copy of the running program in the temporary folder, or false.
bool copy_to_temporary_folder(const SetupState* setup, char16_t* copy) {
    char16_t folder[SETUP_PATH_CAPACITY];
    DWORD length = GetTempPathW(SETUP_PATH_CAPACITY, as_wchar(folder));
    if (length == 0 || length >= static_cast<DWORD>(SETUP_PATH_CAPACITY)) return false;
    for (int32_t attempt = 0; attempt < COPY_NAME_ATTEMPTS; attempt++) {
        // The folder ends in a backslash.
        if (format_text(copy, SETUP_PATH_CAPACITY, u"%lsQuorimoUninstall-%d-%d.exe", folder,
                        static_cast<int32_t>(GetCurrentProcessId()), attempt) < 0) {
            return false;
        }
        if (copy_file_data(setup->own_path, copy, false)) return true;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

// Starts `copy` with `command`, handing it exactly the two handles.
bool start_copy(const char16_t* copy, char16_t* command, HANDLE copy_file, HANDLE uninstaller_process) {
    char16_t system_folder[SETUP_PATH_CAPACITY];
    UINT length = GetSystemDirectoryW(as_wchar(system_folder), SETUP_PATH_CAPACITY);
    if (length == 0 || length >= static_cast<UINT>(SETUP_PATH_CAPACITY)) return false;

    HANDLE inherited[2] = {copy_file, uninstaller_process};
    alignas(8) unsigned char list_space[128];
    SIZE_T list_size = sizeof(list_space);
    LPPROC_THREAD_ATTRIBUTE_LIST list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_space);
    if (!InitializeProcThreadAttributeList(list, 1, 0, &list_size)) return false;
    bool ok = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof(inherited),
                                        nullptr, nullptr) != 0;
    STARTUPINFOEXW startup = {};
    startup.StartupInfo.cb = sizeof(startup);
    // No standard handles: the copy has nothing to say, and holding the
    // caller's output open would make whoever reads it wait for the copy.
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.lpAttributeList = list;
    PROCESS_INFORMATION process = {};
    ok = ok && CreateProcessW(as_wchar(copy), as_wchar(command), nullptr, nullptr, TRUE,
                              EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW, nullptr, as_wchar(system_folder),
                              &startup.StartupInfo, &process) != 0;
    DeleteProcThreadAttributeList(list);
    if (!ok) return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Deletes a file that may stay locked for a moment after its process ended.
void delete_with_retry(const char16_t* path) {
    for (int32_t attempt = 0; attempt < DELETE_ATTEMPTS; attempt++) {
        if (attempt > 0) Sleep(DELETE_RETRY_PAUSE_MS);
        if (DeleteFileW(as_wchar(path))) return;
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
    }
}

// Removes the folder if it is empty; a folder that still holds files stays.
void remove_folder_with_retry(const char16_t* folder) {
    for (int32_t attempt = 0; attempt < DELETE_ATTEMPTS; attempt++) {
        if (attempt > 0) Sleep(DELETE_RETRY_PAUSE_MS);
        if (RemoveDirectoryW(as_wchar(folder))) return;
        DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) return;
    }
}

}  // namespace

void schedule_self_delete(const SetupState* setup) {
    char16_t copy[SETUP_PATH_CAPACITY];
    if (setup->uninstaller_path[0] == 0 || !copy_to_temporary_folder(setup, copy)) return;
    SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
    // Closed in this process below; the copy's inherited handle is the last,
    // and when the copy ends the system deletes the file. Image loading
    // opens the file with read and delete sharing, which this handle allows.
    HANDLE copy_file = CreateFileW(as_wchar(copy), DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, &inheritable,
                                   OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (copy_file == INVALID_HANDLE_VALUE) {
        DeleteFileW(as_wchar(copy));
        return;
    }
    HANDLE self = nullptr;
    char16_t command[COMMAND_CAPACITY] = {};
    char16_t handle_text[24];
    bool ready =
        DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                        SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0) != 0 &&
        format_text(handle_text, 24, u"%lld", static_cast<long long>(reinterpret_cast<uintptr_t>(self))) >= 0 &&
        append_quoted_argument(command, COMMAND_CAPACITY, copy) &&
        append_quoted_argument(command, COMMAND_CAPACITY, FINISH_UNINSTALL_OPTION) &&
        append_quoted_argument(command, COMMAND_CAPACITY, handle_text) &&
        append_quoted_argument(command, COMMAND_CAPACITY, setup->uninstaller_path) &&
        append_quoted_argument(command, COMMAND_CAPACITY, setup->install_dir);
    if (ready) start_copy(copy, command, copy_file, self);
    if (self != nullptr) CloseHandle(self);
    CloseHandle(copy_file);  // without a started copy this deletes the file at once
}

bool finish_uninstall_if_asked(int32_t count, const char16_t* const* arguments) {
    if (count < 1 || !texts_equal(arguments[0], FINISH_UNINSTALL_OPTION)) return false;
    // From here on this is the copy, even with arguments it does not take:
    // it never goes on to install or uninstall.
    FinishUninstallArguments asked;
    if (!parse_finish_uninstall(count, arguments, &asked)) return true;
    HANDLE uninstaller_process = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(asked.process_handle));
    // Only an inherited handle of a process that has ended lets the copy go on.
    if (GetProcessId(uninstaller_process) == 0) return true;
    if (WaitForSingleObject(uninstaller_process, UNINSTALLER_WAIT_MS) == WAIT_OBJECT_0) {
        delete_with_retry(asked.uninstaller);
        remove_folder_with_retry(asked.folder);
    }
    CloseHandle(uninstaller_process);
    return true;
}
