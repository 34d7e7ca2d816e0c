// The notification-area icon's menu acts as the window's controls and the
// command-line verbs do, a quit asks as a close of the window does, and a
// click brings the window forward or minimizes it.
#include <vector>

#include "data/option_table.h"
#include "engine/engine_fixture.h"
#include "engine/tray_actions.h"
#include "ui/tray_view.h"

// Drives the tray icon's handlers directly and checks the effect bits they return against the
// state they leave in the shared app. Menu commands go through on_tray_action with a simulated
// clock, so Rounds start, pause and end at exact milliseconds. Plain clicks depend only on a flag,
// while keyboard selects also depend on the echo state kept in the app between calls.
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
    // Counted time leaves out the pause: 0 to 60 s plus 70 to 130 s gives 120 seconds, though
    // start and end lie 130 s apart.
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
    // Asking must not record the Round: it stays unfinished until TRAY_FINISH below, after which
    // the same quit command destroys the window.
    EXPECT_EQ(rounds_csv(), "");
    app->confirm_kind = CONFIRM_NONE;
    on_tray_action(app, at_ms(61000), TRAY_FINISH);
    EXPECT_NE(on_tray_action(app, at_ms(62000), TRAY_QUIT) & FX_DESTROY, 0u);
}

TEST(TrayClick, BringsForwardOrMinimizes) {
    EXPECT_EQ(on_tray_click(false), FX_BRING_FORWARD);
    EXPECT_EQ(on_tray_click(true), FX_MINIMIZE);
}

// A key select that acts makes the next one an echo if it comes within 500 ms, inclusive.
// Swallowing the echo uses it up, so in 0, 15, 200, 215 the select at 200 acts again.
TEST_F(TrayActionsTest, OneKeyPressActsOnceThoughItsKeySelectComesTwice) {
    constexpr int32_t DOUBLE_CLICK_MS = 500;
    struct Case {
        const char* what;
        std::vector<int64_t> key_selects_ms;
        std::vector<bool> acted;
    } cases[] = {
        {"one press, two key selects", {0, 15}, {true, false}},
        {"two presses", {0, 15, 900, 915}, {true, false, true, false}},
        {"a quick second press after the echo", {0, 15, 200, 215}, {true, false, true, false}},
        {"one key select per press", {0, 700, 1400}, {true, true, true}},
        {"an echo later than a double click acts", {0, 501}, {true, true}},
        {"the end of the double-click time", {0, 500}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts at 0 ms, so an echo still awaited from the previous case must not
        // carry over.
        app->tray_key_echo_due = 0;
        for (size_t i = 0; i < c.key_selects_ms.size(); i++) {
            Effects effects = on_tray_key_select(app, at_ms(c.key_selects_ms[i]), DOUBLE_CLICK_MS, false);
            EXPECT_EQ(effects, c.acted[i] ? FX_BRING_FORWARD : 0u) << "key select " << i;
        }
    }
    EXPECT_EQ(on_tray_key_select(app, at_ms(5000), DOUBLE_CLICK_MS, true), FX_MINIMIZE);
}
