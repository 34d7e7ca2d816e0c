// The install and uninstall operations of the setup program (Win32 only:
// setup_action_win32.cpp, install_win32.cpp, uninstall_win32.cpp,
// file_copy_win32.cpp, self_delete_win32.cpp, setup_lock_win32.cpp,
// own_files_win32.cpp). They run synchronously on one
// thread at a time, the main thread in silent mode and the window's action
// thread (setup_action_thread_win32.h) otherwise, on a `SetupState` that no other
// thread touches meanwhile; COM is initialised for a single-threaded
// apartment on that thread before any of them runs.
#pragma once
#include <cstdint>

#include "setup/setup_state.h"

// Runs the install or the uninstall that `uninstall_mode` selects and leaves
// the outcome in page, heading and body (and possibly self_delete_pending).
// It holds the per-user setup lock meanwhile; when another setup's action
// holds it for 15 s, nothing is done and the outcome is PAGE_FAILED with
// TEXT_OTHER_SETUP_BODY. An install into a folder whose uninstall.exe is
// not a copy of this program (is_own_setup_program) fails with
// TEXT_FOREIGN_UNINSTALLER_BODY before anything is closed or written.
// `confirmed`: the user (or silent mode) agreed to close a running app; the
// window passes page == PAGE_APP_RUNNING, silent mode true.
void run_setup_action(SetupState* setup, bool confirmed);

// The per-user lock of setup actions (setup_lock_win32.cpp).
struct SetupLock {
    void* mutex;  // HANDLE; none when not held or not needed
    bool held;    // the action may run
};
// Takes the lock that one setup action per user holds at a time, waiting up
// to `timeout_ms` while another setup's action runs. held is false when the
// other one held it all that time; true, with no mutex, when the system
// cannot give a lock at all (the action then runs unguarded).
SetupLock take_setup_lock(uint32_t timeout_ms);
// Releases a lock that take_setup_lock gave, on the thread that took it.
void release_setup_lock(SetupLock* lock);

// Asks the action under way to end soon, because the session ends: it waits
// no longer for an app to close and tries no file again, so it ends with
// the step under way. Any thread may call it; it holds until the process
// ends.
void end_setup_action_soon();

// With false: whether an instance of the installed app (a "QuorimoWnd"
// window whose process image is the file at app_path, the two paths
// compared as resolve_final_path names them) runs. With true: asks every such
// instance to quit (command 103), waits up to 8 s (less once
// end_setup_action_soon was called) and returns whether all ended; true
// also when none ran.
bool find_app_instances(const SetupState* setup, bool request_close);

// Deletes the app's jump list (the list of APP_USER_MODEL_ID) and its
// record, unless the record names a program other than app_path: another
// copy installed elsewhere wrote the list last and keeps it. A list the
// shell refuses to delete keeps its record too.
void remove_own_jump_list(const SetupState* setup);

// Whether the file at `path` is a copy of this setup program, of any
// version (own_files_win32.cpp): its version information names Quorimo and
// QuorimoSetup.exe. False for any other file, and when it cannot be read.
bool is_own_setup_program(const char16_t* path);

// Writes `size` bytes at `data` as app_path (remove false) or deletes
// app_path (remove true), with up to 20 attempts 150 ms apart. The bytes go
// to app_path ".tmp" first, forced to the disk, and then replace app_path
// in one move, so that app_path is the old file or the new one, never a
// part of either; a write or flush that fails is not tried again, and
// leaves no temporary file. True on success; a missing file counts as
// deleted.
bool app_file_with_retry(const SetupState* setup, bool remove, const void* data, uint32_t size);

// Writes the bytes of the file `from` as `to` (replacing an existing file
// when `replace`, else failing with ERROR_FILE_EXISTS), without the
// alternate data streams that CopyFileW would copy too, and removes a
// Zone.Identifier stream that `to` had. A failed copy leaves no `to`.
bool copy_file_data(const char16_t* from, const char16_t* to, bool replace);

// The places of the shortcuts ("Quorimo.lnk" in the Programs or Desktop
// folder of the current user) and of the known folders; an empty text when
// the folder cannot be had or the path does not fit.
enum SetupFolder : int32_t {
    FOLDER_LOCAL_APP_DATA = 0,
    FOLDER_ROAMING_APP_DATA = 1,
    FOLDER_PROGRAMS = 2,
    FOLDER_DESKTOP = 3,
};
void known_folder(char16_t* out, SetupFolder id);  // SETUP_PATH_CAPACITY units
void shortcut_path(char16_t* out, bool on_desktop);

// create true: writes a shortcut to app_path (working folder install_dir,
// description "Quorimo timer", no arguments, the app's AppUserModelID) at
// `lnk_path`. create false:
// whether the file at `lnk_path` is a shortcut whose raw target equals
// app_path without regard to case. True on success.
bool shell_link(const SetupState* setup, const char16_t* lnk_path, bool create);

// Whether the uninstall entry's key can be opened.
bool uninstall_entry_exists();
// The uninstall entry's InstallLocation into `out` (SETUP_PATH_CAPACITY
// units) in ordinary form (no device prefix, no trailing backslash); false,
// with `out` empty, when it is absent, unreadable, not an absolute folder
// path or names a device.
bool registered_install_folder(char16_t* out);

// The install and uninstall steps that run_setup_action runs once no app
// is in the way; each leaves its outcome in page, heading and body. An
// install whose carried app does not unpack to the bytes it was packed from
// fails with TEXT_SETUP_DAMAGED_BODY before anything is written.
void run_install_steps(SetupState* setup);
void run_uninstall_steps(SetupState* setup);

// Starts a copy of the program in the temporary folder that waits for this
// process to end, then deletes install_dir\uninstall.exe and removes the
// install folder if it is empty; the copy is deleted when it ends. No path
// passes through a command interpreter. Failures are ignored.
void schedule_self_delete(const SetupState* setup);

// The copy's side: when the command line (after the program name) starts
// with "--finish-uninstall", returns true and the program ends with 0; when
// it is "--finish-uninstall" HANDLE UNINSTALLER FOLDER (see
// parse_finish_uninstall), waits first for the process HANDLE to end, then
// deletes UNINSTALLER and removes FOLDER if it is empty. False for any
// other command line.
bool finish_uninstall_if_asked(int32_t count, const char16_t* const* arguments);
