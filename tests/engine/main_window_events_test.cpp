// The main window's own messages on the state: closing asks only while
// counted time would be lost, a change of size closes the inline edit and
// a change of DPI moves it, deactivation ends a shortcut capture, and which keys the window
// knows. Only a window shown again reads rounds.csv for the Stats tab.
#include "engine/engine_fixture.h"
#include "engine/input_handlers.h"
#include "engine/main_window_events.h"
#include "engine/round_machine.h"

TEST_F(EngineTest, ClosingAsksWhileARoundHasTimeLeft) {
    app->round_length_ms = 60000;
    toggle_round(app, at_ms(0));
    app->list_open = 1;
    app->edit_kind = EDIT_NEW_PROJECT;
    app->edit_invalid = 1;
    app->capturing_shortcut = 1;
    Effects effects = on_close_request(app, at_ms(59000));
    EXPECT_EQ(effects & FX_DESTROY, 0u);
    EXPECT_EQ(effects & (FX_BRING_FORWARD | FX_REPAINT | FX_CLOSE_EDIT | FX_HOTKEY),
              FX_BRING_FORWARD | FX_REPAINT | FX_CLOSE_EDIT | FX_HOTKEY);
    EXPECT_EQ(app->confirm_kind, CONFIRM_QUIT);
    EXPECT_EQ(app->list_open, 0);
    EXPECT_EQ(app->edit_kind, EDIT_NONE);
    EXPECT_EQ(app->edit_invalid, 0);
    EXPECT_EQ(app->capturing_shortcut, 0);
    EXPECT_EQ(app->round_state, ROUND_RUNNING);

    toggle_round(app, at_ms(59500));  // paused: asks however little is left
    app->confirm_kind = CONFIRM_NONE;
    EXPECT_EQ(on_close_request(app, at_ms(59600)) & FX_DESTROY, 0u);
    EXPECT_EQ(app->confirm_kind, CONFIRM_QUIT);
}

TEST_F(EngineTest, ClosingWithoutTimeLeftQuitsAndLogsTheFullRound) {
    use_data_folder();
    app->round_length_ms = 60000;
    toggle_round(app, at_ms(0));
    // Time is up but the tick has not come yet: no question, the full Round.
    EXPECT_EQ(on_close_request(app, at_ms(61000)), FX_DESTROY);
    EXPECT_EQ(app->confirm_kind, CONFIRM_NONE);
    EXPECT_EQ(rounds_csv(), "2024-05-01T10:00:00,2024-05-01T10:01:00,60,0\n");

    for (int32_t state : {ROUND_IDLE, ROUND_FINISHED}) {
        SCOPED_TRACE(state);
        app->round_state = state;
        EXPECT_EQ(on_close_request(app, at_ms(70000)), FX_DESTROY);
    }
}

TEST_F(EngineTest, ADpiChangeKeepsAnOpenEditAndAResizeClosesIt) {
    EXPECT_EQ(close_edit_for_relayout(app), FX_REPAINT);
    EXPECT_EQ(on_dpi_changed(app, 120), FX_REPAINT);
    app->list_open = 1;
    app->edit_kind = EDIT_RENAME_PROJECT;
    app->edit_invalid = 1;
    // A new DPI and the size it gives: what is being typed stays.
    EXPECT_EQ(on_dpi_changed(app, 144), FX_PLACE_EDIT | FX_REPAINT);
    EXPECT_EQ(app->layout.client_width, 404);
    EXPECT_EQ(app->layout.client_height, 422);
    EXPECT_EQ(on_client_resized(app, 404, 422), FX_PLACE_EDIT | FX_REPAINT);
    EXPECT_EQ(app->list_open, 1);
    EXPECT_EQ(app->edit_kind, EDIT_RENAME_PROJECT);
    EXPECT_EQ(app->edit_invalid, 1);
    // A size of the user's own closes the edit and its list.
    EXPECT_EQ(on_client_resized(app, 500, 520), FX_CLOSE_EDIT | FX_REPAINT);
    EXPECT_EQ(app->list_open, 0);
    EXPECT_EQ(app->edit_kind, EDIT_NONE);
    EXPECT_EQ(app->edit_invalid, 0);
}

// Between monitors the window takes the size its scale gives at each DPI,
// and that size keeps the scale: a drag back and forth changes nothing.
TEST_F(EngineTest, MovesBetweenMonitorsKeepTheScaleAndItsSizes) {
    compute_layout(&app->layout, 96, 1.0f);
    on_client_resized(app, 350, 366);  // a grip drag
    const float scale = app->settings.scale;
    for (int32_t trip = 0; trip < 2; trip++) {
        for (int32_t dpi : {144, 192, 96}) {
            SCOPED_TRACE(dpi);
            on_dpi_changed(app, dpi);
            Layout expected;
            compute_layout(&expected, dpi, scale);
            EXPECT_EQ(app->layout.client_width, expected.client_width);
            EXPECT_EQ(app->layout.client_height, expected.client_height);
            on_client_resized(app, expected.client_width, expected.client_height);
            EXPECT_EQ(app->settings.scale, scale);
        }
    }
}

TEST_F(EngineTest, ResizingTakesTheScaleInMemory) {
    compute_layout(&app->layout, 96, 1.0f);
    EXPECT_EQ(on_client_resized(app, 404, 422), FX_REPAINT);
    EXPECT_FLOAT_EQ(app->settings.scale, 404.0f / 269.0f);
    EXPECT_EQ(app->layout.client_width, 404);
    EXPECT_EQ(app->layout.grip_rect.right, 404);

    EXPECT_EQ(on_client_resized(app, 2000, 2000), FX_REPAINT);
    EXPECT_FLOAT_EQ(app->settings.scale, 2.0f);

    EXPECT_EQ(on_client_resized(app, 0, 422), 0u);  // minimized to nothing: unchanged
    EXPECT_EQ(app->layout.client_width, 2000);
}

// The window's first WM_SIZE, and the one after a DPI change, report the
// size that the saved scale gives; whole pixels must not turn 1.5 into
// 1.502 in settings.ini when the user never touched the grip.
TEST_F(EngineTest, ASizeTheScaleGaveKeepsTheScaleAsRead) {
    use_data_folder();
    for (int32_t dpi : {96, 120, 144}) {
        for (float scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, scale " << scale);
            app->settings.scale = scale;
            compute_layout(&app->layout, dpi, scale);
            EXPECT_EQ(on_client_resized(app, app->layout.client_width, app->layout.client_height), FX_REPAINT);
            EXPECT_EQ(app->settings.scale, scale);
            EXPECT_EQ(app->layout.scale, scale);
            EXPECT_EQ(on_dpi_changed(app, dpi == 144 ? 96 : 144), FX_REPAINT);
            EXPECT_EQ(on_client_resized(app, app->layout.client_width, app->layout.client_height), FX_REPAINT);
            EXPECT_EQ(app->settings.scale, scale);
        }
    }
    app->settings.scale = 1.5f;
    compute_layout(&app->layout, 96, 1.5f);
    on_client_resized(app, app->layout.client_width, app->layout.client_height);
    ASSERT_TRUE(save_settings(&app->settings, app->projects.dir, 0));
    EXPECT_NE(read_file_bytes(folder.file("settings.ini")).bytes.find("\nscale=1.500\n"), std::string::npos);
}

// A row added behind the app's back shows whether an event read the log.
TEST_F(EngineTest, StatsAreReadAgainOnlyWhenTheWindowIsShownAgain) {
    use_data_folder();
    const std::string first = "2024-05-01T09:00:00,2024-05-01T09:01:00,60,0\n";
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), first));
    compute_layout(&app->layout, 96, 1.0f);
    switch_tab(app, at_ms(0), TAB_STATS);
    ASSERT_EQ(app->stats.total.seconds, 60);
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), first + "2024-05-01T09:05:00,2024-05-01T09:05:30,30,0\n"));

    // A grip drag: each step is a restored WM_SIZE, which also reports the window visible.
    for (int32_t width = 280; width <= 400; width += 40) {
        on_client_resized(app, width, width + 20);
        on_visibility(app, at_ms(1000), 1);
    }
    on_dpi_changed(app, 144);
    EXPECT_EQ(app->stats.total.seconds, 60);

    on_visibility(app, at_ms(2000), 0);
    EXPECT_EQ(app->stats.total.seconds, 60);
    on_visibility(app, at_ms(3000), 1);
    EXPECT_EQ(app->stats.total.seconds, 90);
}

TEST_F(EngineTest, DeactivationEndsAShortcutCapture) {
    EXPECT_EQ(on_activation(app, 0), 0u);
    app->capturing_shortcut = 1;
    EXPECT_EQ(on_activation(app, 0), FX_HOTKEY | FX_REPAINT);
    EXPECT_EQ(app->capturing_shortcut, 0);
}

TEST_F(EngineTest, TypingClearsTheRejectionOnce) {
    EXPECT_EQ(on_edit_changed(app), 0u);
    app->edit_invalid = 1;
    EXPECT_EQ(on_edit_changed(app), FX_REPAINT);
    EXPECT_EQ(app->edit_invalid, 0);
}

TEST(MainWindowKeys, KnowsTheCommandAndFocusKeys) {
    struct Case {
        int32_t vk;
        int32_t modifiers;
        int32_t action;
    } cases[] = {
        {0x20, 0, KEY_TOGGLE},
        {0x52, 0, KEY_FINISH},
        {0x52, SHORTCUT_SHIFT, KEY_FINISH},
        {0x1B, 0, KEY_ESCAPE},
        {0x09, SHORTCUT_CTRL, KEY_NEXT_TAB},
        {0x09, SHORTCUT_CTRL | SHORTCUT_SHIFT, KEY_NEXT_TAB},
        {0x09, 0, KEY_NEXT_CONTROL},
        {0x09, SHORTCUT_SHIFT, KEY_PREVIOUS_CONTROL},
        {0x0D, 0, KEY_ACTIVATE},
        {0x21, 0, KEY_PAGE_UP},
        {0x22, 0, KEY_PAGE_DOWN},
        {0x23, 0, KEY_END},
        {0x24, 0, KEY_HOME},
        {0x25, 0, KEY_LEFT},
        {0x26, 0, KEY_UP},
        {0x27, 0, KEY_RIGHT},
        {0x28, 0, KEY_DOWN},
        {0x31, SHORTCUT_CTRL, KEY_NOTICE_PRIMARY},
        {0x32, SHORTCUT_CTRL, KEY_NOTICE_SECONDARY},
        {0x31, 0, 0},  // a plain digit
        {0x50, SHORTCUT_CTRL | SHORTCUT_ALT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vk " << c.vk << " modifiers " << c.modifiers);
        EXPECT_EQ(key_action_of(c.vk, c.modifiers), c.action);
    }
    // A held key repeats only the keys that move.
    for (int32_t action : {KEY_TOGGLE, KEY_FINISH, KEY_ESCAPE, KEY_ACTIVATE, KEY_NOTICE_PRIMARY})
        EXPECT_FALSE(is_repeatable_key(action)) << action;
    for (int32_t action : {KEY_NEXT_CONTROL, KEY_PREVIOUS_CONTROL, KEY_DOWN, KEY_PAGE_UP, KEY_END})
        EXPECT_TRUE(is_repeatable_key(action)) << action;
}
