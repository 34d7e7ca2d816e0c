// The setup program's entry point: restricts DLL loading to the system
// folder before anything else, settles the mode, the folders and the
// options from the file name and the command line, then either runs the
// action at once and ends with its exit code (silent mode) or shows the
// window until it closes. The one state record lives here.
#include "setup/setup_win32.h"

#include <objbase.h>
#include <shellapi.h>

#include "data/startup_entry.h"
#include "platform/system_calls_win32.h"
#include "setup/setup_command_line.h"
#include "setup/setup_operations.h"
#include "setup/setup_window.h"
#include "text/device_path.h"
#include "text/text_format.h"
#include "text/wide_text.h"

namespace {

// Zeroed at start, as the process's static storage is.
SetupState setup_state;

// `sub_folder` in a known folder, or empty when the known folder cannot be
// had: an empty folder makes the action fail rather than install into, or
// delete from, the root of the current drive.
void default_folder(char16_t* out, SetupFolder id, const char16_t* sub_folder) {
    char16_t base[SETUP_PATH_CAPACITY];
    known_folder(base, id);
    if (base[0] == 0 || format_text(out, SETUP_PATH_CAPACITY, u"%ls\\%ls", base, sub_folder) < 0) out[0] = 0;
}

// `path` made absolute against the current folder, in ordinary form (a
// device prefix dropped before and after, as the system reports processes
// and shortcuts without it), or empty when it cannot be, names a device or
// does not fit.
void absolute_folder(char16_t* out, const char16_t* path) {
    char16_t given[SETUP_PATH_CAPACITY];
    DWORD length = 0;
    if (text_copy(given, SETUP_PATH_CAPACITY, path) && drop_device_prefix(given)) {
        length = GetFullPathNameW(as_wchar(given), SETUP_PATH_CAPACITY, as_wchar(out), nullptr);
    }
    if (length == 0 || length >= static_cast<DWORD>(SETUP_PATH_CAPACITY) || !drop_device_prefix(out)) out[0] = 0;
    trim_folder_path(out);
}

// Without "--dir", an installed copy is upgraded where it is: the folder
// that the uninstall entry names, when this app's uninstall.exe is there.
void use_registered_folder(char16_t* install_dir) {
    char16_t registered[SETUP_PATH_CAPACITY];
    char16_t uninstaller[SETUP_PATH_CAPACITY];
    if (registered_install_folder(registered) &&
        format_text(uninstaller, SETUP_PATH_CAPACITY, u"%ls\\uninstall.exe", registered) >= 0 && is_file(uninstaller)) {
        text_copy(install_dir, SETUP_PATH_CAPACITY, registered);
    }
}

// An existing install folder in its long form, so that it compares equal to
// the paths the system reports for the processes and files in it.
void use_long_form(char16_t* folder) {
    if (folder[0] == 0 || !file_exists(folder)) return;
    char16_t long_form[SETUP_PATH_CAPACITY];
    DWORD length = GetLongPathNameW(as_wchar(folder), as_wchar(long_form), SETUP_PATH_CAPACITY);
    if (length > 0 && length < static_cast<DWORD>(SETUP_PATH_CAPACITY))
        text_copy(folder, SETUP_PATH_CAPACITY, long_form);
}

InstalledFacts read_installed_facts(const SetupState* setup) {
    InstalledFacts facts = {};
    facts.app_exists = setup->app_path[0] != 0 && file_exists(setup->app_path);
    facts.uninstall_entry_exists = uninstall_entry_exists();
    char16_t link[SETUP_PATH_CAPACITY];
    shortcut_path(link, true);
    facts.desktop_link_to_app = shell_link(setup, link, false);
    facts.startup_on = read_autostart();  // as the app's own option shows it
    return facts;
}

int32_t run_setup(SetupState* setup, int32_t count, const char16_t* const* arguments, int32_t show_command) {
    DWORD length = GetModuleFileNameW(nullptr, as_wchar(setup->own_path), SETUP_PATH_CAPACITY);
    if (length == 0 || length >= static_cast<DWORD>(SETUP_PATH_CAPACITY) || !drop_device_prefix(setup->own_path)) {
        setup->own_path[0] = 0;
    }
    setup->uninstall_mode = is_uninstaller_path(setup->own_path);
    default_folder(setup->install_dir, FOLDER_LOCAL_APP_DATA, u"Programs\\Quorimo");
    default_folder(setup->data_dir, FOLDER_ROAMING_APP_DATA, u"Quorimo");
    // The installed uninstaller removes the folder it lies in; "--uninstall"
    // given to a file of another name takes the folder an install would.
    if (setup->uninstall_mode) folder_of_path(setup->install_dir, SETUP_PATH_CAPACITY, setup->own_path);

    SetupArguments parsed = parse_setup_arguments(count, arguments);
    if (parsed.uninstall) setup->uninstall_mode = 1;
    if (parsed.dir != nullptr) {
        absolute_folder(setup->install_dir, parsed.dir);
    } else if (!is_uninstaller_path(setup->own_path)) {
        use_registered_folder(setup->install_dir);
    }
    if (parsed.data_dir != nullptr) absolute_folder(setup->data_dir, parsed.data_dir);
    use_long_form(setup->install_dir);
    compose_setup_paths(setup);

    InstalledFacts facts = {};
    if (!setup->uninstall_mode) facts = read_installed_facts(setup);
    choose_start_page(setup, &parsed, &facts);

    if (setup->silent) {
        run_setup_action(setup, true);
        if (setup->self_delete_pending) schedule_self_delete(setup);
        bool still_running = setup->page == PAGE_FAILED && find_app_instances(setup, false);
        return silent_exit_code(setup->page, setup->body, still_running);
    }
    if (!run_setup_window(setup, show_command)) return 1;
    if (setup->self_delete_pending) schedule_self_delete(setup);
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show_command) {
    // First of all: a DLL that is not already loaded comes from the system
    // folder only, never from the folder of the downloaded setup program.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

    int argument_count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argument_count);
    int32_t count = argv != nullptr && argument_count > 1 ? argument_count - 1 : 0;
    const char16_t* const* arguments = argv != nullptr ? reinterpret_cast<const char16_t* const*>(argv + 1) : nullptr;

    int32_t code = 0;
    if (!finish_uninstall_if_asked(count, arguments)) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        request_per_monitor_dpi_awareness();
        code = run_setup(&setup_state, count, arguments, show_command);
        CoUninitialize();
    }
    LocalFree(argv);
    return code;
}
