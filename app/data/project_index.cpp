// Ids are usually 1..count, but a hand-edited projects.csv may hold any
// pattern of ids, so places come from a multiplicative hash rather than the
// id itself: a run of ids spreads over the array, and so do ids that differ
// only in their high bits.
#include "data/project_index.h"

#include <cstdlib>

static const uint32_t FIRST_PLACES = 16;

static uint32_t place_of(const ProjectIndex* index, int32_t id) {
    return ((static_cast<uint32_t>(id) * 2654435769u) >> index->shift) & index->mask;
}

static bool allocate_places(ProjectIndex* index, uint32_t places) {
    index->places = static_cast<ProjectIdPlace*>(calloc(places, sizeof(ProjectIdPlace)));
    if (index->places == nullptr) {
        *index = ProjectIndex{};
        return false;
    }
    int32_t bits = 0;
    while ((1u << bits) < places) bits++;
    index->mask = places - 1;
    index->shift = 32 - bits;
    index->used = 0;
    return true;
}

// The place that holds `id`, or the free place where it would go.
static uint32_t find_place(const ProjectIndex* index, int32_t id) {
    uint32_t at = place_of(index, id);
    while (index->places[at].id != 0 && index->places[at].id != id) at = (at + 1) & index->mask;
    return at;
}

static void put(ProjectIndex* index, int32_t id, int32_t position) {
    uint32_t at = find_place(index, id);
    if (index->places[at].id != 0) return;
    index->places[at] = ProjectIdPlace{id, position};
    index->used++;
}

static bool grow(ProjectIndex* index) {
    ProjectIndex bigger;
    if (!allocate_places(&bigger, (index->mask + 1) * 2)) return false;
    for (uint32_t i = 0; i <= index->mask; i++)
        if (index->places[i].id != 0) put(&bigger, index->places[i].id, index->places[i].position);
    free(index->places);
    *index = bigger;
    return true;
}

bool build_project_index(const ProjectTable* table, ProjectIndex* out) {
    uint32_t places = FIRST_PLACES;
    while (places < 2u * static_cast<uint32_t>(table->count)) places *= 2;
    if (!allocate_places(out, places)) return false;
    for (int32_t i = 0; i < table->count; i++)
        if (table->items[i].id > 0) put(out, table->items[i].id, i);
    return true;
}

bool add_to_project_index(ProjectIndex* index, int32_t id, int32_t position) {
    if (id < 1) return true;
    if (index->places == nullptr && !allocate_places(index, FIRST_PLACES)) return false;
    if (2 * (index->used + 1) > static_cast<int32_t>(index->mask + 1) && !grow(index)) return false;
    put(index, id, position);
    return true;
}

int32_t project_position_of(const ProjectIndex* index, int32_t id) {
    if (id < 1 || index->places == nullptr) return -1;
    uint32_t at = find_place(index, id);
    return index->places[at].id == id ? index->places[at].position : -1;
}

void free_project_index(ProjectIndex* index) {
    free(index->places);
    *index = ProjectIndex{};
}
