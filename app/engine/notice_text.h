// The texts of the popup: the pending notice's title, body and button
// captions, and the reminders on/off confirmation.
#pragma once

#include "state/app_state.h"

// The name of `last_round`'s project: its name also when it was deleted
// since, "No project" for id 0 or an id that is not in the table.
const char16_t* last_round_project_name(AppState* app);

// The texts of the pending notice into `out`: "Still there?" for the idle
// notice, "Start the next Round?" for the reminder, "Time's up!" for any
// other kind.
void compose_notice(AppState* app, PopupText* out);

// The brief notice, with no buttons: "Reminders on" or "Reminders off", as
// "Remind me to start" now is; or a Round not saved, saved, or recovered
// ("Recovered a 24-minute Round from the last session").
void compose_toggle_notice(const AppState* app, PopupText* out);
