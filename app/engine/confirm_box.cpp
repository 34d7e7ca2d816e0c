// The confirmation box, the one modal question of the main window: quit
// while a Round is under way, or delete a project. Deleting only marks the
// project, so its Rounds keep their id in rounds.csv and their name in the
// statistics.
#include "data/projects_table.h"
#include "data/settings_file.h"
#include "engine/input_layers.h"
#include "engine/round_machine.h"
#include "engine/round_view.h"
#include "layout/layout.h"

namespace {

Effects delete_confirmed_project(AppState* app, ClockSample sample) {
    Project* project = find_project(&app->projects, app->delete_project_id);
    if (project != nullptr && !project->deleted) {
        project->deleted = 1;
        // A failed save keeps the change in memory for the next save.
        (void)save_projects(&app->projects);
    }
    if (app->delete_project_id == app->current_project_id) app->current_project_id = 0;
    save_settings(&app->settings, app->projects.dir, app->current_project_id);
    app->confirm_kind = CONFIRM_NONE;
    return refresh_round_view(app, sample, 0);
}

}  // namespace

Effects on_confirm_click(AppState* app, ClockSample sample, int32_t id) {
    if (id == CTL_CONFIRM_OK) {
        if (app->confirm_kind == CONFIRM_QUIT) {
            app->confirm_kind = CONFIRM_NONE;
            return quit_and_save(app, sample);
        }
        if (app->confirm_kind == CONFIRM_DELETE_PROJECT) return delete_confirmed_project(app, sample);
    }
    if (id == CTL_CONFIRM_CANCEL) {
        app->confirm_kind = CONFIRM_NONE;
        return FX_REPAINT;
    }
    return 0;  // the box is modal
}
