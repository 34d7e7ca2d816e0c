// The accessible tree's record and queries: children in document order,
// the hit test that prefers what is drawn later, navigation among
// siblings, a full tree cut short safely, and the changes the server turns
// into events.
#include <gtest/gtest.h>

#include <string>

#include "platform/accessible_tree.h"
#include "text/wide_text.h"

namespace {

// client 0..100; a list with entries A and B, B holding a button X at its
// right end; a dialog drawn over the middle of both, after them.
struct Fixture {
    AccessibleTree tree;
    int32_t list, a, b, x, dialog;
    Fixture() {
        begin_accessible_tree(&tree, ROLE_CLIENT, u"Window", 100, 100);
        list = add_accessible_node(&tree, 0, ROLE_LIST, u"List", 0, 10, 10, 90, 90);
        a = add_accessible_node(&tree, list, ROLE_LIST_ITEM, u"A", STATE_SELECTED, 10, 10, 90, 30);
        b = add_accessible_node(&tree, list, ROLE_LIST_ITEM, u"B", 0, 10, 30, 90, 50);
        x = add_accessible_node(&tree, b, ROLE_PUSH_BUTTON, u"X", 0, 70, 30, 90, 50);
        dialog = add_accessible_node(&tree, 0, ROLE_DIALOG, u"Box", 0, 0, 40, 100, 60);
    }
};

}  // namespace

TEST(AccessibleTree, ChildrenHitTestAndNavigationFollowTheDocumentOrder) {
    Fixture f;
    const AccessibleTree* t = &f.tree;
    EXPECT_EQ(accessible_child_count(t, 0), 2);
    EXPECT_EQ(accessible_child_count(t, f.list), 2);
    EXPECT_EQ(accessible_child_count(t, f.x), 0);
    EXPECT_EQ(accessible_child(t, 0, 1), f.list);
    EXPECT_EQ(accessible_child(t, 0, 2), f.dialog);
    EXPECT_EQ(accessible_child(t, 0, 3), -1);
    EXPECT_EQ(accessible_child(t, f.list, 0), -1);
    EXPECT_EQ(accessible_child(t, 99, 1), -1);

    struct Hit {
        int32_t x, y, expected;
    } hits[] = {
        {15, 15, f.a},       // inside A
        {80, 35, f.x},       // the button inside B
        {15, 35, f.b},       // B beside its button
        {80, 45, f.dialog},  // the box drawn over B and X
        {5, 5, 0},           // the client outside every child
        {100, 50, -1},       // right edge is exclusive: outside the client
    };
    for (const Hit& h : hits) EXPECT_EQ(accessible_node_at(t, 0, h.x, h.y), h.expected) << h.x << "," << h.y;
    EXPECT_EQ(accessible_node_at(t, f.list, 80, 45), f.x);  // within the list, the box is no candidate

    EXPECT_EQ(accessible_neighbour(t, f.a, ACCESSIBLE_NEXT), f.b);
    EXPECT_EQ(accessible_neighbour(t, f.b, ACCESSIBLE_NEXT), -1);  // X is B's child, not its sibling
    EXPECT_EQ(accessible_neighbour(t, f.b, ACCESSIBLE_PREVIOUS), f.a);
    EXPECT_EQ(accessible_neighbour(t, f.list, ACCESSIBLE_NEXT), f.dialog);
    EXPECT_EQ(accessible_neighbour(t, f.dialog, ACCESSIBLE_PREVIOUS), f.list);
    EXPECT_EQ(accessible_neighbour(t, 0, ACCESSIBLE_NEXT), -1);
    EXPECT_EQ(accessible_neighbour(t, 0, ACCESSIBLE_FIRST_CHILD), f.list);
    EXPECT_EQ(accessible_neighbour(t, 0, ACCESSIBLE_LAST_CHILD), f.dialog);
    EXPECT_EQ(accessible_neighbour(t, f.x, ACCESSIBLE_FIRST_CHILD), -1);
}

TEST(AccessibleTree, AFullTreeIsCutShortAndTextsToTheirCapacity) {
    AccessibleTree tree;
    begin_accessible_tree(&tree, ROLE_CLIENT, nullptr, 10, 10);
    EXPECT_EQ(add_accessible_node(&tree, 5, ROLE_LIST, u"orphan", 0, 0, 0, 1, 1), -1);  // no such parent
    for (int32_t i = 1; i < ACCESSIBLE_NODE_CAPACITY; i++)
        ASSERT_EQ(add_accessible_node(&tree, 0, ROLE_PUSH_BUTTON, u"b", 0, 0, 0, 1, 1), i);
    int32_t lost = add_accessible_node(&tree, 0, ROLE_PUSH_BUTTON, u"one too many", 0, 0, 0, 1, 1);
    EXPECT_EQ(lost, -1);
    set_accessible_value(&tree, lost, u"x");  // ignored, no write past the end
    set_accessible_action(&tree, lost, 7, u"Press");
    set_accessible_focus(&tree, lost);
    EXPECT_EQ(tree.count, ACCESSIBLE_NODE_CAPACITY);
    EXPECT_EQ(tree.focus, 0);

    std::u16string long_value(ACCESSIBLE_VALUE_CAPACITY + 10, u'v');
    set_accessible_value(&tree, 1, long_value.c_str());
    EXPECT_EQ(text_length(tree.nodes[1].value), ACCESSIBLE_VALUE_CAPACITY - 1);
    EXPECT_EQ(tree.nodes[0].name[0], 0);
}

TEST(AccessibleTree, ChangesNameWhatTheEventsAnnounce) {
    struct Case {
        const char* what;
        void (*change)(Fixture* f);
        AccessibleChange expected[2];
        int32_t count;
    } cases[] = {
        {"nothing", [](Fixture*) {}, {}, 0},
        {"selection moves",
         [](Fixture* f) {
             f->tree.nodes[f->a].states = 0;
             f->tree.nodes[f->b].states = STATE_SELECTED;
         },
         {{CHANGE_STATE, 2}, {CHANGE_SELECTION, 3}},
         2},
        {"a name", [](Fixture* f) { text_copy(f->tree.nodes[f->x].name, 8, u"Y"); }, {{CHANGE_NAME, 4}}, 1},
        {"a value", [](Fixture* f) { set_accessible_value(&f->tree, f->b, u"2"); }, {{CHANGE_VALUE, 3}}, 1},
        {"a quiet value",
         [](Fixture* f) {
             f->tree.nodes[f->b].quiet_value = 1;
             set_accessible_value(&f->tree, f->b, u"2");
         },
         {},
         0},
        {"the focus only", [](Fixture* f) { set_accessible_focus(&f->tree, f->x); }, {{CHANGE_FOCUS, 4}}, 1},
        {"a node more",
         [](Fixture* f) { add_accessible_node(&f->tree, f->dialog, ROLE_PUSH_BUTTON, u"OK", 0, 0, 40, 50, 60); },
         {{CHANGE_STRUCTURE, 0}, {CHANGE_FOCUS, 0}},
         2},
        {"a role",
         [](Fixture* f) { f->tree.nodes[f->x].role = ROLE_CHECK_BUTTON; },
         {{CHANGE_STRUCTURE, 0}, {CHANGE_FOCUS, 0}},
         2},
    };
    for (const Case& c : cases) {
        Fixture before, after;
        c.change(&after);
        AccessibleChange changes[ACCESSIBLE_CHANGE_CAPACITY];
        int32_t count = accessible_changes(&before.tree, &after.tree, changes, ACCESSIBLE_CHANGE_CAPACITY);
        ASSERT_EQ(count, c.count) << c.what;
        for (int32_t i = 0; i < count; i++) {
            EXPECT_EQ(changes[i].kind, c.expected[i].kind) << c.what << " " << i;
            EXPECT_EQ(changes[i].node, c.expected[i].node) << c.what << " " << i;
        }
    }
    Fixture before, after;
    after.tree.nodes[after.a].states = STATE_CHECKED;
    after.tree.nodes[after.b].states = STATE_CHECKED;
    AccessibleChange one[1];
    EXPECT_EQ(accessible_changes(&before.tree, &after.tree, one, 1), 1);  // never more than the room given
}
