// The setup program's start-up decisions that need no system call: reading
// the argument vector, install or uninstall mode from the program's file
// name, the paths derived from the install folder, the options and page to
// start with, the exit code of silent mode, and the quoting of the command
// line of the copy that deletes the uninstaller. setup_main_win32.cpp asks
// the system for what these take (paths, what is installed now).
#pragma once
#include <cstdint>

#include "setup/setup_state.h"

// What the arguments after the program name ask for. "/S" is compared
// without regard to case, every other option exactly. "--dir" and
// "--data-dir" consume the following argument (whatever it is) and are
// ignored as the last argument; a later one overrides an earlier one.
// Unknown arguments are ignored.
struct SetupArguments {
    int32_t silent;            // "/S"
    int32_t uninstall;         // "--uninstall"
    int32_t no_shell;          // "--no-shell"
    int32_t startup;           // "--startup"
    int32_t no_desktop;        // "--no-desktop"
    int32_t delete_data;       // "--delete-data"
    const char16_t* dir;       // the "--dir" value as given, or none (nullptr)
    const char16_t* data_dir;  // the "--data-dir" value as given, or none
};

// The pointers of the result point into `arguments`.
SetupArguments parse_setup_arguments(int32_t count, const char16_t* const* arguments);

// True when the part of `path` after its last backslash is "uninstall.exe",
// ASCII letters compared without regard to case.
bool is_uninstaller_path(const char16_t* path);

// The text of `path` before its last backslash into `out`. False, with
// `out` empty, when `path` has no backslash or the folder does not fit.
bool folder_of_path(char16_t* out, int32_t capacity, const char16_t* path);

// Drops trailing backslashes of a folder path, but keeps the one of a
// drive's root ("C:\") and a lone "\".
void trim_folder_path(char16_t* path);

// The two files an install writes into its folder.
inline constexpr char16_t APP_NAME[] = u"quorimo.exe";
inline constexpr char16_t UNINSTALLER_NAME[] = u"uninstall.exe";

// app_path = install_dir "\quorimo.exe", uninstaller_path = install_dir
// "\uninstall.exe" and kept_data_message = "Your data was kept in
// <data_dir>.". Returns false, with both paths empty, when either does not
// fit (the action then fails before it writes or deletes anything, instead
// of touching a shortened path or stopping half-way).
bool compose_setup_paths(SetupState* setup);

// Whether `path` is an absolute folder path of the ordinary form: a drive
// letter, a colon and a backslash, or a network path "\\server...".
bool is_absolute_folder_path(const char16_t* path);

// What is installed now, for the options an install starts with.
struct InstalledFacts {
    int32_t app_exists;              // app_path exists
    int32_t uninstall_entry_exists;  // the uninstall entry's key can be opened
    int32_t desktop_link_to_app;     // a desktop "Quorimo.lnk" points to app_path
    int32_t startup_on;              // read_autostart(): the Run value exists and is not turned off
};

// Sets silent, no_shell, the options, page, heading and body for the mode
// in setup->uninstall_mode. An install is fresh (desktop shortcut on,
// startup off) with "--no-shell", or when neither the app nor the uninstall
// entry exists; otherwise it starts with what is installed. "--no-desktop",
// "--startup" and "--delete-data" count only in silent mode.
void choose_start_page(SetupState* setup, const SetupArguments* arguments, const InstalledFacts* facts);

// The exit code of silent mode: 0 on PAGE_INSTALLED and PAGE_UNINSTALLED;
// on PAGE_FAILED 3 when another setup's action was under way all the time
// (`body` TEXT_OTHER_SETUP_BODY), 4 when the folder holds another
// program's uninstall.exe (TEXT_FOREIGN_UNINSTALLER_BODY), else 2 when the
// app still runs, else 1;
// 1 on any other page.
int32_t silent_exit_code(int32_t page, const char16_t* body, bool app_running);

// Appends `argument` to the command line in `out` (after a blank unless
// `out` is empty) so that CommandLineToArgvW gives it back unchanged:
// quoted when it is empty or holds blanks, tabs or quotes, with the
// backslashes before a quote or the closing quote doubled. False when the
// result does not fit in `capacity` units (then `out` is unspecified).
bool append_quoted_argument(char16_t* out, int32_t capacity, const char16_t* argument);

// The command line of the copy that finishes an uninstall:
// "--finish-uninstall" HANDLE UNINSTALLER FOLDER, where HANDLE is the
// decimal value of an inherited handle of the uninstalling process,
// UNINSTALLER a path whose file name is "uninstall.exe" and FOLDER exactly
// the text before its last backslash. False for anything else, so that no
// other command line can make the program delete a file.
struct FinishUninstallArguments {
    uint64_t process_handle;
    const char16_t* uninstaller;
    const char16_t* folder;
};
constexpr char16_t FINISH_UNINSTALL_OPTION[] = u"--finish-uninstall";
bool parse_finish_uninstall(int32_t count, const char16_t* const* arguments, FinishUninstallArguments* out);
