// The user's projects: the in-memory table, projects.csv, name rules and id
// allocation. Projects are never removed, only marked deleted, so logged
// Rounds keep their names. Id 0 is "No project" and is never stored.
// Rows of projects.csv that do not load are kept verbatim and written back
// in their place, so a save never loses a line the app does not understand.
#pragma once
#include <cstdint>

#include "data/text_file.h"

constexpr int32_t PROJECT_NAME_MAX = 40;       // UTF-16 units
constexpr int32_t PROJECT_NAME_CAPACITY = 42;  // with the terminator

struct Project {
    int32_t id;       // at least 1, unique, never reused
    int32_t deleted;  // 0 or 1
    char16_t name[PROJECT_NAME_CAPACITY];
};

// A line of projects.csv that did not load, written back before the project
// at table position `before_project` (count: at the end).
struct KeptLine {
    int32_t before_project;
    int32_t length;
    char* text;  // heap copy, `length` bytes plus a NUL
    bool had_lone_cr;
};

struct ProjectTable {
    char16_t dir[DATA_DIR_CAPACITY];  // the data folder; empty: nothing is read or written
    Project* items;                   // file order, new projects at the end
    int32_t count;
    int32_t capacity;
    KeptLine* kept;
    int32_t kept_count;
    int32_t kept_capacity;
    int32_t largest_kept_id;  // largest id that a kept line starts with, so it is never reused
    bool load_incomplete;  // the file was there but not read whole (memory, a failed read): a save would drop the rest
};

enum NameCheck {
    NAME_OK = 0,
    NAME_EMPTY = 1,
    NAME_TOO_LONG = 2,
    NAME_BAD_CHAR = 3,
    NAME_TAKEN = 4,
};

extern const char16_t NO_PROJECT_NAME[];  // u"No project"
extern const char PROJECTS_HEADER[];      // "id,name,deleted\n"

// The project with that id, deleted or not, or none.
Project* find_project(ProjectTable* table, int32_t id);
// The name of the project with that id, deleted or not; "No project" for id
// 0 or an id that is not in the table. The text belongs to the table.
const char16_t* project_name_of(const ProjectTable* table, int32_t id);
// A new slot at the end (count grows by one) for the caller to fill, or
// none when memory runs out (the table is then unchanged).
Project* append_project(ProjectTable* table);
// One more than the largest id ever seen in the table or projects.csv; 1
// for an empty table.
int32_t next_project_id(const ProjectTable* table);
// Trims `text`, checks it and copies it into `out` (PROJECT_NAME_CAPACITY).
// `except_id` is the project being renamed, -1 when adding.
NameCheck validate_project_name(const ProjectTable* table, const char16_t* text, int32_t except_id, char16_t* out);
// The id of the project that `text` names as the name rules compare names
// (trimmed like a typed name, ASCII letters without case; deleted projects
// name nothing): 0 for "No project", -1 when no project has that name.
int32_t find_project_named(const ProjectTable* table, const char16_t* text);
// Fills the empty table from projects.csv in `table->dir`.
void load_projects(ProjectTable* table);
// Rewrites projects.csv from the table; true when written or when there is
// no data folder. Refused (false) after an incomplete load.
[[nodiscard]] bool save_projects(const ProjectTable* table);
// Frees the items and kept lines and empties the table; `dir` stays.
void free_projects(ProjectTable* table);
