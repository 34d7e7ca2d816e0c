// The notification-area icon's menu acts as the window's controls and the
// command-line verbs do, a quit asks as a close of the window does, and a
// click brings the window forward or minimizes it.
#include "data/option_table.h"
#include "engine/engine_fixture.h"
#include "engine/tray_actions.h"
#include "ui/tray_view.h"

class TrayActionsTest : public EngineTest {};

TEST_F(TrayActionsTest, MenuItemsActOnTheRoundAndTheReminders) {
    use_data_folder();
    add_project(3, u"Alpha");
    app->current_project_id = 3;
    EXPECT_NE(on_tray_action(app, at_ms(0), TRAY_TOGGLE) & FX_PROGRESS, 0u);
    EXPECT_EQ(app->round_state, ROUND_RUNNING);
    on_tray_action(app, at_ms(60000), TRAY_TOGGLE);
    EXPECT_EQ(app->round_state, ROUND_PAUSED);
    on_tray_action(app, at_ms(70000), TRAY_TOGGLE);
    EXPECT_EQ(app->round_state, ROUND_RUNNING);
    on_tray_action(app, at_ms(130000), TRAY_FINISH);
    EXPECT_EQ(app->round_state, ROUND_IDLE);
    EXPECT_EQ(rounds_csv(), "2024-05-01T10:00:00,2024-05-01T10:02:10,120,3\n");

    int32_t reminders = app->settings.option_values[OPT_REMIND];
    EXPECT_NE(on_tray_action(app, at_ms(140000), TRAY_REMINDERS) & FX_TOGGLE_NOTICE, 0u);
    EXPECT_NE(app->settings.option_values[OPT_REMIND], reminders);
    EXPECT_EQ(on_tray_action(app, at_ms(140000), TRAY_SHOW), FX_BRING_FORWARD);
    EXPECT_EQ(on_tray_action(app, at_ms(140000), 0), 0u);
}

TEST_F(TrayActionsTest, QuitAsksWhileARoundRunsAndQuitsWhenIdle) {
    use_data_folder();
    on_tray_action(app, at_ms(0), TRAY_TOGGLE);
    Effects asked = on_tray_action(app, at_ms(60000), TRAY_QUIT);
    EXPECT_EQ(app->confirm_kind, CONFIRM_QUIT);
    EXPECT_EQ(asked & FX_DESTROY, 0u);
    EXPECT_EQ(rounds_csv(), "");
    app->confirm_kind = CONFIRM_NONE;
    on_tray_action(app, at_ms(61000), TRAY_FINISH);
    EXPECT_NE(on_tray_action(app, at_ms(62000), TRAY_QUIT) & FX_DESTROY, 0u);
}

TEST(TrayClick, BringsForwardOrMinimizes) {
    EXPECT_EQ(on_tray_click(false), FX_BRING_FORWARD);
    EXPECT_EQ(on_tray_click(true), FX_MINIMIZE);
}
