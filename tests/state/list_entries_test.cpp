// Entries of the three drop-down lists and the scroll rules of an open list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "state/app_state.h"
#include "state/list_entries.h"

namespace {

// An entry as list_entry gave it, with the text copied into a string so that comparing two entries
// compares characters, not pointers.
struct Entry {
    int32_t value;
    std::u16string text;
};

// The tests share one static AppState: SetUp zeroes it, set_projects fills its project table, and
// entries() walks the list of a given kind through list_entry. Each test thus starts with no
// projects and a null table.
class ListEntries : public testing::Test {
protected:
    static AppState app;

    // Zeroing also drops the items pointer that the last TearDown freed, so set_projects and
    // TearDown do not free it a second time.
    void SetUp() override { std::memset(&app, 0, sizeof app); }
    void TearDown() override { std::free(app.projects.items); }

    // Projects in table order; a name starting with '~' is deleted.
    void set_projects(std::initializer_list<const char16_t*> names) {
        std::free(app.projects.items);
        // The spare element keeps the request above zero bytes for an empty list, and calloc
        // leaves the fields not set below at zero.
        app.projects.items = (Project*)std::calloc(names.size() + 1, sizeof(Project));
        app.projects.count = 0;
        for (const char16_t* name : names) {
            Project* p = &app.projects.items[app.projects.count++];
            // The count has already gone up, so ids run 10, 20, 30 and deleted projects use one up
            // too.
            p->id = 10 * app.projects.count;
            p->deleted = name[0] == u'~';
            // The flag counts as 0 or 1 here and so skips the marker: "~Old" is stored as "Old"
            // with deleted set.
            std::u16string text(name + p->deleted);
            std::memcpy(p->name, text.c_str(), (text.size() + 1) * sizeof(char16_t));
        }
        app.projects.capacity = app.projects.count;
    }

    // Every entry up to the end, which must come within 20.
    static std::vector<Entry> entries(int32_t kind) {
        app.list_kind = kind;
        std::vector<Entry> out;
        for (int32_t i = 0; i < 20; i++) {
            // A non-null start value lets the check at the end prove that list_entry itself sets
            // the text to null there.
            const char16_t* text = u"unset";
            int32_t value = list_entry(&app, i, &text);
            if (value == ENTRY_NONE) {
                EXPECT_EQ(text, nullptr);
                // The index of the first missing entry must equal the count, which ties the two
                // functions together for each list walked.
                EXPECT_EQ(list_entry_count(&app), i);
                return out;
            }
            out.push_back(Entry{value, text});
        }
        ADD_FAILURE() << "list of kind " << kind << " does not end";
        return out;
    }

    static void expect_entries(int32_t kind, const std::vector<Entry>& expected) {
        std::vector<Entry> actual = entries(kind);
        // A size mismatch leaves the function here, so the loop below cannot index past the end of
        // actual.
        ASSERT_EQ(actual.size(), expected.size()) << "kind " << kind;
        for (size_t i = 0; i < expected.size(); i++) {
            EXPECT_EQ(actual[i].value, expected[i].value) << "kind " << kind << " entry " << i;
            EXPECT_TRUE(actual[i].text == expected[i].text) << "kind " << kind << " entry " << i;
        }
    }
};

AppState ListEntries::app;

TEST_F(ListEntries, ProjectAndReassignListsSkipDeleted) {
    set_projects({u"Writing", u"~Old", u"Code"});  // ids 10, 20, 30
    expect_entries(LIST_PROJECT,
                   {{0, u"No project"}, {10, u"Writing"}, {30, u"Code"}, {ENTRY_NEW_PROJECT, u"+ New project"}});
    const std::vector<Entry> reassign = {{0, u"No project"}, {10, u"Writing"}, {30, u"Code"}};
    expect_entries(LIST_REASSIGN, reassign);
    // Kinds above LIST_REASSIGN must give the same entries as LIST_REASSIGN itself.
    expect_entries(LIST_REASSIGN + 7, reassign);
}

TEST_F(ListEntries, WithoutProjects) {
    expect_entries(LIST_PROJECT, {{0, u"No project"}, {ENTRY_NEW_PROJECT, u"+ New project"}});
    expect_entries(LIST_REASSIGN + 3, {{0, u"No project"}});
    // A table holding only deleted projects must look the same as no table at all.
    set_projects({u"~Gone", u"~Also gone"});
    expect_entries(LIST_PROJECT, {{0, u"No project"}, {ENTRY_NEW_PROJECT, u"+ New project"}});
}

TEST_F(ListEntries, PeriodList) {
    set_projects({u"Writing"});  // projects do not leak into it
    expect_entries(LIST_PERIOD, {{0, u"Today"},
                                 {1, u"Yesterday"},
                                 {2, u"This week"},
                                 {3, u"Last week"},
                                 {4, u"This month"},
                                 {5, u"Last month"},
                                 {6, u"This year"},
                                 {7, u"All time"},
                                 {8, u"Custom range\u2026"}});
}

TEST_F(ListEntries, NegativeIndexIsNone) {
    set_projects({u"Writing"});
    const int32_t kinds[] = {LIST_PROJECT, LIST_PERIOD, LIST_REASSIGN, LIST_REASSIGN + 5};
    for (int32_t kind : kinds) {
        app.list_kind = kind;
        // The text pointer may be null here, as only the returned value is wanted.
        EXPECT_EQ(list_entry(&app, -1, nullptr), ENTRY_NONE) << kind;
        EXPECT_EQ(list_entry(&app, -1000, nullptr), ENTRY_NONE) << kind;
    }
}

TEST_F(ListEntries, IndexOfValueAndVisibleRows) {
    set_projects({u"A", u"~B", u"C", u"D", u"E", u"F", u"G", u"H"});  // 7 live
    app.list_kind = LIST_PROJECT;
    // "No project" is 0 and A is 1, so C, with id 30, comes at 2.
    EXPECT_EQ(list_index_of_value(&app, 30), 2);  // C, after the deleted B
    EXPECT_EQ(list_index_of_value(&app, 0), 0);
    EXPECT_EQ(list_index_of_value(&app, 20), 0);  // deleted: not in the list
    EXPECT_EQ(list_index_of_value(&app, 999), 0);
    // Seven live projects plus "No project" and "+ New project" make nine entries, more than are
    // shown at once.
    EXPECT_EQ(list_visible_rows(&app), LIST_VISIBLE_ROWS);
    app.list_kind = LIST_PERIOD;
    EXPECT_EQ(list_index_of_value(&app, 8), 8);
    set_projects({u"A", u"B"});
    app.list_kind = LIST_REASSIGN;
    // A short list shows just its own entries: "No project", A and B.
    EXPECT_EQ(list_visible_rows(&app), 3);
}

TEST(ListScroll, ShowEntry) {
    // With the current entry past the first six it shows in the bottom row.
    const int32_t cases[][2] = {{0, 0}, {5, 0}, {6, 1}, {8, 3}, {11, 6}};
    // Six rows fit, so an entry past index 5 needs a scroll of its index minus 5: 8 gives 3 and 11
    // gives 6.
    for (const auto& tc : cases) EXPECT_EQ(list_scroll_to_show(tc[0]), tc[1]) << tc[0];
}

TEST(ListScroll, ByStep) {
    struct {
        int32_t scroll, step, count, expected;
    } cases[] = {
        {0, +1, 12, 1}, {5, +1, 12, 6}, {6, +1, 12, 6},                 // stops with the last entry in the bottom row
        {0, -1, 12, 0}, {3, -1, 12, 2}, {0, +1, 6, 0},  {0, +1, 4, 0},  // a list that fits never scrolls
        {8, +1, 12, 6}, {8, -1, 9, 3},                                  // a stale scroll comes back in range
    };
    for (const auto& tc : cases) {
        // The result stays between 0 and count minus 6, or at 0 for a shorter list. Scroll 8 with
        // step -1 over 9 entries makes 7, which is cut to 3.
        EXPECT_EQ(list_scroll_by(tc.scroll, tc.step, tc.count), tc.expected)
            << tc.scroll << " " << tc.step << " " << tc.count;
    }
}

}  // namespace
