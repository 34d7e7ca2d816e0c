// The main window's accessible tree: roles, names, values and states per
// tab and layer, and rectangles that are the drawn ones, checked against
// the hit test: a click at the middle of every node that has an action
// reaches that very control, at 96 and 144 DPI.
#include <string>
#include <vector>

#include "data/option_table.h"
#include "data/rounds_log.h"
#include "data/text_file.h"
#include "engine/engine_fixture.h"
#include "engine/input_handlers.h"
#include "platform/accessible_tree.h"
#include "state/state_queries.h"
#include "ui/focus_order.h"
#include "ui/hit_test.h"
#include "ui/main_window_tree.h"

namespace {

// A test puts app into a state, directly or through the engine's handlers, calls describe() to
// build the tree from it, and looks nodes up by role and name. The one tree is rebuilt in place,
// so after a change of state describe() must run again before node() or count_role() says anything
// about it, and a node pointer kept from before then points at the new contents. Expected
// rectangles come from app->layout and expected actions from the hit test, so the tree is held
// against what is drawn and clicked rather than against fixed coordinates.
class MainWindowTree : public EngineTest {
protected:
    // The layout is computed after the base setup, since describing and hit testing both read it.
    // A test for another DPI computes it again and then describes again.
    void SetUp() override {
        EngineTest::SetUp();
        compute_layout(&app->layout, 96, 1.0f);
    }
    const AccessibleTree* describe() {
        describe_main_window(app, at_ms(0), &tree);
        return &tree;
    }
    // The first node of `role` named `name`; fails the test when none.
    const AccessibleNode* node(int32_t role, const char16_t* name) {
        // Names need not be unique: the first match in tree order is returned, so a repeated
        // button name stands for its earliest node.
        for (int32_t i = 0; i < tree.count; i++) {
            if (tree.nodes[i].role == role && text16(tree.nodes[i].name) == name) return &tree.nodes[i];
        }
        // The failure is not fatal, and the static empty node returned with it lets the caller go
        // on dereferencing. A bare call of node() therefore serves as a check that the node
        // exists. The name is narrowed character by character for the message, so one outside
        // ASCII, such as a dash, prints garbled.
        ADD_FAILURE() << "no node of role " << role << " named " << std::string(name, name + text_length(name));
        static AccessibleNode none;
        return &none;
    }
    int32_t count_role(int32_t role) const {
        int32_t n = 0;
        for (int32_t i = 0; i < tree.count; i++) n += tree.nodes[i].role == role ? 1 : 0;
        return n;
    }
    // Every node with an action sits where a click reaches that control.
    void expect_actions_where_drawn() {
        // Describes first, so callers only need to set the state. Both the tree and the hit test
        // then read the same app.
        describe();
        int32_t checked = 0;
        for (int32_t i = 0; i < tree.count; i++) {
            const AccessibleNode* n = &tree.nodes[i];
            if (n->action == ACCESSIBLE_NO_ACTION) continue;
            // A Stats line acts on its name part, left of the date column.
            bool line = n->role == ROLE_OUTLINE_ITEM;
            // The middle of a line can fall into the date column, which answers as another
            // control. For example, a line from 0 to 359 with its date column at 178 has its
            // middle at 179, which hits CTL_STATS_TIME instead of the name.
            int32_t x = line ? n->left + 1 : (n->left + n->right) / 2;
            int32_t y = (n->top + n->bottom) / 2;
            EXPECT_EQ(hit_test(app, x, y), n->action) << "node " << i << " tab " << app->tab;
            checked++;
        }
        // Without this a tree that lost its actions would pass, as the loop would have skipped its
        // nodes.
        EXPECT_GE(checked, 2);  // the box's two buttons at least
    }
    AccessibleTree tree;
};

}  // namespace

TEST_F(MainWindowTree, TimerTabNamesTheMainButtonForWhatItDoesNow) {
    add_project(1, u"Writing");
    app->current_project_id = 1;
    // finish_unavailable is the masked state bit itself, not a truth value: either
    // STATE_UNAVAILABLE or 0.
    struct Case {
        int32_t round_state;
        const char16_t* main_button;
        uint32_t finish_unavailable;
    } cases[] = {
        {ROUND_IDLE, u"Start", STATE_UNAVAILABLE},
        {ROUND_RUNNING, u"Pause", 0},
        {ROUND_PAUSED, u"Resume", 0},
        {ROUND_FINISHED, u"Start", STATE_UNAVAILABLE},
    };
    for (const Case& c : cases) {
        // The state is set directly, without the engine starting or ending a Round, so the names
        // are shown to follow round_state.
        app->round_state = c.round_state;
        describe();
        EXPECT_EQ(node(ROLE_PUSH_BUTTON, c.main_button)->action, CTL_START_PAUSE);
        EXPECT_EQ(node(ROLE_PUSH_BUTTON, u"Finish")->states & STATE_UNAVAILABLE, c.finish_unavailable);
    }
    // The cases end on ROUND_FINISHED; the full round length expected below as the time belongs to
    // an idle clock.
    app->round_state = ROUND_IDLE;
    describe();
    EXPECT_EQ(tree.nodes[0].role, ROLE_CLIENT);
    EXPECT_EQ(count_role(ROLE_PAGE_TAB), TAB_COUNT);
    EXPECT_NE(node(ROLE_PAGE_TAB, u"Timer")->states & STATE_SELECTED, 0u);
    EXPECT_EQ(node(ROLE_PAGE_TAB, u"Stats")->states & STATE_SELECTED, 0u);
    EXPECT_EQ(text16(node(ROLE_COMBO_BOX, u"Project")->value), u"Writing");
    const AccessibleNode* time = node(ROLE_STATIC_TEXT, u"Time");
    EXPECT_EQ(text16(time->value), u"30:00");
    EXPECT_TRUE(time->quiet_value);  // read on demand, never announced
    EXPECT_EQ(time->action, ACCESSIBLE_NO_ACTION);
    EXPECT_EQ(node(ROLE_PUSH_BUTTON, u"Count up")->action, CTL_COUNT_MODE);
    app->settings.countup = 1;
    describe();
    // The button is named for the direction a press would switch to, so counting up offers "Count
    // down". The lookup itself is the check.
    node(ROLE_PUSH_BUTTON, u"Count down");

    // At 144 DPI the nodes are the larger layout's rectangles.
    compute_layout(&app->layout, 144, 1.0f);
    describe();
    const AccessibleNode* start = node(ROLE_PUSH_BUTTON, u"Start");
    EXPECT_EQ(start->left, app->layout.start_button.left);
    EXPECT_EQ(start->bottom, app->layout.start_button.bottom);
    EXPECT_EQ(tree.nodes[0].right, app->layout.client_width);
}

TEST_F(MainWindowTree, EveryActionSitsWhereItsControlIsDrawn) {
    use_data_folder();
    add_project(1, u"Writing");
    add_project(2, u"Reading");
    // One saved Round gives the Stats tab a row, so that its lines take part in the check as well.
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"),
                                 std::string(ROUNDS_HEADER) + "2024-05-01T09:00:00,2024-05-01T09:25:00,1500,1\n"));
    for (int32_t dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        compute_layout(&app->layout, dpi, 1.0f);
        for (int32_t tab : {TAB_TIMER, TAB_STATS, TAB_HISTORY, TAB_OPTIONS}) {
            switch_tab(app, at_ms(0), tab);
            if (tab == TAB_STATS) {
                compute_custom_range_stats(1);
                // Stops here if the table is empty, as the Stats pass would then say nothing about
                // its lines.
                ASSERT_EQ(app->stats.round_row_count, 1);
            }
            expect_actions_where_drawn();
        }
        // Every cell of a month, and the filter's list over the tab.
        on_click(app, at_ms(0), CTL_HISTORY_VIEW + HISTORY_MONTH);
        expect_actions_where_drawn();
        on_click(app, at_ms(0), CTL_HISTORY_FILTER);
        expect_actions_where_drawn();
        // Closed directly, so that the filter's list does not lie over the layer checked next.
        app->list_open = 0;
        switch_tab(app, at_ms(0), TAB_TIMER);
        open_list(app, LIST_PROJECT);
        expect_actions_where_drawn();
        app->list_open = 0;
        // Under the box the hit test answers for nothing but its two buttons. A node of the tab
        // below that still carried an action would fail here.
        app->confirm_kind = CONFIRM_QUIT;
        expect_actions_where_drawn();
        // The next DPI starts again from the tabs, which the box would otherwise cover.
        app->confirm_kind = CONFIRM_NONE;
    }
}

TEST_F(MainWindowTree, TheStatsNoteIsTextWhereItIsDrawn) {
    use_data_folder();
    // Neither line is a whole record: the first has no fields at all, the second ends after the
    // start date. Both count towards the 2 in the note.
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), std::string(ROUNDS_HEADER) + "damaged\n2024-05-01,\n"));
    switch_tab(app, at_ms(0), TAB_STATS);
    describe();
    const AccessibleNode* note = node(ROLE_STATIC_TEXT, u"2 lines of rounds.csv could not be read");
    EXPECT_EQ(note->top, app->layout.stats_note_rect.top);
    EXPECT_EQ(note->right, app->layout.stats_note_rect.right);
    EXPECT_NE(note->states & STATE_READ_ONLY, 0u);

    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), std::string(ROUNDS_HEADER)));
    // The detour over the Timer tab makes the Stats tab be entered anew, after the file was
    // rewritten without bad lines.
    switch_tab(app, at_ms(0), TAB_TIMER);
    switch_tab(app, at_ms(0), TAB_STATS);
    describe();
    // The note is the one static text this tab can have here, so a count of zero shows it is gone.
    EXPECT_EQ(count_role(ROLE_STATIC_TEXT), 0);
}

TEST_F(MainWindowTree, OptionsListsAndTheBoxShowTheirStates) {
    app->tab = TAB_OPTIONS;
    app->settings.option_values[OPT_IDLE] = 0;  // "Idle after" may not change
    app->settings.option_values[OPT_MINUTES] = 25;
    describe();
    EXPECT_EQ(node(ROLE_CHECK_BUTTON, u"Pause when idle")->states & STATE_CHECKED, 0u);
    const AccessibleNode* length = node(ROLE_SPIN_BUTTON, u"Round length");
    EXPECT_EQ(text16(length->value), u"25 min");
    EXPECT_EQ(length->states & STATE_UNAVAILABLE, 0u);
    EXPECT_NE(node(ROLE_SPIN_BUTTON, u"Idle after")->states & STATE_UNAVAILABLE, 0u);
    // Several number rows can have an "Increase" button; node() takes the first, which has to be
    // that of the round length.
    EXPECT_EQ(node(ROLE_PUSH_BUTTON, u"Increase")->action, CTL_OPTION_PLUS + OPT_MINUTES);
    app->settings.option_values[OPT_IDLE] = 1;
    describe();
    EXPECT_NE(node(ROLE_CHECK_BUTTON, u"Pause when idle")->states & STATE_CHECKED, 0u);

    app->tab = TAB_TIMER;
    add_project(1, u"Writing");
    app->current_project_id = 1;
    activate_control(app, at_ms(0), CTL_PROJECT);  // as a reader's press: the focus on the current entry
    describe();
    const AccessibleNode* writing = node(ROLE_LIST_ITEM, u"Writing");
    EXPECT_NE(writing->states & STATE_SELECTED, 0u);
    EXPECT_EQ(node(ROLE_LIST_ITEM, u"No project")->states & STATE_SELECTED, 0u);
    EXPECT_NE(node(ROLE_COMBO_BOX, u"Project")->states & STATE_EXPANDED, 0u);
    EXPECT_EQ(count_role(ROLE_LIST_ITEM), 3);  // with "+ New project"
    // parent is an index into tree.nodes, as is focus below. The button hangs under its list row,
    // which tells a reader which project it renames.
    EXPECT_EQ(tree.nodes[node(ROLE_PUSH_BUTTON, u"Rename")->parent].role, ROLE_LIST_ITEM);
    // Comparing addresses is valid because both pointers come from the same describe().
    EXPECT_EQ(&tree.nodes[tree.focus], writing);
    EXPECT_NE(writing->states & STATE_FOCUSED, 0u);

    app->list_open = 0;
    app->confirm_kind = CONFIRM_DELETE_PROJECT;
    app->delete_project_id = 1;
    describe();
    const AccessibleNode* box = node(ROLE_DIALOG, u"Delete project");
    EXPECT_EQ(node(ROLE_PUSH_BUTTON, u"Delete")->action, CTL_CONFIRM_OK);
    EXPECT_EQ(node(ROLE_PUSH_BUTTON, u"Cancel")->action, CTL_CONFIRM_CANCEL);
    EXPECT_EQ(box->left, app->layout.confirm_rect.left);
}

TEST_F(MainWindowTree, HistoryChartNamesEachDayWithItsFiguresAndTheSummary) {
    use_data_folder();
    add_project(1, u"Writing");
    // April 30 adds up to 3900 + 45 = 3945 s, or 1:05:45, and its label drops the seconds. With
    // the 3600 s of May 1 the week has 7545 s, 2:05:45. Divided by the two days that have Rounds,
    // not by seven, that is 3772 s, 1:02:52.
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), std::string(ROUNDS_HEADER) +
                                                                "2024-04-30T09:00:00,2024-04-30T10:05:00,3900,1\n"
                                                                "2024-04-30T11:00:00,2024-04-30T11:00:45,45,1\n"
                                                                "2024-05-01T09:00:00,2024-05-01T10:00:00,3600,1\n"));
    switch_tab(app, at_ms(0), TAB_HISTORY);
    describe();
    EXPECT_NE(node(ROLE_PAGE_TAB, u"History")->states & STATE_SELECTED, 0u);
    EXPECT_NE(node(ROLE_PUSH_BUTTON, u"Week")->states & STATE_CHECKED, 0u);
    EXPECT_EQ(node(ROLE_PUSH_BUTTON, u"Month")->states & STATE_CHECKED, 0u);
    EXPECT_EQ(text16(node(ROLE_COMBO_BOX, u"Projects shown")->value), u"All projects");
    EXPECT_EQ(node(ROLE_PUSH_BUTTON, u"Previous week")->action, CTL_HISTORY_PREVIOUS);
    node(ROLE_STATIC_TEXT, u"Apr 29 \u2013 May 5, 2024");
    EXPECT_EQ(count_role(ROLE_LIST_ITEM), 7);
    // Bars count from Monday, April 29 as 0, so Tuesday is bar 1.
    EXPECT_EQ(node(ROLE_LIST_ITEM, u"Tuesday, April 30, 1 hour 5 minutes, 2 Rounds")->action, CTL_HISTORY_BAR + 1);
    node(ROLE_LIST_ITEM, u"Wednesday, May 1, 1 hour, 1 Round");
    node(ROLE_LIST_ITEM, u"Monday, April 29, no time, 0 Rounds");
    node(ROLE_STATIC_TEXT, u"Total 2:05:45 \u00B7 1:02:52 a day worked");
    node(ROLE_STATIC_TEXT, u"Best: Tue, Apr 30 \u00B7 2-day streak");

    // Grouped by month, April's 3945 s beat May's 3600 s, while the streak still counts days and
    // runs across the month's end.
    on_click(app, at_ms(0), CTL_HISTORY_VIEW + HISTORY_YEAR);
    describe();
    EXPECT_EQ(count_role(ROLE_LIST_ITEM), 12);
    node(ROLE_LIST_ITEM, u"April 2024, 1 hour 5 minutes, 2 Rounds");
    node(ROLE_STATIC_TEXT, u"Best: April \u00B7 2-day streak");
    node(ROLE_PUSH_BUTTON, u"Next year");
}

TEST_F(MainWindowTree, AnIdentityNamesOneControlOnEveryTabAndLayer) {
    // What each identity stood for wherever it appeared: its role and action,
    // or its role and name for a node without an action.
    struct Seen {
        int32_t identity, role, action;
        std::u16string name;
    };
    std::vector<Seen> seen;
    add_project(1, u"Writing");
    auto record = [&](const char* where) {
        describe();
        // Identities are a separate step after describing; without it the nodes would have none to
        // compare.
        assign_accessible_identities(&tree);
        for (int32_t i = 0; i < tree.count; i++) {
            const AccessibleNode* n = &tree.nodes[i];
            // A control with an action may change its name, as Start becomes Pause, and stay the
            // same control, so its name is left out of the comparison.
            std::u16string name = n->action == ACCESSIBLE_NO_ACTION ? text16(n->name) : u"";
            bool found = false;
            for (const Seen& s : seen) {
                if (s.identity != n->identity) continue;
                found = true;
                EXPECT_TRUE(s.role == n->role && s.action == n->action && s.name == name)
                    << where << ": node " << i << " takes the identity of another control";
            }
            if (!found) seen.push_back(Seen{n->identity, n->role, n->action, name});
        }
    };
    // The Timer tab comes twice, so that returning to a tab is checked against the identities
    // recorded on the first visit.
    for (int32_t tab : {TAB_TIMER, TAB_STATS, TAB_HISTORY, TAB_OPTIONS, TAB_TIMER}) {
        switch_tab(app, at_ms(0), tab);
        record("a tab");
    }
    open_list(app, LIST_PROJECT);
    record("the project list");
    switch_tab(app, at_ms(0), TAB_STATS);
    open_list(app, LIST_PERIOD);
    record("the period list");
}

TEST_F(MainWindowTree, WhatTheRingReachesIsFocusedAndTheNoteIsRead) {
    // A stepper with the ring is the focused node, placed where it is drawn.
    switch_tab(app, at_ms(0), TAB_OPTIONS);
    for (int32_t row : {OPT_MINUTES, OPT_IDLE_MINUTES}) {
        app->focus_control = CTL_OPTION_ROW + row;
        app->focus_ring = 1;
        describe();
        const AccessibleNode* focused = &tree.nodes[tree.focus];
        EXPECT_EQ(focused->role, ROLE_SPIN_BUTTON) << row;
        Rect ring;
        // Fatal on failure, because ring is not initialised and the comparison below would read
        // garbage.
        ASSERT_TRUE(focus_rect_of(app, app->focus_control, &ring));
        // The ring has to lie within the node, not match it.
        EXPECT_TRUE(focused->left <= ring.left && ring.right <= focused->right && focused->top <= ring.top &&
                    ring.bottom <= focused->bottom)
            << row;
    }
    // Every stop of the ring on the tab is some node's focus.
    int32_t order[FOCUS_ORDER_CAPACITY];
    int32_t count = focus_order(app, order);
    for (int32_t i = 0; i < count; i++) {
        app->focus_control = order[i];
        describe();
        // Node 0 is the window itself, so a focus of 0 would mean that no control's node was found
        // for this stop.
        EXPECT_NE(tree.focus, 0) << "control " << order[i];
    }

    switch_tab(app, at_ms(0), TAB_TIMER);
    // The unsaved Round is set directly, with no failed write behind it. The note takes two nodes,
    // the count above and the reason below, each on its own rectangle.
    app->pending.count = 1;
    app->pending.reason = FILE_ERROR_IN_USE;
    describe();
    EXPECT_EQ(node(ROLE_STATIC_TEXT, u"1 Round not saved")->top, app->layout.note_rects[0].top);
    EXPECT_EQ(node(ROLE_STATIC_TEXT, pending_reason_text(FILE_ERROR_IN_USE))->top, app->layout.note_rects[1].top);
    EXPECT_EQ(count_role(ROLE_STATIC_TEXT), 3);  // the time and the note's two lines
}
