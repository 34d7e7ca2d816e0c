// Child processes on Windows: CreateProcessW with a working folder,
// TerminateProcess and a wait on the process handle.
#include "platform/win32_api.h"

#include <vector>

#include "support/child_process.h"

std::filesystem::path path_beside_this_program(const std::string& file_name) {
    std::vector<wchar_t> buffer(32768);
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) return std::filesystem::path();
    return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path() / file_name;
}

bool start_child(const std::filesystem::path& program, const std::filesystem::path& working_folder, ChildProcess* out) {
    *out = ChildProcess{0};
    std::wstring command = L"\"" + program.wstring() + L"\"";  // CreateProcessW may write into it
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // Wine now and then fails to create a process on a heavily loaded
    // machine; the same call a moment later succeeds. Nothing of the child
    // has run after a failed call, so trying again cannot disturb a test.
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; attempt++) {
        if (attempt > 0) Sleep(100);
        started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                 working_folder.c_str(), &startup, &process) != 0;
    }
    if (!started) return false;
    CloseHandle(process.hThread);
    out->id = reinterpret_cast<intptr_t>(process.hProcess);
    return true;
}

void kill_child(ChildProcess* child) {
    if (child->id == 0) return;
    HANDLE process = reinterpret_cast<HANDLE>(child->id);
    TerminateProcess(process, 137);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    child->id = 0;
}
