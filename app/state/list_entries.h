// What the three drop-down lists contain, entry by entry, and where an open
// list may scroll. Every user of the lists (hit test, handlers, applier,
// overlay painting) enumerates them through list_entry, so they always agree
// on which entry a visible row shows.
#pragma once
#include <cstdint>

#include "state/app_state.h"

constexpr int32_t LIST_VISIBLE_ROWS = 6;  // visible row i shows entry list_scroll + i
static_assert(LIST_VISIBLE_ROWS <= CONTROL_FAMILY_WIDTH, "a row, rename and delete id for every visible row");
constexpr int32_t ENTRY_NEW_PROJECT = -2;   // value of "+ New project"
constexpr int32_t ENTRY_NONE = -1;          // past the end of the list
constexpr int32_t ENTRY_ALL_PROJECTS = -3;  // value of "All projects"

// Entry `index` of a list of `list_kind` over `projects`:
// - LIST_PERIOD: the nine periods, value = period, text its name;
// - LIST_PROJECT: "No project" (0), every project that is not deleted in
//   table order (its id and name), then "+ New project" (ENTRY_NEW_PROJECT);
// - LIST_REASSIGN + r: the same without "+ New project";
// - LIST_HISTORY_FILTER: "All projects" (ENTRY_ALL_PROJECTS), then the same.
// Returns the value, or ENTRY_NONE for a negative index or one past the
// end. When `out_text` is given it receives the entry's text (static, or the
// project's own name, valid until the table changes), or none for ENTRY_NONE.
int32_t list_entry_of(const ProjectTable* projects, int32_t list_kind, int32_t index, const char16_t** out_text);

// A walk over the entries of a list in their order, so that a window of
// entries or the entry of a value costs one pass over the table. Positioned
// at entry `first`; a negative `first` or one past the end gives a walk that
// is at its end. The walk reads `projects` until it is dropped.
struct ListWalk {
    const ProjectTable* projects;
    int32_t list_kind;
    int32_t index;     // the entry next_list_entry gives
    int32_t position;  // the next table position to look at
};
ListWalk list_walk_from(const ProjectTable* projects, int32_t list_kind, int32_t first);

// The entry the walk is at, as list_entry_of gives it, and the walk moves to
// the next one; ENTRY_NONE (and no text) once the list has ended.
int32_t next_list_entry(ListWalk* walk, const char16_t** out_text);

// list_entry_of for the list kind in `app->list_kind`.
int32_t list_entry(const AppState* app, int32_t index, const char16_t** out_text);

// The value list `kind` marks as chosen now: the period, the History
// filter (ENTRY_ALL_PROJECTS for all), the reassigned Round's project or the
// selected project.
int32_t list_current_value(const AppState* app, int32_t kind);

// Number of entries of the list kind in `app->list_kind`.
int32_t list_entry_count(const AppState* app);

// Rows the open list shows: its entry count, at most LIST_VISIBLE_ROWS.
int32_t list_visible_rows(const AppState* app);

// The first entry of the list kind in `app->list_kind` whose value is
// `value`; 0 when none has it.
int32_t list_index_of_value(const AppState* app, int32_t value);

// The scroll that shows entry `index`: at the bottom row once the list must
// scroll for it, else 0.
int32_t list_scroll_to_show(int32_t index);

// The scroll after moving `step` entries from `scroll` in a list of
// `entry_count` entries: at most entry_count - LIST_VISIBLE_ROWS, at least 0.
int32_t list_scroll_by(int32_t scroll, int32_t step, int32_t entry_count);
