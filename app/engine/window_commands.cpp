// The WM_COMMAND ids that the main window accepts without a control handle,
// from the popup, the global hotkey, the installer or any other program. A
// command is handled like the click or key it stands for, so a queued
// command that arrives late meets the same checks.
#include "engine/input_handlers.h"
#include "engine/reminders.h"
#include "engine/round_machine.h"
#include "layout/layout.h"

Effects on_command(AppState* app, ClockSample sample, int32_t id) {
    switch (id) {
    case CMD_TOGGLE: return toggle_round(app, sample);
    case CMD_FINISH: return finish_round(app, sample);
    case CMD_QUIT: return quit_and_save(app, sample);
    case CMD_NOTICE_PRIMARY: return on_notice_primary(app, sample);
    case CMD_NOTICE_SECONDARY: return on_notice_secondary(app, sample);
    case CMD_CONFIRM_OK: return on_click(app, sample, CTL_CONFIRM_OK);
    case CMD_CONFIRM_CANCEL: return on_click(app, sample, CTL_CONFIRM_CANCEL);
    case CMD_TOGGLE_REMINDERS: return toggle_reminders(app, sample);
    default: return 0;
    }
}
