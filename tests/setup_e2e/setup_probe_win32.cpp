// The setup scenarios' probe: a console program that runs beside the setup
// program under Wine and reads back what it wrote through the same
// interfaces the system uses (shell links through IShellLinkW, registry
// values with their types), and plays the parts of other programs (an app
// window that will not quit, a program holding quorimo.exe open).
//
//   setup_probe STEP ARGS...
//   link programs|desktop|PATH      target|working folder|description|arguments, or "absent"
//   write-link programs|desktop|PATH TARGET
//   uninstall-entry                 one "name|type|data|nul" line per value, or "absent"
//   run-value                       the data of the Run value "Quorimo", or "absent"
//   startup-mark                    the startup manager's mark of that value as hex bytes, or "absent"
//   write-startup-mark BYTE         writes the 12-byte mark whose first byte is BYTE (3: turned off)
//   known-folder programs|desktop
//   reset                           removes every shortcut and registry entry of an install
//   hold-window READY STOP          a "QuorimoWnd" window that ignores every command;
//                                   writes file READY once it exists, ends when file STOP
//                                   exists (or after 60 s)
//   hold-file PATH READY STOP MS    opens PATH with no sharing, writes READY, holds it until
//                                   file STOP exists or MS ms passed
//   hold-setup-lock READY STOP MS   takes the lock of a setup action (the setup's own code),
//                                   writes READY, holds it until file STOP exists or MS ms passed
// Output is UTF-8 with LF line ends. Exit code 0, or 1 with a message on stderr.
#include "platform/win32_api.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32_text.h"
#include "setup/setup_operations.h"
#include "shared/program_names.h"
#include "support/test_driver_win32.h"

namespace {

constexpr wchar_t UNINSTALL_KEY[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorimo";
const wchar_t* const RUN_KEY = as_wchar(STARTUP_RUN_KEY);
const wchar_t* const APPROVED_KEY = as_wchar(STARTUP_APPROVED_KEY);
const wchar_t* const VALUE_NAME = as_wchar(STARTUP_VALUE_NAME);
constexpr ULONGLONG HOLD_WINDOW_LIMIT_MS = 60000;

void print_wide_line(const std::wstring& line) { print_line(utf8_of(line.c_str())); }

std::wstring known_folder_path(const std::wstring& name) {
    const KNOWNFOLDERID* id = name == L"programs"  ? &FOLDERID_Programs
                              : name == L"desktop" ? &FOLDERID_Desktop
                                                   : nullptr;
    if (id == nullptr) driver_fail("unknown folder");
    PWSTR path = nullptr;
    if (FAILED(SHGetKnownFolderPath(*id, 0, nullptr, &path))) driver_fail("no such known folder");
    std::wstring result = path;
    CoTaskMemFree(path);
    return result;
}

// "programs" and "desktop" name the install's shortcut there.
std::wstring link_path(const std::wstring& where) {
    if (where == L"programs" || where == L"desktop") return known_folder_path(where) + L"\\Quorimo.lnk";
    return where;
}

IShellLinkW* new_link(IPersistFile** file) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file)))) {
        driver_fail("no shell link object");
    }
    return link;
}

void print_link(const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        print_wide_line(L"absent");
        return;
    }
    IPersistFile* file = nullptr;
    IShellLinkW* link = new_link(&file);
    if (FAILED(file->Load(path.c_str(), STGM_READ))) driver_fail("cannot load the shortcut");
    wchar_t target[MAX_PATH] = {}, folder[MAX_PATH] = {}, description[MAX_PATH] = {}, arguments[MAX_PATH] = {};
    link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    link->GetWorkingDirectory(folder, MAX_PATH);
    link->GetDescription(description, MAX_PATH);
    link->GetArguments(arguments, MAX_PATH);
    print_wide_line(std::wstring(target) + L"|" + folder + L"|" + description + L"|" + arguments);
    file->Release();
    link->Release();
}

void write_link(const std::wstring& path, const std::wstring& target) {
    IPersistFile* file = nullptr;
    IShellLinkW* link = new_link(&file);
    if (FAILED(link->SetPath(target.c_str())) || FAILED(file->Save(path.c_str(), TRUE))) driver_fail("cannot save");
    file->Release();
    link->Release();
}

void print_uninstall_entry() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, UNINSTALL_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        print_wide_line(L"absent");
        return;
    }
    for (DWORD index = 0;; index++) {
        wchar_t name[256];
        DWORD name_size = 256;
        DWORD type = 0;
        BYTE data[2048] = {};
        DWORD data_size = sizeof(data) - 2;
        if (RegEnumValueW(key, index, name, &name_size, nullptr, &type, data, &data_size) != ERROR_SUCCESS) break;
        std::wstring line = std::wstring(name) + L"|";
        if (type == REG_SZ) {
            std::wstring text(reinterpret_cast<const wchar_t*>(data));
            // Stored with its terminator: two bytes per unit and two more.
            bool terminated = data_size == 2 * text.size() + 2;
            line += L"REG_SZ|" + text + (terminated ? L"|nul" : L"|bytes=" + std::to_wstring(data_size));
        } else if (type == REG_DWORD && data_size == 4) {
            DWORD number = 0;
            memcpy(&number, data, 4);
            line += L"REG_DWORD|" + std::to_wstring(number);
        } else {
            line += L"type " + std::to_wstring(type);
        }
        print_wide_line(line);
    }
    RegCloseKey(key);
}

void print_run_value() {
    wchar_t data[600] = {};
    DWORD size = sizeof(data) - 2;
    DWORD type = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, RUN_KEY, VALUE_NAME, RRF_RT_ANY, &type, data, &size) != ERROR_SUCCESS) {
        print_wide_line(L"absent");
        return;
    }
    print_wide_line(type == REG_SZ ? std::wstring(data) : L"type " + std::to_wstring(type));
}

void print_startup_mark() {
    BYTE data[64] = {};
    DWORD size = sizeof(data);
    if (RegGetValueW(HKEY_CURRENT_USER, APPROVED_KEY, VALUE_NAME, RRF_RT_REG_BINARY, nullptr, data, &size) !=
        ERROR_SUCCESS) {
        print_wide_line(L"absent");
        return;
    }
    std::wstring hex;
    for (DWORD i = 0; i < size; i++) {
        wchar_t pair[3];
        swprintf(pair, 3, L"%02x", data[i]);
        hex += pair;
    }
    print_wide_line(hex);
}

void write_startup_mark(BYTE first) {
    BYTE data[12] = {first};
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, APPROVED_KEY, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS ||
        RegSetValueExW(key, VALUE_NAME, 0, REG_BINARY, data, sizeof(data)) != ERROR_SUCCESS) {
        driver_fail("cannot write the startup mark");
    }
    RegCloseKey(key);
}

void reset_install_traces() {
    DeleteFileW(link_path(L"programs").c_str());
    DeleteFileW(link_path(L"desktop").c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, UNINSTALL_KEY);
    HKEY key = nullptr;
    for (const wchar_t* subkey : {RUN_KEY, APPROVED_KEY}) {
        if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueW(key, VALUE_NAME);
            RegCloseKey(key);
        }
    }
}

void touch(const std::wstring& path) {
    if (!touch_file(path)) driver_fail("cannot write the ready file");
}

LRESULT CALLBACK stubborn_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND || message == WM_CLOSE) return 0;  // never quits on request
    return DefWindowProcW(window, message, wparam, lparam);
}

void hold_window(const std::wstring& ready, const std::wstring& stop) {
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = stubborn_window_proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = as_wchar(MAIN_WINDOW_CLASS);
    if (!RegisterClassExW(&window_class)) driver_fail("cannot register the app's window class");
    HWND window = CreateWindowExW(0, window_class.lpszClassName, L"Stubborn", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                  nullptr, nullptr, window_class.hInstance, nullptr);
    if (window == nullptr) driver_fail("cannot create the window");
    touch(ready);
    pump_messages_until(HOLD_WINDOW_LIMIT_MS, [&] { return file_exists(stop); });
    DestroyWindow(window);
}

void hold_file(const std::wstring& path, const std::wstring& ready, const std::wstring& stop, DWORD milliseconds) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) driver_fail("cannot open the file to hold");
    touch(ready);
    wait_for(static_cast<int32_t>(milliseconds), [&] { return file_exists(stop); });
    CloseHandle(file);
}

void hold_setup_lock(const std::wstring& ready, const std::wstring& stop, DWORD milliseconds) {
    SetupLock lock = take_setup_lock(20000);  // after a holder of an earlier step let go
    if (!lock.held || lock.mutex == nullptr) driver_fail("cannot take the setup lock");
    touch(ready);
    wait_for(static_cast<int32_t>(milliseconds), [&] { return file_exists(stop); });
    release_setup_lock(&lock);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    start_driver("setup_probe");
    if (argc < 2) driver_fail("no step");
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring step = argv[1];
    auto argument = [&](int index) -> std::wstring {
        if (index >= argc) driver_fail("missing argument");
        return argv[index];
    };
    if (step == L"link") {
        print_link(link_path(argument(2)));
    } else if (step == L"write-link") {
        write_link(link_path(argument(2)), argument(3));
    } else if (step == L"uninstall-entry") {
        print_uninstall_entry();
    } else if (step == L"run-value") {
        print_run_value();
    } else if (step == L"startup-mark") {
        print_startup_mark();
    } else if (step == L"write-startup-mark") {
        write_startup_mark(static_cast<BYTE>(_wtoi(argument(2).c_str())));
    } else if (step == L"known-folder") {
        print_wide_line(known_folder_path(argument(2)));
    } else if (step == L"reset") {
        reset_install_traces();
    } else if (step == L"hold-window") {
        hold_window(argument(2), argument(3));
    } else if (step == L"hold-file") {
        hold_file(argument(2), argument(3), argument(4), static_cast<DWORD>(_wtoi(argument(5).c_str())));
    } else if (step == L"hold-setup-lock") {
        hold_setup_lock(argument(2), argument(3), static_cast<DWORD>(_wtoi(argument(4).c_str())));
    } else {
        driver_fail("unknown step");
    }
    fflush(stdout);
    CoUninitialize();
    return 0;
}
