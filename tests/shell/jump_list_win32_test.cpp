// The jump list through the fake shell: written at the first start, not
// again while its tasks stay the same, written anew for another data
// folder, a refused write costs nothing and is asked again, and the
// setup's uninstall removes the list its own program wrote. The record
// lives in this Wine prefix's registry, as it is put back afterwards.
#include "platform/win32_api.h"
#include "platform/win32_text.h"

#include <objbase.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/jump_list_record.h"
#include "engine/engine_fixture.h"
#include "engine/input_handlers.h"
#include "engine/jump_tasks.h"
#include "setup/setup_operations.h"
#include "shell/applier_win32.h"
#include "shell/jump_list_win32.h"
#include "shell/shell_handles_win32.h"
#include "support/fake_shell_win32.h"
#include "support/registry_value_win32.h"
#include "support/test_window_win32.h"

namespace {

const std::string PLAIN_TASKS =
    "jump write taken Quorimo.FocusTimer\n"
    "jump task Start or pause the Round | --toggle\n"
    "jump task Finish the Round | --finish\n"
    "jump task Turn reminders on or off | --toggle-reminders\n";

class JumpListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved = read_registry_value(as_wchar(APP_STATE_KEY), as_wchar(JUMP_LIST_VALUE_NAME));
        ASSERT_TRUE(remove_jump_list_record());
        use_data_folder();
    }
    void TearDown() override {
        EXPECT_TRUE(write_registry_value(saved));
        EngineTest::TearDown();
    }
    // A start of the app on `data_dir_arg`, up to its taskbar button.
    void start(const char16_t* data_dir_arg) {
        app->jump_list_current = 0;
        text_copy(app->data_dir_arg, DATA_DIR_ARG_CAPACITY, data_dir_arg);
        write_jump_list(app);
    }
    bool recorded() {
        char16_t record[JUMP_LIST_RECORD_CAPACITY];
        return read_jump_list_record(record, JUMP_LIST_RECORD_CAPACITY);
    }
    RegistryValue saved = {};
};

TEST_F(JumpListTest, WrittenAtTheFirstStartAndAgainOnlyForAnotherDataFolder) {
    FakeShell shell;
    start(u"");
    EXPECT_EQ(shell.take_requests(), PLAIN_TASKS);
    EXPECT_EQ(app->jump_list_current, 1);
    write_jump_list(app);  // another taskbar button in the same run
    start(u"");            // the next start
    EXPECT_EQ(shell.take_requests(), "");
    EXPECT_EQ(app->jump_list_current, 1);

    start(u"D:\\Focus data");
    EXPECT_EQ(shell.take_requests(),
              "jump write taken Quorimo.FocusTimer\n"
              "jump task Start or pause the Round | --toggle --data-dir \"D:\\Focus data\"\n"
              "jump task Finish the Round | --finish --data-dir \"D:\\Focus data\"\n"
              "jump task Turn reminders on or off | --toggle-reminders --data-dir \"D:\\Focus "
              "data\"\n");
    start(u"D:\\Focus data");
    EXPECT_EQ(shell.take_requests(), "");
    start(u"");  // back to the first folder
    EXPECT_EQ(shell.take_requests(), PLAIN_TASKS);
}

TEST_F(JumpListTest, ARefusedWriteCostsNothingAndIsAskedAgainAtTheNextTaskbarButton) {
    FakeShell shell;
    shell.answer("jump_list 0\n");
    start(u"");
    EXPECT_EQ(shell.take_requests().rfind("jump write refused Quorimo.FocusTimer\n", 0), 0u);
    EXPECT_EQ(app->jump_list_current, 0);
    EXPECT_FALSE(recorded()) << "a list the shell refused is not recorded as written";
    apply_effects(app, on_command(app, take_clock_sample(), CMD_TOGGLE));
    EXPECT_EQ(app->round_state, ROUND_RUNNING);

    // The taskbar button of a real window, as the app's is.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = make_test_window(L"QuorimoJumpListTest", DefWindowProcW, 480, 520, nullptr);
    ASSERT_NE(window, nullptr) << "no window could be made";
    shell_handles.main_window = window;
    compute_layout(&app->layout, 96, 1.0f);
    shell.answer("jump_list 1\n");
    on_taskbar_button_created(app);
    EXPECT_NE(shell.take_requests().find(PLAIN_TASKS), std::string::npos);
    EXPECT_EQ(app->jump_list_current, 1);
    EXPECT_TRUE(recorded());
    on_taskbar_button_created(app);
    EXPECT_EQ(shell.take_requests().find("jump"), std::string::npos);
    if (shell_handles.taskbar_list != nullptr) shell_handles.taskbar_list->Release();
    shell_handles = {};  // the shell's one record outlives this test's state
    DestroyWindow(window);
    CoUninitialize();
}

TEST_F(JumpListTest, TheUninstallRemovesTheListThatItsProgramWrote) {
    FakeShell shell;
    auto setup = std::make_unique<SetupState>();
    GetModuleFileNameW(nullptr, as_wchar(setup->app_path), SETUP_PATH_CAPACITY);
    const std::string DELETE_TAKEN = "jump delete taken Quorimo.FocusTimer\n";

    start(u"");  // this program wrote the list
    shell.take_requests();
    shell.answer("jump_list 0\n");
    remove_own_jump_list(setup.get());
    EXPECT_EQ(shell.take_requests(), "jump delete refused Quorimo.FocusTimer\n");
    EXPECT_TRUE(recorded()) << "a list the shell still holds keeps its record";
    shell.answer("jump_list 1\n");
    remove_own_jump_list(setup.get());
    EXPECT_EQ(shell.take_requests(), DELETE_TAKEN);
    EXPECT_FALSE(recorded());
    remove_own_jump_list(setup.get());  // no record: the list may be there still
    EXPECT_EQ(shell.take_requests(), DELETE_TAKEN);

    ASSERT_TRUE(write_jump_list_record(u"C:\\Elsewhere\\quorimo.exe\nFinish the Round\t--finish\n"));
    remove_own_jump_list(setup.get());
    EXPECT_EQ(shell.take_requests(), "") << "another copy's list stays";
    EXPECT_TRUE(recorded());
}

}  // namespace
