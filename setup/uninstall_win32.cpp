// The uninstall steps: the app's file; the shortcuts, the startup entry,
// the jump list and the uninstall entry where they point to it; on request the app's own data
// files; and the uninstaller with its folder (or, when this program is that
// uninstaller, the request for a copy to remove them after it ends). Only
// a failure to remove quorimo.exe fails an uninstall.
#include "data/jump_list_record.h"
#include "data/startup_entry.h"
#include "platform/jump_list.h"
#include "setup/setup_operations.h"
#include "setup/setup_win32.h"
#include "shared/program_names.h"
#include "text/text_format.h"

namespace {

// The files the app keeps in its data folder, each with the temporary file
// of its rewrite. Nothing else there is the app's: a data folder that the
// user shares with other files keeps them.
constexpr const char16_t* APP_DATA_FILES[] = {
    ROUNDS_FILE_NAME,         PROJECTS_FILE_NAME,         SETTINGS_FILE_NAME,
    PENDING_ROUNDS_FILE_NAME, ROUND_CHECKPOINT_FILE_NAME, ROUND_CHECKPOINT_SPARE_FILE_NAME,
};

void delete_app_data(const char16_t* data_dir) {
    if (data_dir[0] == 0) return;  // no folder: never the files of the current folder or drive
    for (const char16_t* name : APP_DATA_FILES) {
        char16_t path[SETUP_PATH_CAPACITY];
        char16_t rewrite[SETUP_PATH_CAPACITY];
        if (format_text(path, SETUP_PATH_CAPACITY, u"%ls\\%ls", data_dir, name) < 0) continue;
        DeleteFileW(as_wchar(path));
        if (format_text(rewrite, SETUP_PATH_CAPACITY, REWRITE_PATH_FORMAT, path) >= 0) DeleteFileW(as_wchar(rewrite));
    }
    RemoveDirectoryW(as_wchar(data_dir));  // only when nothing else is left in it
}

void delete_shortcut_if_ours(const SetupState* setup, bool on_desktop) {
    char16_t link[SETUP_PATH_CAPACITY];
    shortcut_path(link, on_desktop);
    if (shell_link(setup, link, false)) DeleteFileW(as_wchar(link));
}

// Another copy of the app installed elsewhere may own the entries now (a
// later install moved them there): they go only when they point into the
// folder being uninstalled.
void remove_own_registry_entries(const SetupState* setup) {
    if (startup_entry_starts(setup->app_path)) remove_startup_entry();
    char16_t registered[SETUP_PATH_CAPACITY];
    if (registered_install_folder(registered) && platform_paths_equal(registered, setup->install_dir)) {
        RegDeleteKeyW(HKEY_CURRENT_USER, as_wchar(UNINSTALL_ENTRY_KEY));
    }
}

// The app's per-user key goes with its last value, never with another's.
void delete_app_state_key_if_empty() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, as_wchar(APP_STATE_KEY), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    DWORD subkeys = 1, values = 1;
    bool empty = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                                  nullptr, nullptr) == ERROR_SUCCESS &&
                 subkeys == 0 && values == 0;
    RegCloseKey(key);
    if (empty) RegDeleteKeyW(HKEY_CURRENT_USER, as_wchar(APP_STATE_KEY));
}

}  // namespace

void remove_own_jump_list(const SetupState* setup) {
    char16_t record[JUMP_LIST_RECORD_CAPACITY];
    bool recorded = read_jump_list_record(record, JUMP_LIST_RECORD_CAPACITY);
    if (recorded && !jump_list_record_names(record, setup->app_path)) return;
    if (!platform_delete_jump_list(APP_USER_MODEL_ID)) return;
    remove_jump_list_record();
    delete_app_state_key_if_empty();
}

void run_uninstall_steps(SetupState* setup) {
    if (!app_file_with_retry(setup, true, nullptr, 0)) {
        setup->page = PAGE_FAILED;
        setup->heading = TEXT_UNINSTALL_FAILED_HEADING;
        setup->body = TEXT_APP_REMOVE_FAILED_BODY;
        return;
    }
    if (!setup->no_shell) {
        delete_shortcut_if_ours(setup, false);
        delete_shortcut_if_ours(setup, true);
        remove_own_jump_list(setup);
        remove_own_registry_entries(setup);
    }
    if (setup->options[0]) delete_app_data(setup->data_dir);

    if (platform_paths_equal(setup->uninstaller_path, setup->own_path)) {
        // A running program cannot delete its own file.
        setup->self_delete_pending = 1;
    } else {
        // Another program's uninstall.exe in the folder stays, and the folder with it.
        if (is_own_setup_program(setup->uninstaller_path)) DeleteFileW(as_wchar(setup->uninstaller_path));
        RemoveDirectoryW(as_wchar(setup->install_dir));  // only when nothing else is left in it
    }
    setup->page = PAGE_UNINSTALLED;
    setup->heading = TEXT_UNINSTALLED_HEADING;
    setup->body = setup->options[0] ? TEXT_DATA_DELETED_BODY : setup->kept_data_message;
}
