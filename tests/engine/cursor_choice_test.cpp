// The pointer shape over the grip, over numbers a drag would change, and
// during either drag.
#include <utility>

#include "engine/cursor_choice.h"
#include "engine/options_fixture.h"

// Puts the pointer at the centre of a laid-out rectangle, sets the state the choice depends on,
// and compares the cursor. Values that can change show the vertical arrow; a running Round or a
// switched-off idle option brings back the default. The last two cases show that a drag under way
// decides the shape, whatever lies under the pointer.
TEST_F(OptionsTest, CursorFollowsGripAndValueDrags) {
    const Layout& l = app->layout;
    auto centre_of = [](Rect r) { return std::pair<int32_t, int32_t>{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    struct Case {
        const char* name;
        Rect where;
        int round_state;
        int32_t idle_option;
        // The option's index plus one, so that 0 can mean no drag.
        int32_t value_drag_row;
        int32_t grip_dragging;
        int32_t cursor;
    } cases[] = {
        {"grip", l.grip_rect, ROUND_IDLE, 1, 0, 0, CURSOR_SIZE_NWSE},
        {"round length value", l.option_value_rects[OPT_MINUTES], ROUND_IDLE, 1, 0, 0, CURSOR_SIZE_NS},
        {"idle after plus", l.option_plus_rects[OPT_IDLE_MINUTES], ROUND_IDLE, 1, 0, 0, CURSOR_SIZE_NS},
        {"locked round length", l.option_value_rects[OPT_MINUTES], ROUND_RUNNING, 1, 0, 0, CURSOR_DEFAULT},
        {"idle after while idle is off", l.option_value_rects[OPT_IDLE_MINUTES], ROUND_IDLE, 0, 0, 0, CURSOR_DEFAULT},
        {"toggle row", l.option_row_rects[OPT_REMIND], ROUND_IDLE, 1, 0, 0, CURSOR_DEFAULT},
        {"value drag over a tab", l.tab_rects[0], ROUND_IDLE, 1, OPT_MINUTES + 1, 0, CURSOR_SIZE_NS},
        {"grip drag over a value", l.option_value_rects[OPT_MINUTES], ROUND_IDLE, 1, 0, 1, CURSOR_SIZE_NWSE},
    };
    // Every case sets all four inputs, so nothing carries over from the one before.
    for (const Case& c : cases) {
        app->round_state = c.round_state;
        set_option(OPT_IDLE, c.idle_option);
        app->value_drag_row = c.value_drag_row;
        app->grip_dragging = c.grip_dragging;
        std::pair<int32_t, int32_t> point = centre_of(c.where);
        EXPECT_EQ(cursor_for_point(app, point.first, point.second), c.cursor) << c.name;
    }
}
