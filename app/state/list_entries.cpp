// Entries of the drop-down lists, enumerated afresh on every call from the
// projects table, so a list never shows a stale project. Deleted projects
// stay in the table (their Rounds keep a name) but never appear here.
#include "state/list_entries.h"

static const char16_t NEW_PROJECT_TEXT[] = u"+ New project";

int32_t list_entry_of(const ProjectTable* projects, int32_t list_kind, int32_t index,
                      const char16_t** out_text) {
    const char16_t* text = nullptr;
    int32_t value = ENTRY_NONE;
    if (index < 0) {
        // no such entry
    } else if (list_kind == LIST_PERIOD) {
        if (index < PERIOD_COUNT) {
            value = index;
            text = period_names[index];
        }
    } else if (index == 0) {
        value = 0;
        text = NO_PROJECT_NAME;
    } else {
        int32_t remaining = index - 1;  // live projects still to pass
        for (int32_t i = 0; i < projects->count; i++) {
            const Project* project = &projects->items[i];
            if (project->deleted) continue;
            if (remaining == 0) {
                value = project->id;
                text = project->name;
                break;
            }
            remaining--;
        }
        if (value == ENTRY_NONE && remaining == 0 && list_kind == LIST_PROJECT) {
            value = ENTRY_NEW_PROJECT;
            text = NEW_PROJECT_TEXT;
        }
    }
    if (out_text) *out_text = text;
    return value;
}

int32_t list_entry(const AppState* app, int32_t index, const char16_t** out_text) {
    return list_entry_of(&app->projects, app->list_kind, index, out_text);
}

int32_t list_entry_count(const AppState* app) {
    if (app->list_kind == LIST_PERIOD) return PERIOD_COUNT;
    int32_t count = 1;  // "No project"
    for (int32_t i = 0; i < app->projects.count; i++) {
        if (!app->projects.items[i].deleted) count++;
    }
    if (app->list_kind == LIST_PROJECT) count++;  // "+ New project"
    return count;
}

int32_t list_visible_rows(const AppState* app) {
    int32_t count = list_entry_count(app);
    return count < LIST_VISIBLE_ROWS ? count : LIST_VISIBLE_ROWS;
}

int32_t list_index_of_value(const AppState* app, int32_t value) {
    for (int32_t index = 0;; index++) {
        int32_t entry = list_entry(app, index, nullptr);
        if (entry == ENTRY_NONE) return 0;
        if (entry == value) return index;
    }
}

int32_t list_scroll_to_show(int32_t index) {
    return index >= LIST_VISIBLE_ROWS ? index - (LIST_VISIBLE_ROWS - 1) : 0;
}

int32_t list_scroll_by(int32_t scroll, int32_t step, int32_t entry_count) {
    int32_t next = scroll + step;
    int32_t last = entry_count - LIST_VISIBLE_ROWS;
    if (next > last) next = last;
    if (next < 0) next = 0;
    return next;
}
