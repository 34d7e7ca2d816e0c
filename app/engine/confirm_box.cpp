// The confirmation box, the one modal question of the main window: quit
// while a Round is under way, or delete a project. Deleting only marks the
// project, so its Rounds keep their id in rounds.csv and their name in the
// statistics.
#include "data/projects_table.h"
#include "data/settings_file.h"
#include "engine/main_window_events.h"
#include "engine/modal_layer_clicks.h"
#include "engine/round_keeping.h"
#include "engine/round_machine.h"
#include "engine/round_view.h"
#include "engine/settings_saving.h"
#include "layout/layout.h"

namespace {

Effects delete_confirmed_project(AppState* app, ClockSample sample) {
    Project* project = find_project(&app->projects, app->delete_project_id);
    if (project != nullptr && !project->deleted) {
        project->deleted = 1;
        // A failed save keeps the change in memory for the next save.
        (void)save_projects(&app->projects);
    }
    if (app->delete_project_id == app->current_project_id) {
        app->current_project_id = 0;
        checkpoint_round(app, sample);
    }
    save_app_settings(app);
    app->confirm_kind = CONFIRM_NONE;
    return refresh_round_view(app, sample, 0);
}

}  // namespace

Effects on_confirm_click(AppState* app, ClockSample sample, int32_t id) {
    if (id == CTL_CONFIRM_OK) {
        if (app->confirm_kind == CONFIRM_QUIT) {
            app->confirm_kind = CONFIRM_NONE;
            return quit_for_user(app, sample);
        }
        if (app->confirm_kind == CONFIRM_QUIT_UNSAVED) {
            // "Try again": quits once the Rounds are written somewhere.
            Effects effects = retry_pending_now(app, sample);
            if (pending_rounds_unsaved(&app->pending)) return effects | FX_REPAINT;
            app->confirm_kind = CONFIRM_NONE;
            return effects | quit_and_save(app, sample);
        }
        if (app->confirm_kind == CONFIRM_DELETE_PROJECT) return delete_confirmed_project(app, sample);
    }
    if (id == CTL_CONFIRM_CANCEL) {
        // "Quit anyway" when the Rounds can be written nowhere.
        bool quit_anyway = app->confirm_kind == CONFIRM_QUIT_UNSAVED;
        app->confirm_kind = CONFIRM_NONE;
        return quit_anyway ? FX_DESTROY : FX_REPAINT;
    }
    return 0;  // the box is modal
}
