// Hit testing at 128 DPI and scale 1.0, where one pixel is one design unit:
// rectangle edges (right and bottom exclusive), the round buttons' circles
// sampled at pixel centres, the modal layers and the active-control rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "data/option_table.h"
#include "state/app_state.h"
#include "state/list_entries.h"
#include "ui/hit_test.h"

namespace {

struct Point {
    int32_t x, y;
    int32_t expected;
};

class HitTest : public testing::Test {
protected:
    static AppState app;  // large; static like the app's own record

    void SetUp() override {
        std::memset(&app, 0, sizeof app);
        compute_layout(&app.layout, 128, 1.0f);
        app.list_hover = -1;
    }
    void TearDown() override { std::free(app.projects.items); }

    void add_projects(int32_t count) {
        app.projects.items = (Project*)std::calloc((size_t)count, sizeof(Project));
        app.projects.count = count;
        app.projects.capacity = count;
        for (int32_t i = 0; i < count; i++) app.projects.items[i].id = i + 1;
    }

    void expect_points(const Point* points, size_t count) {
        for (size_t i = 0; i < count; i++) {
            EXPECT_EQ(hit_test(&app, points[i].x, points[i].y), points[i].expected)
                << "at (" << points[i].x << ", " << points[i].y << ") tab " << app.tab;
        }
    }
};

AppState HitTest::app;

TEST_F(HitTest, TimerTabEdges) {
    app.tab = TAB_TIMER;
    // start_button 18,300,75,357: radius 28.5 about (46.5, 328.5).
    // finish_button 284,300,341,357: radius 28.5 about (312.5, 328.5).
    const Point points[] = {
        {18, 328, CTL_START_PAUSE},                       // leftmost pixel, centre 28 from the middle
        {17, 328, CTL_NONE},        {18, 300, CTL_NONE},  // corner of the square, outside the circle
        {46, 300, CTL_START_PAUSE},                       // top
        {46, 299, CTL_NONE},        {74, 356, CTL_NONE},  // bottom-right corner
        {26, 308, CTL_START_PAUSE},                       // diagonal: 20^2 + 20^2 <= 28.5^2
        {25, 307, CTL_NONE},                              // 21^2 + 21^2 > 28.5^2
        {340, 328, CTL_FINISH},     {341, 328, CTL_NONE},
        {284, 300, CTL_NONE},       {105, 142, CTL_PROJECT},  // project_rect 105,142,255,167
        {104, 142, CTL_NONE},       {254, 166, CTL_PROJECT},
        {255, 166, CTL_NONE},       {254, 167, CTL_NONE},
        {98, 175, CTL_COUNT_MODE},  // time_rect 98,175,262,249
        {261, 248, CTL_COUNT_MODE}, {262, 248, CTL_NONE},
        {165, 270, CTL_COUNT_MODE},  // count arrow 173,255,187,267 grown by 8
        {164, 270, CTL_NONE},       {194, 274, CTL_COUNT_MODE},
        {195, 274, CTL_NONE},       {194, 275, CTL_NONE},
        {0, 0, CTL_TAB_TIMER},  // tabs 0..90, 90..180, 180..269, 269..359, 34 high
        {89, 33, CTL_TAB_TIMER},    {90, 0, CTL_TAB_STATS},
        {180, 0, CTL_TAB_HISTORY},  {268, 33, CTL_TAB_HISTORY},
        {269, 0, CTL_TAB_OPTIONS},  {358, 33, CTL_TAB_OPTIONS},
        {100, 34, CTL_NONE},        {347, 363, CTL_SCALE_GRIP},  // grip 347,363,359,375
        {358, 374, CTL_SCALE_GRIP}, {346, 374, CTL_NONE},
        {350, 362, CTL_NONE},
    };
    expect_points(points, sizeof points / sizeof points[0]);
}

TEST_F(HitTest, StatsTabEdges) {
    app.tab = TAB_STATS;
    app.stats.period = PERIOD_TODAY;
    const Point points[] = {
        {70, 42, CTL_PERIOD},  // period_rect 70,42,345,68
        {344, 67, CTL_PERIOD},
        {69, 42, CTL_NONE},
        {56, 74, CTL_NONE},        // from_rect, but the period is not Custom
        {192, 74, CTL_NONE},       // to_rect likewise
        {0, 130, CTL_STATS_NAME},  // lines of 24 from 130
        {177, 130, CTL_STATS_NAME},
        {178, 130, CTL_STATS_TIME},  // date_x
        {358, 153, CTL_STATS_TIME},
        {0, 154, CTL_STATS_NAME + 1},
        {200, 321, CTL_STATS_TIME + 7},
        {200, 322, CTL_NONE},  // a ninth line is not visible
        {0, 129, CTL_NONE},
        {46, 328, CTL_NONE},  // where the Timer's start button would be
        {358, 374, CTL_SCALE_GRIP},
    };
    expect_points(points, sizeof points / sizeof points[0]);

    app.stats.period = PERIOD_CUSTOM;
    const Point custom[] = {
        {56, 74, CTL_RANGE_FROM}, {161, 99, CTL_RANGE_FROM}, {162, 99, CTL_NONE},
        {192, 74, CTL_RANGE_TO},  {297, 99, CTL_RANGE_TO},   {298, 74, CTL_NONE},
    };
    expect_points(custom, sizeof custom / sizeof custom[0]);
}

TEST_F(HitTest, OptionsTabRows) {
    ASSERT_EQ(option_table[0].kind, OPTION_NUMBER);
    ASSERT_EQ(option_table[1].kind, OPTION_TOGGLE);
    ASSERT_EQ(option_table[5].kind, OPTION_SHORTCUT);
    app.tab = TAB_OPTIONS;
    const Point points[] = {
        {229, 46, CTL_OPTION_MINUS + 0},  // minus 229..261
        {260, 71, CTL_OPTION_MINUS + 0},
        {261, 46, CTL_OPTION_ROW + 0},  // the value between minus and plus
        {312, 46, CTL_OPTION_ROW + 0},
        {313, 46, CTL_OPTION_PLUS + 0},  // plus 313..345
        {344, 71, CTL_OPTION_PLUS + 0},
        {345, 46, CTL_NONE},
        {100, 46, CTL_NONE},            // a number row's label does not answer
        {14, 112, CTL_OPTION_ROW + 1},  // a toggle row answers on its whole row
        {344, 137, CTL_OPTION_ROW + 1},
        {344, 138, CTL_NONE},
        {229, 148, CTL_OPTION_MINUS + 2},
        {313, 173, CTL_OPTION_PLUS + 2},
        {100, 306, CTL_NONE},  // the shortcut row's label
        {164, 306, CTL_NONE},
        {165, 306, CTL_OPTION_ROW + 5},  // its field 165..345
        {344, 331, CTL_OPTION_ROW + 5},
    };
    expect_points(points, sizeof points / sizeof points[0]);
}

TEST_F(HitTest, ConfirmationBoxAnswersAlone) {
    add_projects(3);
    app.list_open = 1;  // even an open list below the box is not hit
    app.list_kind = LIST_PROJECT;
    app.confirm_kind = CONFIRM_QUIT;
    const Point points[] = {
        {46, 220, CTL_CONFIRM_OK},  // ok 46,220,172,256
        {171, 255, CTL_CONFIRM_OK},
        {172, 255, CTL_NONE},
        {187, 220, CTL_CONFIRM_CANCEL},  // cancel 187,220,313,256
        {312, 255, CTL_CONFIRM_CANCEL},
        {313, 220, CTL_NONE},
        {100, 200, CTL_NONE},  // inside the list, under the box
        {0, 0, CTL_NONE},      // a tab
        {358, 374, CTL_NONE},  // the grip
        {46, 328, CTL_NONE},   // the start button
    };
    expect_points(points, sizeof points / sizeof points[0]);
}

TEST_F(HitTest, ProjectListCellsAndFallThrough) {
    // No projects: "No project" and "+ New project", list 92,169,268,225.
    app.tab = TAB_TIMER;
    app.list_open = 1;
    app.list_kind = LIST_PROJECT;
    const Point points[] = {
        {92, 169, CTL_LIST_ROW + 0},
        {219, 196, CTL_LIST_ROW + 0},
        {220, 169, CTL_LIST_RENAME + 0},  // rename cell 220..244
        {243, 196, CTL_LIST_RENAME + 0},
        {244, 169, CTL_LIST_DELETE + 0},  // delete cell 244..268
        {267, 197, CTL_LIST_DELETE + 1},
        {268, 197, CTL_NONE},
        {92, 224, CTL_LIST_ROW + 1},
        {100, 225, CTL_COUNT_MODE},  // below the list: the time text
        {91, 200, CTL_NONE},
        {0, 0, CTL_TAB_TIMER},  // outside the list the tabs still answer
        {105, 142, CTL_PROJECT},
    };
    expect_points(points, sizeof points / sizeof points[0]);

    // Ten projects: twelve entries, six rows shown, whatever the scroll.
    add_projects(10);
    app.list_scroll = 6;
    const Point full[] = {{92, 336, CTL_LIST_ROW + 5}, {92, 337, CTL_NONE}, {250, 309, CTL_LIST_DELETE + 5}};
    expect_points(full, sizeof full / sizeof full[0]);
}

TEST_F(HitTest, OtherListsHaveWholeRows) {
    app.tab = TAB_STATS;
    app.list_open = 1;
    app.list_kind = LIST_PERIOD;  // 70,70,345,238: nine periods, six shown
    const Point period[] = {
        {344, 70, CTL_LIST_ROW + 0},
        {300, 237, CTL_LIST_ROW + 5},
        {70, 42, CTL_PERIOD},            // the selector above the list
        {200, 238, CTL_STATS_TIME + 4},  // the table under the list
    };
    expect_points(period, sizeof period / sizeof period[0]);

    // The reassign list of the last Stats line opens above it: 18,128,194,296.
    add_projects(5);
    app.list_kind = LIST_REASSIGN + 7;
    const Point reassign[] = {
        {18, 128, CTL_LIST_ROW + 0},
        {193, 295, CTL_LIST_ROW + 5},
        {193, 296, CTL_STATS_TIME + 6},
        {17, 128, CTL_NONE},  // the header line, left of the list
    };
    expect_points(reassign, sizeof reassign / sizeof reassign[0]);
}

TEST_F(HitTest, ActiveControls) {
    struct {
        int32_t tab, period, id;
        bool active;
    } cases[] = {
        {TAB_TIMER, 0, CTL_START_PAUSE, true},
        {TAB_STATS, 0, CTL_COUNT_MODE, false},
        {TAB_STATS, 0, CTL_PERIOD, true},
        {TAB_TIMER, 0, CTL_PERIOD, false},
        {TAB_STATS, PERIOD_ALL_TIME, CTL_RANGE_FROM, false},
        {TAB_STATS, PERIOD_CUSTOM, CTL_RANGE_TO, true},
        {TAB_TIMER, PERIOD_CUSTOM, CTL_RANGE_FROM, false},
        {TAB_STATS, 0, CTL_STATS_TIME + 7, true},
        {TAB_OPTIONS, 0, CTL_STATS_NAME, false},
        {TAB_OPTIONS, 0, CTL_OPTION_PLUS + 2, true},
        {TAB_STATS, 0, CTL_OPTION_ROW + 5, false},
        {TAB_OPTIONS, 0, CTL_TAB_TIMER, true},
        {TAB_STATS, 0, CTL_CONFIRM_CANCEL, true},
        {TAB_OPTIONS, 0, CTL_SCALE_GRIP, true},
        {TAB_OPTIONS, 0, CTL_LIST_DELETE + 3, true},
    };
    for (const auto& tc : cases) {
        app.tab = tc.tab;
        app.stats.period = tc.period;
        EXPECT_EQ(is_control_active(&app, tc.id), tc.active)
            << "id " << tc.id << " tab " << tc.tab << " period " << tc.period;
    }
}

}  // namespace
