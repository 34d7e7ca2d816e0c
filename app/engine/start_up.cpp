// The portable steps of start-up; see start_up.h.
#include "engine/start_up.h"

#include <cstring>

#include "data/option_table.h"
#include "data/projects_table.h"
#include "data/rounds_log.h"
#include "data/settings_file.h"
#include "data/text_file.h"
#include "engine/settings_saving.h"
#include "text/wide_text.h"

namespace {

// Holds only until load_app_state puts the option's minutes or --round-seconds in its place.
constexpr int64_t DEFAULT_ROUND_LENGTH_MS = 1800000;

bool is_separator(char16_t unit) { return unit == u'\\' || unit == u'/'; }

}  // namespace

void init_app_state(AppState* app) {
    // Wipes the whole record, so each default that is not zero has to be set after this line.
    memset(app, 0, sizeof(*app));
    app->list_hover = -1;
    load_settings(&app->settings, u"");  // the defaults
    app->round_length_ms = DEFAULT_ROUND_LENGTH_MS;
    app->window_visible = 1;
    text_copy(app->title, TITLE_CAPACITY, u"Quorimo");
    // These pointers lead back into the same AppState, so the record must stay at its address: a
    // copy of it would still read the pending Rounds and the summary of the original.
    app->stats.pending = &app->pending;
    app->history.pending = &app->pending;
    app->stats.summary = &app->rounds_summary;
    app->history.summary = &app->rounds_summary;
    app->history.project_id = HISTORY_ALL_PROJECTS;
    app->history_hover = -1;
}

void trim_trailing_separators(char16_t* path) {
    int32_t length = text_length(path);
    while (length > 3 && is_separator(path[length - 1])) path[--length] = 0;
}

bool compose_data_dir(char16_t* out, const char16_t* data_dir_arg, const char16_t* appdata) {
    out[0] = 0;
    if (data_dir_arg[0] != 0) {
        text_copy(out, DATA_DIR_CAPACITY, data_dir_arg);
    } else {
        if (appdata == nullptr) return false;
        int32_t length = text_length(appdata);
        // The longest accepted value, 247 units, grows to 255 with the 8 units of the folder name
        // appended below.
        if (length < 1 || length > APPDATA_CAPACITY - 1) return false;
        text_copy(out, DATA_DIR_CAPACITY, appdata);
        text_copy(out + length, DATA_DIR_CAPACITY - length, u"\\Quorimo");
    }
    trim_trailing_separators(out);
    return true;
}

void load_app_state(AppState* app, const CommandLine* options) {
    const char16_t* dir = app->projects.dir;
    if (dir[0] != 0) {
        ensure_file_with_header(dir, ROUNDS_FILE_NAME, ROUNDS_HEADER);
        ensure_file_with_header(dir, PROJECTS_FILE_NAME, PROJECTS_HEADER);
        load_projects(&app->projects);
    }
    load_settings(&app->settings, dir);
    int32_t* values = app->settings.option_values;
    // 0 means the user removed the shortcut, so it is kept and not replaced by the default.
    if (values[OPT_REMIND_KEY] != 0 && !is_valid_shortcut(values[OPT_REMIND_KEY])) {
        values[OPT_REMIND_KEY] = SHORTCUT_DEFAULT;
    }
    app->round_length_ms = (int64_t)values[OPT_MINUTES] * 60000;
    if (options->round_seconds > 0) {
        app->round_length_ms = (int64_t)options->round_seconds * 1000;
        // Rounds up: 90 seconds give (90 + 59) / 60 = 2 minutes. Only the option is held to
        // 1..120; round_length_ms keeps the exact seconds.
        int64_t minutes = ((int64_t)options->round_seconds + 59) / 60;
        values[OPT_MINUTES] = minutes < 1 ? 1 : minutes > 120 ? 120 : (int32_t)minutes;
    }
    // Needs both the projects and the settings loaded above. A deleted project can still be found
    // in the table, hence the second check; 0 stands for no selection.
    Project* saved = find_project(&app->projects, app->settings.project);
    app->current_project_id = saved != nullptr && !saved->deleted ? saved->id : 0;
    // Without the argument this is 0, and idle_threshold_ms then falls back to the option.
    app->idle_override_ms = (int64_t)options->idle_seconds * 1000;
    app->checkpoint_override_ms = (int64_t)options->checkpoint_seconds * 1000;
    app->retry_override_ms = (int64_t)options->retry_seconds * 1000;
    app->history.view = app->settings.history_view;
    app->history.project_id = app->settings.history_project;
}

Rect clamp_to_work_area(Rect window, Rect work) {
    int32_t width = window.right - window.left;
    int32_t height = window.bottom - window.top;
    int32_t x = window.left;
    int32_t y = window.top;
    // The left and top checks come last so that they win. With a work area of 0..1000, a window at
    // 200..1400 first moves to x = -200, then back to 0.
    if (x + width > work.right) x = work.right - width;
    if (y + height > work.bottom) y = work.bottom - height;
    if (y < work.top) y = work.top;
    if (x < work.left) x = work.left;
    return Rect{x, y, x + width, y + height};
}

bool is_other_instance(bool mutex_opened, bool already_existed, bool access_denied) {
    return mutex_opened ? already_existed : access_denied;
}

bool store_window_position(AppState* app, int32_t x, int32_t y) {
    Settings* settings = &app->settings;
    // has_position is tested too, so a first position of (0, 0) is not mistaken for one already
    // stored.
    if (settings->has_position && settings->x == x && settings->y == y) return false;
    settings->has_position = 1;
    settings->x = x;
    settings->y = y;
    // If the write fails, the position stays in memory and settings_unsaved marks it for a later
    // save.
    save_app_settings(app);
    return true;
}
