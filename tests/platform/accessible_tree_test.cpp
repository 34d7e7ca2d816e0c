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

TEST(AccessibleTree, AnIdentityIsWhatTheNodeStandsForNotItsPlace) {
    // Two pages of one window: the same controls after a node more came
    // before them, and a page keyed otherwise holding keyless texts.
    auto build = [](AccessibleTree* t, int32_t page_key, bool extra) {
        begin_accessible_tree(t, ROLE_CLIENT, u"Window", 100, 100);
        if (extra) add_accessible_node(t, 0, ROLE_PUSH_BUTTON, u"New", 0, 0, 0, 10, 10);
        int32_t page = add_accessible_node(t, 0, ROLE_PROPERTY_PAGE, u"Page", 0, 0, 10, 100, 100);
        set_accessible_key(t, page, page_key);
        add_accessible_node(t, page, ROLE_STATIC_TEXT, u"Text 1", 0, 0, 10, 50, 20);
        add_accessible_node(t, page, ROLE_STATIC_TEXT, u"Text 2", 0, 0, 20, 50, 30);
        int32_t go = add_accessible_node(t, page, ROLE_PUSH_BUTTON, u"Go", 0, 0, 30, 50, 40);
        set_accessible_action(t, go, 7, u"Press");
        assign_accessible_identities(t);
    };
    AccessibleTree first, moved, other;
    build(&first, 1, false);
    build(&moved, 1, true);
    build(&other, 2, false);
    auto identity = [](const AccessibleTree* t, const char16_t* name) {
        for (int32_t i = 0; i < t->count; i++) {
            if (texts_equal(t->nodes[i].name, name)) return t->nodes[i].identity;
        }
        return -1;
    };
    for (const char16_t* name : {u"Window", u"Page", u"Text 1", u"Text 2", u"Go"}) {
        EXPECT_GT(identity(&first, name), 0);
        EXPECT_EQ(identity(&first, name), identity(&moved, name)) << "moved by a node before it";
        EXPECT_EQ(accessible_node_of_identity(&moved, identity(&first, name)),
                  accessible_node_of_identity(&moved, identity(&moved, name)));
    }
    for (const char16_t* name : {u"Page", u"Text 1", u"Go"}) {
        EXPECT_EQ(accessible_node_of_identity(&other, identity(&first, name)), -1) << "another page's node";
    }
    EXPECT_NE(identity(&first, u"Text 1"), identity(&first, u"Text 2"));
    EXPECT_EQ(accessible_node_of_identity(&first, 0), -1);

    // The same places holding other controls are a new structure, never a
    // rename of the old nodes.
    AccessibleChange changes[ACCESSIBLE_CHANGE_CAPACITY];
    ASSERT_EQ(accessible_changes(&first, &other, changes, ACCESSIBLE_CHANGE_CAPACITY), 2);
    EXPECT_EQ(changes[0].kind, CHANGE_STRUCTURE);
}

TEST(AccessibleTree, ARareCollisionStillGivesUniqueIdentities) {
    AccessibleTree tree;
    begin_accessible_tree(&tree, ROLE_CLIENT, u"Window", 100, 100);
    // The same key twice among siblings of one role is the one case the
    // hash alone cannot tell apart.
    for (int32_t i = 0; i < 3; i++) {
        int32_t node = add_accessible_node(&tree, 0, ROLE_PUSH_BUTTON, u"Same", 0, 0, 0, 10, 10);
        set_accessible_key(&tree, node, 5);
    }
    assign_accessible_identities(&tree);
    EXPECT_NE(tree.nodes[1].identity, tree.nodes[2].identity);
    EXPECT_NE(tree.nodes[2].identity, tree.nodes[3].identity);
    EXPECT_NE(tree.nodes[1].identity, tree.nodes[3].identity);
}

TEST(AccessibleTree, UpDownLeftAndRightFollowTheScreen) {
    // Siblings in an order unlike their places: a row of two above a wide
    // one, written bottom first, and a far one down right.
    //   [top left][top right]
    //   [      bottom       ]
    //                  [far]
    AccessibleTree tree;
    begin_accessible_tree(&tree, ROLE_CLIENT, u"Window", 200, 200);
    int32_t bottom = add_accessible_node(&tree, 0, ROLE_PUSH_BUTTON, u"bottom", 0, 0, 50, 100, 70);
    int32_t top_right = add_accessible_node(&tree, 0, ROLE_PUSH_BUTTON, u"top right", 0, 50, 20, 100, 40);
    int32_t top_left = add_accessible_node(&tree, 0, ROLE_PUSH_BUTTON, u"top left", 0, 0, 20, 50, 40);
    int32_t far = add_accessible_node(&tree, 0, ROLE_PUSH_BUTTON, u"far", 0, 150, 150, 200, 170);
    struct Case {
        int32_t from, direction, expected;
    } cases[] = {
        {top_left, ACCESSIBLE_RIGHT, top_right},
        {top_right, ACCESSIBLE_LEFT, top_left},
        {top_left, ACCESSIBLE_DOWN, bottom},
        {top_right, ACCESSIBLE_DOWN, bottom},
        {bottom, ACCESSIBLE_UP, top_right},  // a tie: the earlier in the tree
        {top_right, ACCESSIBLE_UP, -1},
        {bottom, ACCESSIBLE_DOWN, far},
        {bottom, ACCESSIBLE_RIGHT, far},
        {far, ACCESSIBLE_LEFT, bottom},  // the nearest across, not the first written
        {top_left, ACCESSIBLE_LEFT, -1},
        {0, ACCESSIBLE_DOWN, -1},  // the client has no siblings
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accessible_neighbour(&tree, c.from, c.direction), c.expected) << c.from << " way " << c.direction;
    }
}
