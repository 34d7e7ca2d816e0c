// Entries of the drop-down lists, enumerated afresh on every call from the
// projects table, so a list never shows a stale project. Deleted projects
// stay in the table (their Rounds keep a name) but never appear here.
#include "state/list_entries.h"

// Lists the entries of the drop-downs by a forward walk: list_walk_from places it, and
// next_list_entry gives one entry and steps on. Lookup by index and search by value both run on
// that walk, so they agree on the order. list_entry_count works out the length by its own rules,
// so an entry added to the walk must be added there too. The scroll functions are plain arithmetic
// on indexes.
static const char16_t NEW_PROJECT_TEXT[] = u"+ New project";
static const char16_t HISTORY_ALL_NAME[] = u"All projects";

ListWalk list_walk_from(const ProjectTable* projects, int32_t list_kind, int32_t first) {
    // Index -1 marks a walk that has ended; a start past the end gets there through the loop
    // below.
    ListWalk walk = {projects, list_kind, first < 0 ? -1 : 0, 0};
    int32_t passed = 0;
    while (passed < first && next_list_entry(&walk, nullptr) != ENTRY_NONE) passed++;
    return walk;
}

int32_t next_list_entry(ListWalk* walk, const char16_t** out_text) {
    const char16_t* text = nullptr;
    int32_t value = ENTRY_NONE;
    const ProjectTable* projects = walk->projects;
    if (walk->index < 0) {
        // past the end, or never in the list
    } else if (walk->list_kind == LIST_PERIOD) {
        if (walk->index < PERIOD_COUNT) {
            value = walk->index;
            text = STATS_PERIODS[walk->index].name;
        }
    } else if (walk->list_kind == LIST_HISTORY_FILTER && walk->index == 0) {
        value = ENTRY_ALL_PROJECTS;
        text = HISTORY_ALL_NAME;
    } else if (walk->index == (walk->list_kind == LIST_HISTORY_FILTER ? 1 : 0)) {
        // "No project" is entry 0, or entry 1 where "All projects" comes first.
        value = 0;
        text = NO_PROJECT_NAME;
    } else {
        while (walk->position < projects->count && projects->items[walk->position].deleted) walk->position++;
        if (walk->position < projects->count) {
            value = projects->items[walk->position].id;
            text = projects->items[walk->position].name;
            walk->position++;
        } else if (walk->position == projects->count && walk->list_kind == LIST_PROJECT) {
            value = ENTRY_NEW_PROJECT;
            text = NEW_PROJECT_TEXT;
            // Stepping to count + 1 makes the next call match neither branch and end the walk:
            // with 2 projects, position 2 gives this entry and position 3 gives none.
            walk->position++;
        }
    }
    walk->index = value == ENTRY_NONE ? -1 : walk->index + 1;
    if (out_text) *out_text = text;
    return value;
}

int32_t list_entry_of(const ProjectTable* projects, int32_t list_kind, int32_t index, const char16_t** out_text) {
    ListWalk walk = list_walk_from(projects, list_kind, index);
    return next_list_entry(&walk, out_text);
}

int32_t list_entry(const AppState* app, int32_t index, const char16_t** out_text) {
    return list_entry_of(&app->projects, app->list_kind, index, out_text);
}

int32_t list_entry_count(const AppState* app) {
    if (app->list_kind == LIST_PERIOD) return PERIOD_COUNT;
    int32_t count = app->list_kind == LIST_HISTORY_FILTER ? 2 : 1;  // "All projects", "No project"
    for (int32_t i = 0; i < app->projects.count; i++) {
        if (!app->projects.items[i].deleted) count++;
    }
    if (app->list_kind == LIST_PROJECT) count++;  // "+ New project"
    return count;
}

int32_t list_current_value(const AppState* app, int32_t kind) {
    if (kind == LIST_PERIOD) return app->stats.period;
    if (kind == LIST_HISTORY_FILTER)
        return app->history.project_id == HISTORY_ALL_PROJECTS ? ENTRY_ALL_PROJECTS : app->history.project_id;
    // At or above, not equal, because the kind carries the table line: LIST_REASSIGN + r.
    if (kind >= LIST_REASSIGN) return app->reassign_project_id;
    return app->current_project_id;
}

int32_t list_visible_rows(const AppState* app) {
    int32_t count = list_entry_count(app);
    return count < LIST_VISIBLE_ROWS ? count : LIST_VISIBLE_ROWS;
}

int32_t list_index_of_value(const AppState* app, int32_t value) {
    ListWalk walk = list_walk_from(&app->projects, app->list_kind, 0);
    for (int32_t index = 0;; index++) {
        int32_t entry = next_list_entry(&walk, nullptr);
        // Tested before the value, so a search for ENTRY_NONE also gives 0.
        if (entry == ENTRY_NONE) return 0;
        if (entry == value) return index;
    }
}

// With 6 rows, entry 7 gives scroll 2, which shows entries 2 to 7.
int32_t list_scroll_to_show(int32_t index) { return index >= LIST_VISIBLE_ROWS ? index - (LIST_VISIBLE_ROWS - 1) : 0; }

int32_t list_scroll_by(int32_t scroll, int32_t step, int32_t entry_count) {
    int32_t next = scroll + step;
    int32_t last = entry_count - LIST_VISIBLE_ROWS;
    if (next > last) next = last;
    // Must come after the upper limit: 4 entries make `last` -2, which is raised to 0 here.
    if (next < 0) next = 0;
    return next;
}
