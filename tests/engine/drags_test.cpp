// Value drags (one step per 6 design units, up raises, clamped, saved once
// at the release) and the grip's scale drag at 96 and 144 DPI.
#include "engine/drags.h"
#include "engine/option_changes.h"
#include "engine/options_fixture.h"
#include "engine/round_machine.h"

namespace {
const int32_t PRESS_Y = 100;
}

TEST_F(OptionsTest, ValueDragTakesWholeStepsOfSixDesignUnits) {
    struct Case {
        int32_t dpi;
        int32_t up_px;  // pointer travel upward from the press
        int32_t expected;
    } cases[] = {
        // 96 DPI: a step is 4.5 pixels.
        {96, 0, 30},
        {96, 4, 30},
        {96, 5, 31},
        {96, 45, 40},  // 60 design units up
        {96, -4, 30},
        {96, -5, 29},
        {96, 9, 32},
        {96, -1000, 1},
        {96, 1000, 120},
        // 144 DPI: a step is 6.75 pixels.
        {144, 6, 30},
        {144, 7, 31},
        {144, 67, 39},
        {144, 68, 40},
        {144, -7, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI, " << c.up_px << " px up");
        compute_layout(&app->layout, c.dpi, 1.0f);
        set_option(OPT_MINUTES, 30);
        app->round_length_ms = 1800000;
        ASSERT_EQ(start_value_drag(app, CTL_OPTION_ROW + OPT_MINUTES, PRESS_Y), FX_CAPTURE);
        move_value_drag(app, at_ms(0), PRESS_Y - c.up_px);
        EXPECT_EQ(app->settings.option_values[OPT_MINUTES], c.expected);
        EXPECT_EQ(app->round_length_ms, (int64_t)c.expected * 60000);
        app->value_drag_row = 0;  // ends it without saving, as no release came
    }
    EXPECT_FALSE(settings_written());
}

// A drag that comes before the window has a layout (no DPI yet) has no step
// to divide by: it moves nothing.
TEST_F(OptionsTest, ValueDragWithoutALayoutChangesNothing) {
    app->layout = Layout{};
    ASSERT_EQ(start_value_drag(app, CTL_OPTION_ROW + OPT_MINUTES, PRESS_Y), FX_CAPTURE);
    for (int32_t y : {PRESS_Y - 45, PRESS_Y + 2000, PRESS_Y}) EXPECT_EQ(move_value_drag(app, at_ms(0), y), 0u) << y;
    EXPECT_EQ(app->settings.option_values[OPT_MINUTES], 30);
    end_drag(app);
    EXPECT_FALSE(settings_written());
}

TEST_F(OptionsTest, ValueDragSavesOnceAtTheRelease) {
    ASSERT_EQ(start_value_drag(app, CTL_OPTION_ROW + OPT_MINUTES, PRESS_Y), FX_CAPTURE);
    EXPECT_EQ(app->value_drag_row, OPT_MINUTES + 1);
    EXPECT_EQ(move_value_drag(app, at_ms(0), PRESS_Y - 45), FX_REPAINT);
    EXPECT_EQ(app->settings.option_values[OPT_MINUTES], 40);
    EXPECT_EQ(move_value_drag(app, at_ms(0), PRESS_Y - 46), 0u);  // same step
    EXPECT_EQ(move_value_drag(app, at_ms(0), PRESS_Y + 2000), FX_REPAINT);
    EXPECT_EQ(move_value_drag(app, at_ms(0), PRESS_Y + 3000), 0u);  // stays at the minimum
    EXPECT_EQ(app->settings.option_values[OPT_MINUTES], 1);
    EXPECT_FALSE(settings_written());
    end_drag(app);
    EXPECT_EQ(app->value_drag_row, 0);
    EXPECT_EQ(settings_ini(),
              "minutes=1\nidle=1\nidle_minutes=5\nremind=1\nremind_key=848\n"
              "project=0\nscale=1.000\ncountup=0\n"
              "history_view=0\nhistory_project=-1\n");
    // Loss of capture after the release ends nothing more.
    forget_settings_file();
    end_drag(app);
    EXPECT_FALSE(settings_written());
    EXPECT_EQ(move_value_drag(app, at_ms(0), PRESS_Y - 45), 0u);
}

TEST_F(OptionsTest, ValueDragBackToItsStartOrFromTheLimitSavesNothing) {
    // A press on plus at 120 changes nothing and still starts a drag from 120.
    set_option(OPT_MINUTES, 120);
    EXPECT_EQ(step_option(app, at_ms(0), OPT_MINUTES, 1), 0u);
    ASSERT_EQ(start_value_drag(app, CTL_OPTION_PLUS + OPT_MINUTES, PRESS_Y), FX_CAPTURE);
    EXPECT_EQ(app->value_drag_start_value, 120);
    move_value_drag(app, at_ms(0), PRESS_Y - 100);
    end_drag(app);
    EXPECT_FALSE(settings_written());

    set_option(OPT_IDLE_MINUTES, 5);
    ASSERT_EQ(start_value_drag(app, CTL_OPTION_MINUS + OPT_IDLE_MINUTES, PRESS_Y), FX_CAPTURE);
    move_value_drag(app, at_ms(0), PRESS_Y - 20);
    EXPECT_EQ(app->settings.option_values[OPT_IDLE_MINUTES], 9);
    move_value_drag(app, at_ms(0), PRESS_Y);
    end_drag(app);
    EXPECT_EQ(app->settings.option_values[OPT_IDLE_MINUTES], 5);
    EXPECT_FALSE(settings_written());
}

TEST_F(OptionsTest, ValueDragStopsChangingOnceItsRowLocks) {
    EXPECT_EQ(start_value_drag(app, CTL_OPTION_ROW + OPT_IDLE, PRESS_Y), 0u);  // a toggle
    EXPECT_EQ(app->value_drag_row, 0);
    ASSERT_EQ(start_value_drag(app, CTL_OPTION_ROW + OPT_MINUTES, PRESS_Y), FX_CAPTURE);
    toggle_round(app, at_ms(0));  // the keyboard starts a Round mid-drag
    EXPECT_EQ(move_value_drag(app, at_ms(1000), PRESS_Y - 45), 0u);
    EXPECT_EQ(app->settings.option_values[OPT_MINUTES], 30);
    EXPECT_EQ(app->round_length_ms, 1800000);
    end_drag(app);
    EXPECT_FALSE(settings_written());
}

TEST_F(OptionsTest, GripDragAsksForTheClientSizeOfTheLargerRatio) {
    struct Case {
        int32_t dpi;
        int32_t dx, dy;
        bool resize;
        int32_t width, height;
    } cases[] = {
        {96, 0, 0, false, 0, 0},            // 269 x 281 as it is
        {96, -100, -50, false, 0, 0},       // below 1.0 stays 1.0
        {96, 135, 0, true, 404, 422},       // 404 / 269
        {96, 135, 200, true, 461, 481},     // height moved further: 481 / 281
        {96, 1000, 0, true, 539, 563},      // clamped to 2.0
        {144, 202, 0, true, 606, 633},      // 606 / 404 = 1.5
        {144, 1000, 1000, true, 808, 844},  // clamped to 2.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI, by " << c.dx << ", " << c.dy);
        compute_layout(&app->layout, c.dpi, 1.0f);
        int32_t x = app->layout.grip_rect.left + 3;
        int32_t y = app->layout.grip_rect.top + 3;
        EXPECT_EQ(start_grip_drag(app, x, y), FX_CAPTURE);
        int32_t width = 0, height = 0;
        EXPECT_EQ(grip_drag_client_size(app, x + c.dx, y + c.dy, 0, 0, &width, &height), c.resize);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        app->grip_dragging = 0;
    }
    int32_t width = 0, height = 0;
    EXPECT_FALSE(grip_drag_client_size(app, 2000, 2000, 0, 0, &width, &height));  // no drag on
}

TEST_F(OptionsTest, GripDragStopsWhereTheWindowWouldLeaveTheWorkArea) {
    // A drag far out at 96 DPI asks for 2.0 (539 x 563); the client may grow
    // only as far as the limit lets it, never below scale 1.0 (269 x 281).
    struct Case {
        int32_t max_width, max_height;
        bool resize;
        int32_t min_width, min_height;  // the size may fall short of the limit by rounding only
    } cases[] = {
        {0, 0, true, 539, 563},   {500, 0, true, 497, 0},  {0, 450, true, 0, 447},
        {400, 600, true, 397, 0}, {100, 100, false, 0, 0},  // a screen too small for 1.0 keeps 1.0, the size it has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.max_width << " x " << c.max_height);
        compute_layout(&app->layout, 96, 1.0f);
        int32_t x = app->layout.grip_rect.left + 3;
        int32_t y = app->layout.grip_rect.top + 3;
        start_grip_drag(app, x, y);
        int32_t width = 0, height = 0;
        ASSERT_EQ(grip_drag_client_size(app, x + 1000, y + 1000, c.max_width, c.max_height, &width, &height), c.resize);
        app->grip_dragging = 0;
        if (!c.resize) continue;
        if (c.max_width > 0) {
            EXPECT_LE(width, c.max_width);
        }
        if (c.max_height > 0) {
            EXPECT_LE(height, c.max_height);
        }
        EXPECT_GE(width, c.min_width);
        EXPECT_GE(height, c.min_height);
    }
}

TEST_F(OptionsTest, GripDragSavesTheScaleOfTheResizedLayout) {
    set_option(OPT_MINUTES, 45);  // a value changed earlier, in memory only
    start_grip_drag(app, 265, 277);
    // A value drag's moves do nothing while the grip is dragged.
    app->value_drag_row = OPT_MINUTES + 1;
    app->value_drag_start_value = 45;
    EXPECT_EQ(move_value_drag(app, at_ms(0), 0), 0u);
    app->value_drag_row = 0;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(grip_drag_client_size(app, 400, 277, 0, 0, &width, &height));
    rescale_to_client(&app->layout, width, height);  // the resize message that follows
    EXPECT_FALSE(settings_written());
    end_drag(app);
    EXPECT_EQ(app->grip_dragging, 0);
    EXPECT_FLOAT_EQ(app->settings.scale, 404.0f / 269.0f);
    EXPECT_EQ(settings_ini(),
              "minutes=45\nidle=1\nidle_minutes=5\nremind=1\nremind_key=848\n"
              "project=0\nscale=1.502\ncountup=0\n"
              "history_view=0\nhistory_project=-1\n");
}
