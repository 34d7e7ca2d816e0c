// The action thread of the setup window; see setup_action_thread_win32.h.
#include "setup/setup_action_thread_win32.h"

#include <objbase.h>

#include "setup/setup_operations.h"

namespace {

DWORD WINAPI run_action(void* parameter) {
    SetupActionThread* action = static_cast<SetupActionThread*>(parameter);
    // The shell links need a single-threaded apartment on this thread too.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    run_setup_action(&action->work, action->confirmed);
    if (SUCCEEDED(com)) CoUninitialize();
    PostMessageW(action->notify, action->done_message, 0, 0);
    return 0;
}

}  // namespace

bool start_action_thread(SetupActionThread* action, const SetupState* setup, bool confirmed, HWND notify,
                         UINT done_message) {
    if (action->thread != nullptr) return false;
    action->work = *setup;
    action->confirmed = confirmed;
    action->notify = notify;
    action->done_message = done_message;
    action->thread = CreateThread(nullptr, 0, run_action, action, 0, nullptr);
    return action->thread != nullptr;
}

bool action_thread_ended(const SetupActionThread* action) { return action_thread_ends_within(action, 0); }

bool action_thread_ends_within(const SetupActionThread* action, uint32_t timeout_ms) {
    return action->thread != nullptr && WaitForSingleObject(action->thread, timeout_ms) == WAIT_OBJECT_0;
}

void finish_action_thread(SetupActionThread* action, SetupState* setup) {
    if (action->thread == nullptr) return;
    WaitForSingleObject(action->thread, INFINITE);
    CloseHandle(action->thread);
    action->thread = nullptr;
    const SetupState* work = &action->work;
    setup->page = work->page;
    setup->heading = work->heading;
    // The one text that is not a constant lives in the record itself: the
    // window's record holds the same words.
    setup->body = work->body == work->kept_data_message ? setup->kept_data_message : work->body;
    if (work->self_delete_pending) setup->self_delete_pending = 1;
}
