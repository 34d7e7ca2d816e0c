// Keyboard-only use of the main window: the focus order of each layer, the
// legacy meaning of Space until the ring shows, activation through the
// click road, the keys that step lists, the Stats table and option values,
// and the focus coming back to a list's opener.
#include <string>

#include "data/text_file.h"
#include "engine/engine_fixture.h"
#include "engine/drags.h"
#include "engine/input_handlers.h"
#include "engine/main_window_events.h"
#include "state/list_entries.h"
#include "ui/focus_order.h"
#include "layout/layout.h"

namespace {

class FocusTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        compute_layout(&app->layout, 96, 1.0f);
    }
    std::vector<int32_t> order() const {
        int32_t ids[FOCUS_ORDER_CAPACITY];
        int32_t count = focus_order(app, ids);
        return std::vector<int32_t>(ids, ids + count);
    }
    Effects key(int32_t action, int64_t ms = 0) { return on_key(app, at_ms(ms), action); }
    void tab_to(int32_t id) {
        for (int32_t i = 0; i < FOCUS_ORDER_CAPACITY && app->focus_control != id; i++) key(KEY_NEXT_CONTROL);
        ASSERT_EQ(app->focus_control, id);
    }
    std::string settings_ini() const {
        FileBytes file = read_file_bytes(folder.file("settings.ini"));
        return file.found ? file.bytes : std::string();
    }
};

}  // namespace

TEST_F(FocusTest, EachLayerOrdersItsControlsInReadingOrder) {
    add_project(1, u"Alpha");
    add_project(2, u"Beta");
    EXPECT_EQ(order(),
              (std::vector<int32_t>{CTL_TAB_TIMER, CTL_TAB_STATS, CTL_TAB_HISTORY, CTL_TAB_OPTIONS, CTL_PROJECT,
                                    CTL_COUNT_MODE, CTL_START_PAUSE, CTL_FINISH, CTL_SCALE_GRIP}));
    app->tab = TAB_OPTIONS;
    EXPECT_EQ(order(),
              (std::vector<int32_t>{CTL_TAB_TIMER, CTL_TAB_STATS, CTL_TAB_HISTORY, CTL_TAB_OPTIONS,
                                    CTL_OPTION_MINUS + 0, CTL_OPTION_ROW + 0, CTL_OPTION_PLUS + 0, CTL_OPTION_ROW + 1,
                                    CTL_OPTION_MINUS + 2, CTL_OPTION_ROW + 2, CTL_OPTION_PLUS + 2, CTL_OPTION_ROW + 3,
                                    CTL_OPTION_ROW + 4, CTL_OPTION_ROW + 5, CTL_SCALE_GRIP}));
    app->round_state = ROUND_PAUSED;  // "Round length" may not change: no tab stop
    EXPECT_EQ(order()[4], CTL_OPTION_ROW + 1);
    app->round_state = ROUND_IDLE;
    app->tab = TAB_STATS;
    app->stats.period = PERIOD_CUSTOM;
    EXPECT_EQ(order(), (std::vector<int32_t>{CTL_TAB_TIMER, CTL_TAB_STATS, CTL_TAB_HISTORY, CTL_TAB_OPTIONS, CTL_PERIOD,
                                             CTL_RANGE_FROM, CTL_RANGE_TO, CTL_SCALE_GRIP}));
    app->tab = TAB_TIMER;
    open_list(app, LIST_PROJECT);  // No project, Alpha, Beta, + New project
    EXPECT_EQ(order(),
              (std::vector<int32_t>{CTL_LIST_ROW + 0, CTL_LIST_ROW + 1, CTL_LIST_RENAME + 1, CTL_LIST_DELETE + 1,
                                    CTL_LIST_ROW + 2, CTL_LIST_RENAME + 2, CTL_LIST_DELETE + 2, CTL_LIST_ROW + 3}));
    app->confirm_kind = CONFIRM_QUIT;
    EXPECT_EQ(order(), (std::vector<int32_t>{CTL_CONFIRM_OK, CTL_CONFIRM_CANCEL}));
    app->confirm_kind = CONFIRM_NONE;
    app->edit_kind = EDIT_NEW_PROJECT;
    EXPECT_TRUE(order().empty());  // the keys belong to the edit
    EXPECT_EQ(step_focus(app, CTL_NONE, 1), CTL_NONE);
}

TEST_F(FocusTest, SpaceKeepsItsMeaningUntilTabShowsTheRing) {
    EXPECT_NE(key(KEY_TOGGLE) & FX_REPAINT, 0u);
    EXPECT_EQ(app->round_state, ROUND_RUNNING);
    Rect edges[4];
    EXPECT_EQ(focus_ring_edges(app, edges), 0);  // no ring yet

    key(KEY_NEXT_CONTROL);  // the first Tab lands on the first control
    EXPECT_EQ(app->focus_control, CTL_TAB_TIMER);
    ASSERT_EQ(focus_ring_edges(app, edges), 4);
    EXPECT_EQ(edges[0].top, app->layout.tab_rects[0].top);
    EXPECT_EQ(edges[3].right, app->layout.tab_rects[0].right);
    key(KEY_PREVIOUS_CONTROL);  // wraps to the last
    EXPECT_EQ(app->focus_control, CTL_SCALE_GRIP);
    key(KEY_PREVIOUS_CONTROL);
    EXPECT_EQ(app->focus_control, CTL_FINISH);
    key(KEY_PREVIOUS_CONTROL);
    EXPECT_EQ(app->focus_control, CTL_START_PAUSE);
    key(KEY_TOGGLE, 1000);  // Space now presses the focused button: pause
    EXPECT_EQ(app->round_state, ROUND_PAUSED);
    key(KEY_ACTIVATE, 2000);  // Enter: resume
    EXPECT_EQ(app->round_state, ROUND_RUNNING);
    key(KEY_FINISH, 3000);  // R still finishes
    EXPECT_EQ(app->round_state, ROUND_IDLE);

    // A press of the mouse hides the ring and takes the focus with it.
    EXPECT_EQ(on_pointer_press(app, CTL_PROJECT), FX_REPAINT);
    EXPECT_EQ(focus_ring_edges(app, edges), 0);
    key(KEY_TOGGLE, 4000);  // with the ring hidden, Space is the Round again
    EXPECT_EQ(app->round_state, ROUND_RUNNING);
    key(KEY_NEXT_CONTROL);
    EXPECT_EQ(app->focus_control, CTL_COUNT_MODE);
    EXPECT_EQ(key(KEY_ESCAPE), FX_MINIMIZE);  // Esc with nothing open, as before
}

TEST_F(FocusTest, AProjectIsChosenFromTheListByKeysAndTheFocusGoesBack) {
    use_data_folder();
    for (int32_t id = 1; id <= 8; id++) add_project(id, (u"Project " + std::u16string(1, u'0' + id)).c_str());
    tab_to(CTL_PROJECT);
    key(KEY_ACTIVATE);
    ASSERT_TRUE(app->list_open);
    EXPECT_EQ(app->focus_control, CTL_LIST_ROW + 0);  // "No project", the current entry
    key(KEY_END);                                     // "+ New project", entry 9 of 10: the list scrolls
    EXPECT_EQ(app->list_scroll, 4);
    EXPECT_EQ(app->focus_control, CTL_LIST_ROW + 5);
    key(KEY_UP);
    key(KEY_PAGE_UP);  // six entries up: entry 2 scrolls into view at the top
    EXPECT_EQ(app->list_scroll, 2);
    EXPECT_EQ(app->focus_control, CTL_LIST_ROW + 0);
    key(KEY_DOWN);
    key(KEY_TOGGLE);  // Space chooses entry 3, "Project 3"
    EXPECT_FALSE(app->list_open);
    EXPECT_EQ(app->current_project_id, 3);
    EXPECT_NE(settings_ini().find("project=3"), std::string::npos) << settings_ini();
    EXPECT_EQ(app->focus_control, CTL_PROJECT);

    key(KEY_ACTIVATE);
    EXPECT_EQ(app->focus_control, CTL_LIST_ROW + 3 - app->list_scroll);  // the current entry again
    key(KEY_NEXT_CONTROL);
    EXPECT_EQ(app->focus_control, CTL_LIST_RENAME + 3 - app->list_scroll);
    key(KEY_ESCAPE);  // closes only the list
    EXPECT_FALSE(app->list_open);
    EXPECT_EQ(app->focus_control, CTL_PROJECT);
    key(KEY_ACTIVATE);
    key(KEY_NEXT_CONTROL);
    key(KEY_NEXT_CONTROL);  // the delete cell
    key(KEY_ACTIVATE);
    EXPECT_EQ(app->confirm_kind, CONFIRM_DELETE_PROJECT);
    EXPECT_EQ(app->focus_control, CTL_CONFIRM_CANCEL);  // the safe answer first
    key(KEY_ACTIVATE);
    EXPECT_EQ(app->confirm_kind, CONFIRM_NONE);
    EXPECT_FALSE(app->projects.items[2].deleted);
    key(KEY_NEXT_CONTROL);
    EXPECT_EQ(app->focus_control, CTL_COUNT_MODE);  // back in the tab after the project selector
}

TEST_F(FocusTest, OptionsChangeByKeysAndAreSaved) {
    use_data_folder();
    key(KEY_NEXT_CONTROL);
    key(KEY_RIGHT);
    key(KEY_RIGHT);
    key(KEY_RIGHT);  // the tabs switch as the focus moves along them
    ASSERT_EQ(app->tab, TAB_OPTIONS);
    EXPECT_EQ(app->focus_control, CTL_TAB_OPTIONS);
    tab_to(CTL_OPTION_ROW + OPT_IDLE);
    int32_t idle = app->settings.option_values[OPT_IDLE];
    key(KEY_TOGGLE);
    EXPECT_EQ(app->settings.option_values[OPT_IDLE], idle ? 0 : 1);
    EXPECT_NE(settings_ini().find(idle ? "idle=0" : "idle=1"), std::string::npos) << settings_ini();

    struct Case {
        int32_t action;
        int32_t expected;
    } cases[] = {
        {KEY_HOME, option_table[OPT_MINUTES].min},          {KEY_UP, option_table[OPT_MINUTES].min + 1},
        {KEY_RIGHT, option_table[OPT_MINUTES].min + 2},     {KEY_DOWN, option_table[OPT_MINUTES].min + 1},
        {KEY_PAGE_UP, option_table[OPT_MINUTES].min + 6},   {KEY_END, option_table[OPT_MINUTES].max},
        {KEY_PAGE_DOWN, option_table[OPT_MINUTES].max - 5}, {KEY_LEFT, option_table[OPT_MINUTES].max - 6},
    };
    for (int32_t id : {CTL_OPTION_MINUS + OPT_MINUTES, CTL_OPTION_ROW + OPT_MINUTES}) {
        tab_to(id);
        for (const Case& c : cases) {
            key(c.action);
            EXPECT_EQ(app->settings.option_values[OPT_MINUTES], c.expected) << id << " " << c.action;
        }
    }
    tab_to(CTL_OPTION_ROW + OPT_REMIND_KEY);
    key(KEY_ACTIVATE);  // the shortcut field starts its capture
    EXPECT_TRUE(app->capturing_shortcut);
    EXPECT_EQ(key(KEY_NEXT_CONTROL), 0u);  // the capture owns the keys
}

TEST_F(FocusTest, StatsLinesScrollFoldAndOpenTheReassignList) {
    use_data_folder();
    add_project(1, u"Alpha");
    std::string rows;
    for (int32_t i = 0; i < 12; i++)
        rows +=
            "2024-05-01T0" + std::to_string(i % 9) + ":00:00,2024-05-01T0" + std::to_string(i % 9) + ":10:00,600,1\n";
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), std::string(ROUNDS_HEADER) + rows));
    key(KEY_NEXT_CONTROL);
    key(KEY_RIGHT);
    ASSERT_EQ(app->tab, TAB_STATS);
    app->stats.period = PERIOD_ALL_TIME;
    reset_stats(&app->stats, &app->projects, day_number_of(BASE_WALL));
    ASSERT_EQ(app->stats.row_count, 1);
    tab_to(CTL_STATS_NAME + 0);
    key(KEY_RIGHT);  // expands Alpha: its 12 Rounds follow
    EXPECT_EQ(app->stats.round_row_count, 12);
    key(KEY_RIGHT);  // already expanded: nothing
    EXPECT_EQ(app->stats.round_row_count, 12);
    key(KEY_END);
    EXPECT_EQ(app->stats.scroll, 13 - STATS_VISIBLE_LINES);
    EXPECT_EQ(app->focus_control, CTL_STATS_NAME + STATS_VISIBLE_LINES - 1);
    key(KEY_PAGE_UP);
    EXPECT_EQ(app->stats.scroll, 4);
    EXPECT_EQ(app->focus_control, CTL_STATS_NAME + 0);
    key(KEY_ACTIVATE);  // a Round line opens the reassign list at its line
    EXPECT_TRUE(app->list_open);
    EXPECT_EQ(app->list_kind, LIST_REASSIGN + 0);
    key(KEY_ESCAPE);
    EXPECT_EQ(app->focus_control, CTL_STATS_NAME + 0);
    key(KEY_HOME);
    key(KEY_LEFT);  // collapses Alpha again
    EXPECT_EQ(app->stats.round_row_count, 0);
}

TEST_F(FocusTest, NoticeButtonsAnswerTheirKeysOnlyWhileShown) {
    EXPECT_EQ(key(KEY_NOTICE_PRIMARY), 0u);  // no notice
    app->notice.kind = NOTICE_NEXT_ROUND;
    app->notice.shown = 1;
    key(KEY_NOTICE_PRIMARY);  // "Start"
    EXPECT_EQ(app->round_state, ROUND_RUNNING);
    EXPECT_EQ(app->notice.kind, NOTICE_NONE);
}

TEST_F(FocusTest, TheGripsKeysScaleTheWindowAndSaveTheScale) {
    use_data_folder();
    int32_t width = 0, height = 0;
    app->focus_control = CTL_SCALE_GRIP;
    EXPECT_FALSE(scale_key_client_size(app, KEY_UP, &width, &height));  // no ring yet: the keys are not the grip's
    app->focus_control = CTL_NONE;
    key(KEY_PREVIOUS_CONTROL);  // the first Shift+Tab shows the ring on the last control, the grip
    ASSERT_EQ(app->focus_control, CTL_SCALE_GRIP);
    struct Case {
        int32_t action;
        float scale;  // the scale asked for, or 0 when the size stays
    } cases[] = {
        {KEY_UP, 1.1f},   {KEY_RIGHT, 1.2f},   {KEY_DOWN, 1.1f},
        {KEY_END, 2.0f},  {KEY_PAGE_UP, 0.0f},  // already the largest
        {KEY_HOME, 1.0f}, {KEY_LEFT, 0.0f},    {KEY_ACTIVATE, 0.0f},
    };
    for (const Case& c : cases) {
        bool resized = scale_key_client_size(app, c.action, &width, &height);
        ASSERT_EQ(resized, c.scale > 0.0f) << c.action;
        if (!resized) continue;
        int32_t expected_width = 0, expected_height = 0;
        client_size_for_scale(&app->layout, c.scale, &expected_width, &expected_height);
        EXPECT_EQ(width, expected_width) << c.action;
        EXPECT_EQ(height, expected_height) << c.action;
        EXPECT_FLOAT_EQ(app->settings.scale, c.scale) << c.action;
        // The window's resize, as WM_SIZE brings it.
        on_client_resized(app, width, height);
        EXPECT_FLOAT_EQ(app->layout.scale, c.scale) << c.action;
    }
    FileBytes ini = read_file_bytes(folder.file("settings.ini"));
    EXPECT_NE(ini.bytes.find("scale=1.000"), std::string::npos) << ini.bytes;
}
