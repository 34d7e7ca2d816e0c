// The id index of the projects table answers as a walk from the start of
// the table would, for the ids a table usually holds and for patterns that
// defeat a naive hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/project_index.h"

namespace {

// The plain answer the index is checked against. An id below 1 gives -1 even when a row holds it,
// and of two rows with the same id the earlier one wins.
int32_t first_position_by_walk(const std::vector<Project>& items, int32_t id) {
    if (id < 1) return -1;
    for (size_t i = 0; i < items.size(); i++)
        if (items[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

TEST(ProjectIndex, FindsTheFirstPositionOfEveryId) {
    // Each pattern is a formula from position to id. In the second, position 250 gives 1 << 20
    // again, the id of position 0, so 0 is the expected answer for both.
    struct Pattern {
        const char* label;
        int32_t count;
        int32_t (*id_at)(int32_t i);
    } patterns[] = {
        {"ids 1..n", 300, [](int32_t i) { return i + 1; }},
        {"high bits only", 300, [](int32_t i) { return (i % 250 + 1) << 20; }},  // repeats after 250
        {"multiples of 64", 200, [](int32_t i) { return (i + 1) * 64; }},
        {"zero, negative and repeated", 40, [](int32_t i) { return i % 3 == 0 ? -i : i % 7; }},
        {"largest ids", 5, [](int32_t i) { return 2147483647 - i % 3; }},
    };
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.label);
        std::vector<Project> items(p.count);
        for (int32_t i = 0; i < p.count; i++) items[i].id = p.id_at(i);
        ProjectTable table{};
        table.items = items.data();
        table.count = p.count;

        // The same rows are indexed in two ways: in one pass over the table, and by single adds to
        // a zeroed index. Both must give the same answers.
        ProjectIndex built, grown{};
        ASSERT_TRUE(build_project_index(&table, &built));
        // An add must report success for repeated ids and for ids below 1 too, although a lookup
        // of the latter gives -1.
        for (int32_t i = 0; i < p.count; i++) ASSERT_TRUE(add_to_project_index(&grown, items[i].id, i));
        for (int32_t i = -2; i < p.count + 2; i++) {
            // Inside the table this looks up the row's own id. Outside it, i = -2 and -1 ask for
            // ids 2 and 1, i = count asks for a large id that no pattern holds, and i = count + 1
            // asks for a negative one.
            int32_t id = i >= 0 && i < p.count ? items[i].id : i == p.count ? 999999937 : -i;
            int32_t expected = first_position_by_walk(items, id);
            EXPECT_EQ(project_position_of(&built, id), expected) << "id " << id;
            EXPECT_EQ(project_position_of(&grown, id), expected) << "id " << id;
        }
        free_project_index(&built);
        free_project_index(&grown);
    }
}

TEST(ProjectIndex, AnEmptyIndexFindsNothing) {
    ProjectIndex empty{};
    EXPECT_EQ(project_position_of(&empty, 1), -1);
    free_project_index(&empty);
}

}  // namespace
