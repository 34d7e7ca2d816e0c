// The two states that the save-loop child writes in turn and that the crash
// test expects to find after killing it. They differ in the number of
// projects, their names (quoted ones included) and every saved setting, so
// any mix or cut of the two is told apart from both.
#pragma once
#include <cstdint>
#include <cstring>

#include "data/projects_table.h"
#include "data/settings_file.h"
#include "text/wide_text.h"

struct SaveState {
    ProjectTable projects;
    Settings settings;
    int32_t current_project;
};

constexpr int32_t SAVE_STATE_COUNT = 2;

inline void add_state_project(ProjectTable* table, int32_t id, int32_t deleted, const char16_t* name) {
    Project* project = append_project(table);
    if (project == nullptr) return;  // the test then sees a state that does not match
    project->id = id;
    project->deleted = deleted;
    text_copy(project->name, PROJECT_NAME_CAPACITY, name);
}

// Fills `out` with state `which` (0 or 1) for the data folder `dir`; free
// its projects with free_projects.
inline void fill_save_state(int32_t which, const char16_t* dir, SaveState* out) {
    memset(out, 0, sizeof *out);
    text_copy(out->projects.dir, DATA_DIR_CAPACITY, dir);
    Settings* s = &out->settings;
    for (int32_t row = 0; row < OPTION_COUNT; row++) s->option_values[row] = option_table[row].default_value;
    s->scale = 1.0f;
    if (which == 0) {
        add_state_project(&out->projects, 1, 0, u"Writing");
        add_state_project(&out->projects, 2, 0, u"Reading, notes");
        out->current_project = 2;
        return;
    }
    add_state_project(&out->projects, 1, 1, u"Writing");
    add_state_project(&out->projects, 2, 0, u"Reading, notes");
    add_state_project(&out->projects, 3, 0, u"Say \"hi\"");
    add_state_project(&out->projects, 4, 0, u"Café");
    for (int32_t id = 5; id <= 40; id++) {
        char16_t name[PROJECT_NAME_CAPACITY] = u"Project ";
        name[8] = static_cast<char16_t>(u'0' + id / 10);
        name[9] = static_cast<char16_t>(u'0' + id % 10);
        name[10] = 0;
        add_state_project(&out->projects, id, id % 3 == 0, name);
    }
    s->option_values[OPT_MINUTES] = 45;
    s->option_values[OPT_IDLE] = 0;
    s->option_values[OPT_IDLE_MINUTES] = 12;
    s->option_values[OPT_REMIND] = 0;
    s->option_values[OPT_REMIND_KEY] = SHORTCUT_CTRL | SHORTCUT_SHIFT | 'A';
    s->has_position = 1;
    s->x = -1200;
    s->y = 35;
    s->countup = 1;
    s->scale = 1.5f;
    out->current_project = 4;
}
