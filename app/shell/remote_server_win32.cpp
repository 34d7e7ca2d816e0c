// Commands from other programs; see remote_server_win32.h. A reply window
// that hangs cannot hold the app: the status goes to it with a short
// timeout, and without dispatching other messages meanwhile, so no handler
// runs in the middle of this one.
#include "shell/remote_server_win32.h"

#include "engine/remote_command.h"
#include "engine/status_report.h"
#include "platform/shell_state.h"
#include "platform/win32_text.h"
#include "shared/program_names.h"
#include "shell/applier_win32.h"
#include "shell/main_window_win32.h"
#include "text/wide_text.h"

namespace {

// Answers one WM_COPYDATA request from start to end: on_remote_request checks the tag, decodes the
// bytes, sends the status text if asked, then applies the effects and packs the exit code into the
// return value. The sender waits in its own send during all of this, so time spent here counts
// against its timeout.
constexpr UINT REPLY_TIMEOUT_MS = 1000;
constexpr int32_t CLASS_NAME_CAPACITY = 32;

bool is_reply_window(HWND window) {
    wchar_t name[CLASS_NAME_CAPACITY];
    // GetClassNameW returns 0 for a handle that is no window, so a stale handle is turned down
    // like a null one.
    if (window == nullptr || GetClassNameW(window, name, CLASS_NAME_CAPACITY) == 0) return false;
    return texts_equal(as_char16(name), REMOTE_REPLY_CLASS);
}

// SEND_ANSWERED once the reply window took the status.
SendOutcome send_status(AppState* app, HWND window, HWND reply_window, ClockSample sample) {
    if (!is_reply_window(reply_window)) return SEND_NO_ANSWER;
    char text[STATUS_REPORT_CAPACITY];
    int32_t length = format_status_report(text, app, sample);
    COPYDATASTRUCT data = {REMOTE_STATUS_TAG, static_cast<DWORD>(length), text};
    uintptr_t accepted = FALSE;
    SendOutcome sent = platform_send_message(reply_window, WM_COPYDATA, reinterpret_cast<uintptr_t>(window),
                                             reinterpret_cast<intptr_t>(&data), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                             REPLY_TIMEOUT_MS, &accepted);
    return sent == SEND_ANSWERED && accepted != TRUE ? SEND_NO_ANSWER : sent;
}

}  // namespace

LRESULT on_remote_request(AppState* app, HWND window, WPARAM wparam, LPARAM lparam) {
    const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    if (data == nullptr || data->dwData != REMOTE_REQUEST_TAG) return FALSE;
    RemoteRequest request;
    if (!decode_remote_request(static_cast<const uint8_t*>(data->lpData), data->cbData, &request)) return FALSE;
    ClockSample sample = take_clock_sample();
    if (request.kind == REMOTE_STATUS) {
        SendOutcome sent = send_status(app, window, reinterpret_cast<HWND>(wparam), sample);
        // A client at a higher level that does not let the reply through is told why.
        if (sent == SEND_BLOCKED)
            return static_cast<LRESULT>(REMOTE_ANSWER_TAG + static_cast<unsigned>(EXIT_OTHER_LEVEL));
        if (sent != SEND_ANSWERED) return FALSE;
    }
    if (request.kind == REMOTE_QUIT) remember_window_position(app);
    RemoteAnswer answer = answer_remote_request(app, sample, &request);
    apply_effects(app, answer.effects);
    return static_cast<LRESULT>(REMOTE_ANSWER_TAG + static_cast<unsigned>(answer.exit_code));
}
