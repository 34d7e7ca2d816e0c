// The taskbar thumbnail's buttons through the fake shell: refused buttons
// cost nothing and come with the next "TaskbarButtonCreated", which adds
// them afresh each time; a change of the Round's state updates them once.
// Needs a display (under Wine: an X server) and Wine's taskbar object.
#include "platform/win32_api.h"

#include <objbase.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/input_handlers.h"
#include "shell/applier_win32.h"
#include "shell/shell_handles_win32.h"
#include "shell/thumb_buttons_win32.h"
#include "support/fake_shell_win32.h"
#include "support/test_window_win32.h"

namespace {

class ThumbButtonsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        window = make_test_window(L"QuorimoThumbButtonsTest", DefWindowProcW, 480, 520, nullptr);
        ASSERT_NE(window, nullptr) << "no window could be made";
        shell_handles.main_window = window;
        compute_layout(&app->layout, 96, 1.0f);
        use_data_folder();
        // The same message writes the jump list, which has tests of its own;
        // these watch the buttons' requests alone.
        app->jump_list_current = 1;
    }
    void TearDown() override {
        if (shell_handles.taskbar_list != nullptr) shell_handles.taskbar_list->Release();
        if (window != nullptr) DestroyWindow(window);
        CoUninitialize();
        shell_handles = {};  // the shell's one record outlives this test's state
        EngineTest::TearDown();
    }
    HWND window = nullptr;
};

TEST_F(ThumbButtonsTest, RefusedButtonsComeWithTheNextTaskbarButtonAndFollowTheRound) {
    FakeShell shell;
    shell.answer("thumb_bar 0\n");
    on_taskbar_button_created(app);
    if (shell_handles.taskbar_list == nullptr) GTEST_SKIP() << "no taskbar object";
    EXPECT_EQ(app->thumb_added, 0);
    EXPECT_EQ(shell.take_requests(), "thumb add refused\n");
    apply_effects(app, on_command(app, take_clock_sample(), CMD_TOGGLE));
    EXPECT_EQ(app->round_state, ROUND_RUNNING);
    EXPECT_EQ(shell.take_requests(), "") << "buttons never added are not updated";

    shell.answer("thumb_bar 1\n");
    for (int repeat = 0; repeat < 2; repeat++) {
        on_taskbar_button_created(app);
        EXPECT_EQ(app->thumb_added, 1);
        EXPECT_EQ(shell.take_requests(), "thumb add taken\n");
    }
    apply_effects(app, on_command(app, take_clock_sample(), CMD_TOGGLE));  // paused
    EXPECT_EQ(shell.take_requests(), "thumb update taken\n");
    apply_effects(app, FX_PROGRESS);  // the same state
    EXPECT_EQ(shell.take_requests(), "");
}

TEST_F(ThumbButtonsTest, ANewDpiGivesTheTaskbarTheButtonsAnew) {
    FakeShell shell;
    redraw_thumb_buttons(app);
    EXPECT_EQ(shell.take_requests(), "") << "buttons never added are not redrawn";
    on_taskbar_button_created(app);
    if (shell_handles.taskbar_list == nullptr) GTEST_SKIP() << "no taskbar object";
    ASSERT_EQ(app->thumb_added, 1);
    shell.take_requests();
    compute_layout(&app->layout, 144, 1.0f);
    redraw_thumb_buttons(app);  // the same Round state, icons of the new size
    EXPECT_EQ(shell.take_requests(), "thumb update taken\n");
}

}  // namespace
