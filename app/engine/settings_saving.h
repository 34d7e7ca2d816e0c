// The app's one way of writing settings.ini, so that what a failed save
// means is decided once for every change of a setting.
#pragma once

#include "state/app_state.h"

// Writes the settings with the selected project to settings.ini in the data
// folder (nothing without one); `settings_unsaved` tells whether it failed.
void save_app_settings(AppState* app);
