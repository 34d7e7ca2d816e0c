#include "engine/settings_saving.h"

#include "data/settings_file.h"

void save_app_settings(AppState* app) {
    // A failure is absorbed: the values stay in memory and go out whole with
    // the next save that succeeds, and the safe rewrite leaves the old file
    // as it was. No setting is a record that a later save could not restore.
    (void)save_settings(&app->settings, app->projects.dir, app->current_project_id);
}
