// The window's action on a thread of its own: the install or uninstall can
// wait for seconds (for the app to close, for a held file, for the shell),
// and the window must keep answering messages meanwhile, or Windows marks
// it "Not Responding" and closing the ghost would end the program
// half-way. The action runs on a copy of the state record that only the
// thread touches; the window thread takes the outcome back when the thread
// says it is done.
#pragma once
#include "setup/setup_state.h"
#include "setup/setup_win32.h"

struct SetupActionThread {
    HANDLE thread;  // nullptr while no action runs
    SetupState work;
    bool confirmed;
    HWND notify;
    UINT done_message;
};

// Starts run_setup_action(confirmed) on a copy of `setup`; the thread posts
// `done_message` to `notify` as its last step. False, with nothing started,
// when the thread cannot be created.
bool start_action_thread(SetupActionThread* action, const SetupState* setup, bool confirmed, HWND notify,
                         UINT done_message);

// Whether a started thread has ended (a lost done message cannot leave the
// window waiting).
bool action_thread_ended(const SetupActionThread* action);

// Whether a started thread ends within `timeout_ms`.
bool action_thread_ends_within(const SetupActionThread* action, uint32_t timeout_ms);

// Waits for a started thread to end and gives `setup` the action's outcome
// (page, heading, body, self_delete_pending). Nothing when none was started.
void finish_action_thread(SetupActionThread* action, SetupState* setup);
