#include "engine/settings_saving.h"

#include "data/settings_file.h"

void save_app_settings(AppState* app) {
    // A failure is absorbed: the values stay in memory and go out whole with
    // the next save that succeeds (the next change, a retry, the quit), and
    // the safe rewrite leaves the old file as it was. No setting is a record
    // that a later save could not restore.
    app->settings_unsaved = save_settings(&app->settings, app->projects.dir, app->current_project_id) ? 0 : 1;
}
