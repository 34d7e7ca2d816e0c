// The running instance's side of a command: WM_COPYDATA from another
// program, which may be anything and is trusted in nothing.
#pragma once
#include "platform/win32_api.h"

#include "state/app_state.h"

// Handles WM_COPYDATA of the main window: a request (REMOTE_REQUEST_TAG,
// decoded and checked) is carried out and its effects applied before the
// answer; --status first sends its text to the reply window in `wparam`
// when that is a REMOTE_REPLY_CLASS window. Returns REMOTE_ANSWER_TAG plus
// the exit code, or FALSE for anything that is not a sound request.
LRESULT on_remote_request(AppState* app, HWND window, WPARAM wparam, LPARAM lparam);
