// Commands of the command line on the running app; see remote_command.h.
#include "engine/remote_command.h"

#include "engine/input_handlers.h"
#include "engine/settings_saving.h"

namespace {

// Turns a decoded command-line request into an exit code plus effects for the applier. Kinds that
// stand for a control go through on_command, so they act as that control does; showing the window
// and asking for the status are answered directly. A toggle that names a project looks the name up
// first, so an unknown name leaves the state untouched.
RemoteAnswer toggle_with_project(AppState* app, ClockSample sample, const RemoteRequest* request) {
    int32_t project_id = find_project_named(&app->projects, request->project);
    if (project_id < 0) return RemoteAnswer{EXIT_NO_PROJECT, 0};
    // A running or paused Round keeps its project: the toggle then only pauses or resumes it.
    bool starts = app->round_state == ROUND_IDLE || app->round_state == ROUND_FINISHED;
    if (starts && project_id != app->current_project_id) {
        app->current_project_id = project_id;
        save_app_settings(app);
    }
    return RemoteAnswer{EXIT_DONE, on_command(app, sample, CMD_TOGGLE)};
}

}  // namespace

RemoteAnswer answer_remote_request(AppState* app, ClockSample sample, const RemoteRequest* request) {
    switch (request->kind) {
    case REMOTE_TOGGLE:
        if (request->has_project) return toggle_with_project(app, sample, request);
        return RemoteAnswer{EXIT_DONE, on_command(app, sample, CMD_TOGGLE)};
    case REMOTE_FINISH: return RemoteAnswer{EXIT_DONE, on_command(app, sample, CMD_FINISH)};
    case REMOTE_TOGGLE_REMINDERS: return RemoteAnswer{EXIT_DONE, on_command(app, sample, CMD_TOGGLE_REMINDERS)};
    case REMOTE_SHOW: return RemoteAnswer{EXIT_DONE, FX_BRING_FORWARD};
    case REMOTE_QUIT: return RemoteAnswer{EXIT_DONE, on_command(app, sample, CMD_QUIT)};
    case REMOTE_STATUS: return RemoteAnswer{EXIT_DONE, 0};
    // Kinds that are not sent, such as REMOTE_HELP, end here.
    default: return RemoteAnswer{EXIT_USAGE, 0};
    }
}
