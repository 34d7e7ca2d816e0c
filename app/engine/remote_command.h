// A command from the command line, carried out by the running app as the
// control it stands for: --toggle as the main button's command, --finish
// as the finish button's, --toggle-reminders as the global shortcut,
// --show as a second start, --quit as the installer's quit command.
#pragma once
#include <cstdint>

#include "engine/remote_request.h"
#include "state/app_state.h"

struct RemoteAnswer {
    int32_t exit_code;  // RemoteExitCode
    Effects effects;    // for the applier
};

// Carries out a decoded request (REMOTE_TOGGLE to REMOTE_STATUS). With a
// project, a toggle that starts a Round (from idle or finished) selects
// and saves that project first; a name that names no project answers
// EXIT_NO_PROJECT and changes nothing. --status changes nothing (its text
// comes from format_status_report). The caller remembers the window's
// position before a quit, as for the quit command.
RemoteAnswer answer_remote_request(AppState* app, ClockSample sample, const RemoteRequest* request);
