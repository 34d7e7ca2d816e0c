// What crosses between the app and the setup program, and between the app
// and any other program: window class names, the commands the main window
// takes, the app's start-up options, the registry names of the startup
// entry, and the names of the data files. Both programs include this one header, so they cannot disagree.
#pragma once
#include <cstdint>

// Class of the app's main window; one per running instance.
constexpr char16_t MAIN_WINDOW_CLASS[] = u"QuorimoWnd";
// Class of the app's notice popup.
constexpr char16_t POPUP_WINDOW_CLASS[] = u"QuorimoPopup";
// Class of the setup program's window.
constexpr char16_t SETUP_WINDOW_CLASS[] = u"QuorimoSetup";

// WM_COMMAND ids that the main window accepts without a control handle,
// from the popup, the global hotkey, the installer or any other program.
enum CommandId {
    CMD_TOGGLE = 101,
    CMD_FINISH = 102,
    CMD_QUIT = 103,
    CMD_NOTICE_PRIMARY = 104,
    CMD_NOTICE_SECONDARY = 105,
    CMD_CONFIRM_OK = 106,
    CMD_CONFIRM_CANCEL = 107,
    CMD_TOGGLE_REMINDERS = 108,
};

// The options a start of the app takes (engine/command_line.h reads them):
// a Round length and an idle threshold in seconds, the data folder, and a
// start as a minimized window, as the startup entry and a restart after an
// update start it.
constexpr char16_t ROUND_SECONDS_OPTION[] = u"--round-seconds";
constexpr char16_t IDLE_SECONDS_OPTION[] = u"--idle-seconds";
constexpr char16_t CHECKPOINT_SECONDS_OPTION[] = u"--checkpoint-seconds";
constexpr char16_t RETRY_SECONDS_OPTION[] = u"--retry-seconds";
constexpr char16_t DATA_DIR_OPTION[] = u"--data-dir";
constexpr char16_t MINIMIZED_OPTION[] = u"--minimized";

// The startup entry, current user only: the value STARTUP_VALUE_NAME under
// STARTUP_RUN_KEY holds STARTUP_COMMAND_FORMAT of quorimo.exe's full path
// and MINIMIZED_OPTION;
// the system's startup manager marks it turned off under
// STARTUP_APPROVED_KEY. data/startup_entry.h reads, writes and removes it
// for both programs.
constexpr char16_t STARTUP_RUN_KEY[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char16_t STARTUP_APPROVED_KEY[] =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr char16_t STARTUP_VALUE_NAME[] = u"Quorimo";
constexpr char16_t STARTUP_COMMAND_FORMAT[] = u"\"%ls\" %ls";

// The taskbar groups the app's windows and its jump list by this explicit
// AppUserModelID, which the app sets for its process and the setup's
// uninstall names to delete the list.
constexpr char16_t APP_USER_MODEL_ID[] = u"Quorimo.FocusTimer";
// The app's per-user state that is no data of the user's: under
// APP_STATE_KEY, JUMP_LIST_VALUE_NAME records the jump list written last
// (data/jump_list_record.h), which the uninstall removes with the list.
constexpr char16_t APP_STATE_KEY[] = u"Software\\Quorimo";
constexpr char16_t JUMP_LIST_VALUE_NAME[] = u"JumpList";

// The app's files in its data folder. A rewrite writes NAME.tmp
// (REWRITE_PATH_FORMAT of NAME's path) beside NAME and moves it over NAME.
constexpr char16_t REWRITE_PATH_FORMAT[] = u"%ls.tmp";
constexpr char16_t ROUNDS_FILE_NAME[] = u"rounds.csv";
constexpr char16_t PROJECTS_FILE_NAME[] = u"projects.csv";
constexpr char16_t SETTINGS_FILE_NAME[] = u"settings.ini";
// Rounds that rounds.csv could not take yet, in its row format.
constexpr char16_t PENDING_ROUNDS_FILE_NAME[] = u"pending-rounds.csv";
// The Round under way, for recovery after a crash. A run whose folder holds
// a checkpoint of an earlier run that it cannot take over yet keeps its own
// in the spare one, so neither overwrites the other.
constexpr char16_t ROUND_CHECKPOINT_FILE_NAME[] = u"round-checkpoint.csv";
constexpr char16_t ROUND_CHECKPOINT_SPARE_FILE_NAME[] = u"round-checkpoint-2.csv";
constexpr const char16_t* ROUND_CHECKPOINT_FILE_NAMES[] = {ROUND_CHECKPOINT_FILE_NAME,
                                                           ROUND_CHECKPOINT_SPARE_FILE_NAME};
constexpr int32_t CHECKPOINT_SLOTS = sizeof ROUND_CHECKPOINT_FILE_NAMES / sizeof ROUND_CHECKPOINT_FILE_NAMES[0];

// Commands of the command line (quorimo.exe --toggle, --status, ...) reach
// the running instance's main window as WM_COPYDATA: dwData is
// REMOTE_REQUEST_TAG and the data the request's bytes; wParam is a
// message-only window of class REMOTE_REPLY_CLASS in the commanding
// process, to which the instance sends its status text as WM_COPYDATA with
// REMOTE_STATUS_TAG before it answers. The message's result is
// REMOTE_ANSWER_TAG plus the command's exit code, so an answer cannot be
// mistaken for the 0 of a window that does not know the message.
constexpr char16_t REMOTE_REPLY_CLASS[] = u"QuorimoReply";
constexpr unsigned REMOTE_REQUEST_TAG = 0x51524D31u;  // "QRM1"
constexpr unsigned REMOTE_STATUS_TAG = 0x51525331u;   // "QRS1"
constexpr unsigned REMOTE_ANSWER_TAG = 0x51520000u;   // low 16 bits: the exit code
