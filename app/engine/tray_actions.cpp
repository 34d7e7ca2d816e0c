// The notification-area icon's actions; see tray_actions.h.
#include "engine/tray_actions.h"

#include "engine/main_window_events.h"
#include "engine/remote_command.h"
#include "ui/tray_view.h"

namespace {

// Every field but the kind stays zero, and of the answer just the effects are passed on.
Effects as_remote_request(AppState* app, ClockSample sample, int32_t kind) {
    RemoteRequest request = {};
    request.kind = kind;
    return answer_remote_request(app, sample, &request).effects;
}

}  // namespace

Effects on_tray_action(AppState* app, ClockSample sample, int32_t action) {
    switch (action) {
    case TRAY_TOGGLE: return as_remote_request(app, sample, REMOTE_TOGGLE);
    case TRAY_FINISH: return as_remote_request(app, sample, REMOTE_FINISH);
    case TRAY_REMINDERS: return as_remote_request(app, sample, REMOTE_TOGGLE_REMINDERS);
    case TRAY_SHOW: return as_remote_request(app, sample, REMOTE_SHOW);
    case TRAY_QUIT: return on_close_request(app, sample);
    default: return 0;
    }
}

Effects on_tray_click(bool window_in_front) { return window_in_front ? FX_MINIMIZE : FX_BRING_FORWARD; }

Effects on_tray_key_select(AppState* app, ClockSample sample, int32_t double_click_ms, bool window_in_front) {
    // With a limit of 500 ms, selects at ticks 1000, 1020 and 1040 act, are swallowed and act
    // again: the swallowed one clears the flag, so one select hides at most one follower.
    if (app->tray_key_echo_due && sample.tick_ms - app->tray_key_select_ms <= double_click_ms) {
        app->tray_key_echo_due = 0;
        return 0;
    }
    // Both fields are set together and only by a select that acts, so the limit is measured from
    // that select, not from an echo.
    app->tray_key_echo_due = 1;
    app->tray_key_select_ms = sample.tick_ms;
    return on_tray_click(window_in_front);
}
