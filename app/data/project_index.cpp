// Ids are usually 1..count, handed out one after another, so an id below
// the array size is its own place: a load or a statistics pass then walks
// the array in order. A hand-edited projects.csv may hold any ids, so the
// bits above the array size are mixed into the place by a multiplicative
// hash, and ids that differ only there still spread.
#include "data/project_index.h"

#include <cstdlib>

static const uint32_t FIRST_PLACES = 16;

static uint32_t place_of(const ProjectIndex* index, int32_t id) {
    uint32_t u = static_cast<uint32_t>(id);
    return (u ^ (u >> index->bits) * 2654435769u) & index->mask;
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
    index->bits = bits;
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

bool reserve_project_index(ProjectIndex* out, int32_t expected) {
    uint32_t places = FIRST_PLACES;
    while (places < 2u * static_cast<uint32_t>(expected > 0 ? expected : 0) && places < (1u << 31)) places *= 2;
    return allocate_places(out, places);
}

bool build_project_index(const ProjectTable* table, ProjectIndex* out) {
    if (!reserve_project_index(out, table->count)) return false;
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
