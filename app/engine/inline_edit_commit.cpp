// The commit of the inline edit: a new project's name, a new name for a
// project, or a date of the custom range. A rejected text keeps the edit
// open and marks it (edit_invalid), so Enter never loses what was typed; an
// accepted one closes the edit and the list it covers. A failed save does
// not reject: the change stays in memory and goes out with the next save.
#include "data/local_time.h"
#include "data/projects_table.h"
#include "data/settings_file.h"
#include "engine/inline_edit_field.h"
#include "engine/input_handlers.h"
#include "engine/round_keeping.h"
#include "engine/round_view.h"
#include "engine/settings_saving.h"
#include "engine/stats_handlers.h"
#include "engine/stats_refresh.h"
#include "text/wide_text.h"

namespace {

bool read_digits(const char16_t* text, int32_t count, int32_t* out) {
    int32_t value = 0;
    for (int32_t i = 0; i < count; i++) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        value = value * 10 + (text[i] - u'0');
    }
    *out = value;
    return true;
}

bool add_project(AppState* app, const char16_t* text) {
    char16_t name[PROJECT_NAME_CAPACITY];
    if (validate_project_name(&app->projects, text, -1, name) != NAME_OK) return false;
    int32_t id = next_project_id(&app->projects);
    Project* project = append_project(&app->projects);
    // Out of memory: nothing is added and the selection stays as it was.
    if (project != nullptr) {
        project->id = id;
        project->deleted = 0;
        text_copy(project->name, PROJECT_NAME_CAPACITY, name);
        if (!save_projects(&app->projects)) {
            // Not saved, so not added: the name stays in the edit, marked.
            app->projects.count--;
            app->projects_error = platform_last_file_error();
            return false;
        }
        app->current_project_id = id;
    }
    save_app_settings(app);
    return true;
}

bool rename_project(AppState* app, const char16_t* text) {
    Project* project = find_project(&app->projects, app->rename_project_id);
    if (project == nullptr || project->deleted) return false;
    char16_t name[PROJECT_NAME_CAPACITY];
    if (validate_project_name(&app->projects, text, app->rename_project_id, name) != NAME_OK) return false;
    char16_t old_name[PROJECT_NAME_CAPACITY];
    text_copy(old_name, PROJECT_NAME_CAPACITY, project->name);
    text_copy(project->name, PROJECT_NAME_CAPACITY, name);
    if (!save_projects(&app->projects)) {
        // Not saved, so not renamed: the new name stays in the edit, marked.
        text_copy(project->name, PROJECT_NAME_CAPACITY, old_name);
        app->projects_error = platform_last_file_error();
        return false;
    }
    save_app_settings(app);
    return true;
}

// The range never turns inside out: a first day after the last, or a last
// day before the first, is refused.
bool set_range_day(AppState* app, ClockSample sample, const char16_t* text, bool first_day) {
    DayNumber day;
    if (!parse_range_date(text, &day)) return false;
    if (first_day ? day > app->stats.range_to : day < app->stats.range_from) return false;
    if (first_day) {
        app->stats.range_from = day;
    } else {
        app->stats.range_to = day;
    }
    refresh_stats(app, sample, STATS_REOPEN);
    return true;
}

}  // namespace

bool parse_range_date(const char16_t* text, DayNumber* out) {
    while (*text == u' ') text++;
    int32_t year, month, day;
    if (!read_digits(text, 4, &year) || text[4] != u'-' || !read_digits(text + 5, 2, &month) || text[7] != u'-' ||
        !read_digits(text + 8, 2, &day))
        return false;
    for (const char16_t* rest = text + 10; *rest != 0; rest++) {
        if (*rest != u' ') return false;
    }
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return false;
    *out = days_from_civil(year, month, day);
    return true;
}

Effects commit_edit(AppState* app, ClockSample sample, const char16_t* text) {
    if (text == nullptr) text = u"";
    bool accepted = true;
    app->projects_error = FILE_ERROR_NONE;
    switch (app->edit_kind) {
    case EDIT_NEW_PROJECT: accepted = add_project(app, text); break;
    case EDIT_RENAME_PROJECT: accepted = rename_project(app, text); break;
    case EDIT_RANGE_FROM: accepted = set_range_day(app, sample, text, true); break;
    case EDIT_RANGE_TO: accepted = set_range_day(app, sample, text, false); break;
    default: break;
    }
    if (!accepted) {
        app->edit_invalid = 1;
        // A name that was fine but could not be saved is told, not only marked.
        if (app->projects_error != FILE_ERROR_NONE)
            return FX_REPAINT | show_data_notice(app, sample, BRIEF_PROJECT_NOT_SAVED);
        return FX_REPAINT;
    }
    // A new project is the selected one now: the Round under way follows it.
    if (app->edit_kind == EDIT_NEW_PROJECT) checkpoint_round(app, sample);
    return refresh_round_view(app, sample, end_inline_edit(app));
}
