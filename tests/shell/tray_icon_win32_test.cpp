// The notification-area icon through the fake shell: a refused add leaves
// the app as it was and is tried again at the next "TaskbarCreated", a
// repeated one replaces the icon the shell holds, wake-ups that change
// nothing it shows call nothing, and the icon goes at the end. Needs a
// display (under Wine: an X server), whose Wine tray takes the icon.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_fixture.h"
#include "engine/input_handlers.h"
#include "shell/applier_win32.h"
#include "shell/shell_handles_win32.h"
#include "shell/tray_icon_win32.h"
#include "support/fake_shell_win32.h"
#include "support/test_window_win32.h"

namespace {

class TrayIconTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        window = make_test_window(L"QuorimoTrayIconTest", DefWindowProcW, 480, 520, nullptr);
        ASSERT_NE(window, nullptr) << "no window could be made";
        shell_handles.main_window = window;
        compute_layout(&app->layout, 96, 1.0f);
        use_data_folder();
    }
    void TearDown() override {
        remove_tray_icon(app);
        if (window != nullptr) DestroyWindow(window);
        shell_handles = {};  // the shell's one record outlives this test's state
        EngineTest::TearDown();
    }
    HWND window = nullptr;
};

TEST_F(TrayIconTest, ARefusedAddCostsNothingAndIsTriedAgainWhenTheTaskbarComesBack) {
    FakeShell shell;
    shell.answer("notify_icon 0\n");
    add_tray_icon(app);
    EXPECT_EQ(app->tray_added, 0);
    EXPECT_EQ(shell.take_requests(), "notify add refused\n");
    // The Round goes on as ever, and nothing asks the shell meanwhile.
    apply_effects(app, on_command(app, take_clock_sample(), CMD_TOGGLE));
    EXPECT_EQ(app->round_state, ROUND_RUNNING);
    EXPECT_EQ(shell.take_requests(), "");

    shell.answer("notify_icon 1\n");
    add_tray_icon(app);  // "TaskbarCreated"
    EXPECT_EQ(app->tray_added, 1);
    EXPECT_EQ(shell.take_requests(), "notify add taken\nnotify version taken\n");
    add_tray_icon(app);  // again: the icon the shell holds is replaced, not doubled
    EXPECT_EQ(app->tray_added, 1);
    EXPECT_EQ(shell.take_requests(), "notify delete taken\nnotify add taken\nnotify version taken\n");

    remove_tray_icon(app);
    EXPECT_EQ(app->tray_added, 0);
    EXPECT_EQ(shell.take_requests(), "notify delete taken\n");
}

TEST_F(TrayIconTest, OnlyAChangeOfPictureOrTooltipReachesTheShell) {
    FakeShell shell;
    add_tray_icon(app);
    ASSERT_EQ(app->tray_added, 1);
    EXPECT_EQ(std::u16string(app->tray_tip), u"Quorimo: no Round running");
    shell.take_requests();

    apply_effects(app, on_command(app, take_clock_sample(), CMD_TOGGLE));
    EXPECT_EQ(shell.take_requests(), "notify modify taken\n");
    EXPECT_EQ(std::u16string(app->tray_tip), u"Quorimo: 30 min left");
    update_tray_icon(app, take_clock_sample());  // the same moment: nothing changed
    EXPECT_EQ(shell.take_requests(), "");

    // A refused change is asked again at the next occasion.
    shell.answer("notify_icon 0\n");
    apply_effects(app, on_command(app, take_clock_sample(), CMD_TOGGLE));
    EXPECT_EQ(shell.take_requests(), "notify modify refused\n");
    shell.answer("notify_icon 1\n");
    update_tray_icon(app, take_clock_sample());
    EXPECT_EQ(shell.take_requests(), "notify modify taken\n");
    EXPECT_EQ(std::u16string(app->tray_tip), u"Quorimo: paused, 30 min left");

    redraw_tray_icon(app);  // a new DPI or theme draws the picture anew
    EXPECT_EQ(shell.take_requests(), "notify modify taken\n");
}

}  // namespace
