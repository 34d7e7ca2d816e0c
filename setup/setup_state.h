// The setup program's one state record, its pages and the texts its
// operations leave on them. The command line fills the record; the install
// and uninstall action and the window read and change it. Every path is
// NUL-terminated UTF-16 of at most SETUP_PATH_CAPACITY units, terminator
// included; an empty path means the folder could not be had.
#pragma once
#include <cstdint>

constexpr int32_t SETUP_PATH_CAPACITY = 260;  // the platform's MAX_PATH
constexpr int32_t KEPT_DATA_MESSAGE_CAPACITY = 520;

// The page the window shows and the action leaves as its result.
enum SetupPage : int32_t {
    PAGE_INSTALL = 0,      // start of an install
    PAGE_APP_RUNNING = 1,  // the app runs and the user has not agreed to close it
    PAGE_INSTALLED = 2,
    PAGE_FAILED = 3,     // the install or the uninstall failed
    PAGE_UNINSTALL = 4,  // start of an uninstall
    PAGE_UNINSTALLED = 5,
    PAGE_WORKING = 6,  // the window's page while the action runs on its own thread
};

struct SetupState {
    int32_t page;                 // SetupPage
    int32_t silent;               // 0/1: "/S", no window
    int32_t uninstall_mode;       // 0/1
    int32_t no_shell;             // 0/1: files only, no shortcuts or registry entries
    int32_t self_delete_pending;  // 0/1: the uninstall ran from the installed uninstall.exe
    char16_t own_path[SETUP_PATH_CAPACITY];
    // Install: 0 "Desktop shortcut", 1 "Start with Windows".
    // Uninstall: 0 "Also delete my data (rounds, projects, settings)".
    int32_t options[2];
    const char16_t* heading;  // a constant text
    const char16_t* body;     // a constant text, kept_data_message or ""
    char16_t data_dir[SETUP_PATH_CAPACITY];
    char16_t kept_data_message[KEPT_DATA_MESSAGE_CAPACITY];
    // install_dir\quorimo.exe and install_dir\uninstall.exe; both empty
    // when either does not fit, so that nothing is written at all.
    char16_t app_path[SETUP_PATH_CAPACITY];
    char16_t uninstaller_path[SETUP_PATH_CAPACITY];
    char16_t install_dir[SETUP_PATH_CAPACITY];
    int32_t working_phase;  // PAGE_WORKING: the step of the window's moving bar
};

// Texts of the pages. `inline` gives each one address in the whole program.
inline constexpr char16_t TEXT_UNINSTALL_HEADING[] = u"Uninstall Quorimo?";
inline constexpr char16_t TEXT_UNINSTALL_BODY[] = u"Removes the app, its shortcuts and its startup entry.";
inline constexpr char16_t TEXT_RUNNING_HEADING[] = u"Quorimo is running";
inline constexpr char16_t TEXT_RUNNING_BODY[] = u"Close it and continue? A Round in progress is saved first.";
inline constexpr char16_t TEXT_NOT_CLOSED_HEADING[] = u"Quorimo didn't close";
inline constexpr char16_t TEXT_NOT_CLOSED_BODY[] = u"Close it yourself, then try again.";
inline constexpr char16_t TEXT_INSTALL_FAILED_HEADING[] = u"Couldn't install";
inline constexpr char16_t TEXT_SETUP_DAMAGED_BODY[] = u"This setup program is damaged. Download it again.";
inline constexpr char16_t TEXT_FOLDER_FAILED_BODY[] = u"The install folder can't be created.";
inline constexpr char16_t TEXT_APP_WRITE_FAILED_BODY[] = u"quorimo.exe can't be written. Close Quorimo and try again.";
inline constexpr char16_t TEXT_UNINSTALLER_FAILED_BODY[] = u"uninstall.exe can't be written.";
inline constexpr char16_t TEXT_FOREIGN_UNINSTALLER_BODY[] =
    u"The folder holds an uninstall.exe of another program. Choose another folder.";
inline constexpr char16_t TEXT_OTHER_SETUP_BODY[] =
    u"Another Quorimo Setup is installing or uninstalling. Try again when it has finished.";
// What Windows shows for the setup window when the session's end waits for it.
inline constexpr char16_t TEXT_INSTALL_SHUTDOWN_REASON[] = u"Quorimo is being installed. This takes a few seconds.";
inline constexpr char16_t TEXT_UNINSTALL_SHUTDOWN_REASON[] = u"Quorimo is being uninstalled. This takes a few seconds.";
inline constexpr char16_t TEXT_INSTALLED_HEADING[] = u"Installed";
inline constexpr char16_t TEXT_INSTALLED_BODY[] = u"Quorimo is in the Start menu.";
inline constexpr char16_t TEXT_UNINSTALL_FAILED_HEADING[] = u"Couldn't uninstall";
inline constexpr char16_t TEXT_APP_REMOVE_FAILED_BODY[] = u"quorimo.exe can't be removed. Close Quorimo and try again.";
inline constexpr char16_t TEXT_UNINSTALLED_HEADING[] = u"Uninstalled";
inline constexpr char16_t TEXT_DATA_DELETED_BODY[] = u"Your data was deleted.";
inline constexpr char16_t TEXT_INSTALLING_HEADING[] = u"Installing…";
inline constexpr char16_t TEXT_UNINSTALLING_HEADING[] = u"Uninstalling…";
inline constexpr char16_t TEXT_WORKING_BODY[] = u"This takes a few seconds.";
inline constexpr char16_t TEXT_EMPTY[] = u"";
