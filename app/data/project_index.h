// An index from project ids to positions in the projects table, so that
// loading the table and attributing Rounds to projects cost one probe per
// lookup instead of a walk over the table. It holds the first position of
// each id, as find_project finds the first project with an id.
#pragma once
#include <cstdint>

#include "data/projects_table.h"

struct ProjectIdPlace {
    int32_t id;  // 0: a free place
    int32_t position;
};

// Open addressing over a power-of-two array kept at most half full.
struct ProjectIndex {
    ProjectIdPlace* places;
    uint32_t mask;  // places - 1
    int32_t bits;   // log2(places)
    int32_t used;
};

// An empty index with room for `expected` ids before it has to grow.
// Returns false, with an empty index, when memory runs out.
[[nodiscard]] bool reserve_project_index(ProjectIndex* out, int32_t expected);
// An index of every project of `table` with an id of at least 1 (the first
// position wins for a repeated id). Returns false, with an empty index that
// finds nothing, when memory runs out.
[[nodiscard]] bool build_project_index(const ProjectTable* table, ProjectIndex* out);
// Enters `id` (at least 1) at `position` unless the id is there already;
// grows the index as needed. Returns false when memory runs out; the index
// is then unchanged.
[[nodiscard]] bool add_to_project_index(ProjectIndex* index, int32_t id, int32_t position);
// The position entered for `id`, or -1 when it has none (every id below 1).
int32_t project_position_of(const ProjectIndex* index, int32_t id);
void free_project_index(ProjectIndex* index);
