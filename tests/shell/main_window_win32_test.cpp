// The main window procedure against a real window: a press goes through the
// procedure as the system delivers it, with the inline edit as a real child
// that loses the focus. Needs a display (under Wine: an X server).
#include "platform/win32_api.h"

#include <objbase.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/inline_edit_field.h"
#include "engine/input_handlers.h"
#include "layout/layout.h"
#include "platform/system_calls_win32.h"
#include "shell/applier_win32.h"
#include "shell/main_window_win32.h"
#include "shell/shell_handles_win32.h"
#include "state/list_entries.h"
#include "support/test_window_win32.h"
#include "ui/hit_test.h"

namespace {

class MainWindowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        window = make_test_window(L"QuorimoMainWindowTest", main_window_proc, 400, 440, app);
        ASSERT_NE(window, nullptr) << "no window could be made";
        create_inline_edit_brushes();
        compute_layout(&app->layout, static_cast<int32_t>(GetDpiForWindow(window)), 1.0f);
    }
    void TearDown() override {
        if (window != nullptr && IsWindow(window)) {
            KillTimer(window, WAKE_TIMER_ID);
            DestroyWindow(window);
        }
        if (shell_handles.edit_brush != nullptr) DeleteObject(shell_handles.edit_brush);
        if (shell_handles.edit_invalid_brush != nullptr) DeleteObject(shell_handles.edit_invalid_brush);
        CoUninitialize();
        shell_handles = {};  // the shell's one record outlives this test's state
        EngineTest::TearDown();
    }
    void press(int32_t x, int32_t y) {
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    HWND window = nullptr;
};

}  // namespace

// With a name edit open in the project list, a press on another entry ends
// the edit and then makes that entry's choice; a press outside the list
// only closes it, as it does without an edit. Neither reaches a control
// under the list.
TEST_F(MainWindowTest, APressWithANameEditOpenActsOnTheListAsShown) {
    add_project(1, u"Writing");
    add_project(2, u"Reading");
    struct Case {
        const char* name;
        int32_t edit_kind;
        int32_t row;       // visible row pressed; -1: beside the list, over the time text
        bool rename_cell;  // the row's rename cell instead of the entry itself
        int32_t expected_project;
        int32_t expected_edit;  // what is open after the press
    };
    const Case cases[] = {
        {"a new name, then another entry", EDIT_NEW_PROJECT, 2, false, 2, EDIT_NONE},
        {"a new name, then a control outside the list", EDIT_NEW_PROJECT, -1, false, 1, EDIT_NONE},
        {"a rename, then another entry", EDIT_RENAME_PROJECT, 0, false, 0, EDIT_NONE},
        {"a rename, then the rename cell of another entry", EDIT_RENAME_PROJECT, 2, true, 1, EDIT_RENAME_PROJECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->current_project_id = 1;
        app->settings.countup = 0;
        open_list(app, LIST_PROJECT);
        int32_t rows = list_visible_rows(app);
        app->edit_kind = c.edit_kind;
        app->edit_invalid = 0;
        app->rename_project_id = 1;
        app->edit_row = c.edit_kind == EDIT_NEW_PROJECT ? rows - 1 : 1;  // "+ New project" or "Writing"
        apply_effects(app, FX_EDIT | FX_REPAINT);
        ASSERT_NE(shell_handles.edit_window, nullptr);
        HWND edit = shell_handles.edit_window;

        const Layout* layout = &app->layout;
        int32_t x, y;
        if (c.row >= 0) {
            Rect row = list_row_rect(layout, LIST_PROJECT, rows, c.row);
            // The rename cell is the second cell from the right; the entry
            // itself lies left of both cells.
            x = c.rename_cell ? row.right - layout->list_action_width * 3 / 2 : row.left + 4;
            y = (row.top + row.bottom) / 2;
            // Over the time text, so a press that reached what is under the
            // list would flip the count direction.
            ASSERT_TRUE(rect_contains(layout->time_rect, x, y));
        } else {
            // Below the list, on the start button, which a press that
            // reached it would start a Round with.
            x = (layout->start_button.left + layout->start_button.right) / 2;
            y = (layout->start_button.top + layout->start_button.bottom) / 2;
            ASSERT_FALSE(rect_contains(list_rect(layout, LIST_PROJECT, rows), x, y));
        }
        press(x, y);

        EXPECT_FALSE(IsWindow(edit));
        EXPECT_EQ(app->edit_kind, c.expected_edit);
        EXPECT_EQ(app->list_open, c.expected_edit != EDIT_NONE ? 1 : 0);
        if (c.expected_edit == EDIT_RENAME_PROJECT) {
            EXPECT_EQ(app->rename_project_id, 2);
        }
        EXPECT_EQ(app->current_project_id, c.expected_project);
        EXPECT_EQ(app->settings.countup, 0);
        EXPECT_EQ(app->round_state, ROUND_IDLE);
        EXPECT_EQ(app->projects.count, 2);  // the cancelled name added nothing
        EXPECT_EQ(text16(app->projects.items[0].name), u"Writing");
        apply_effects(app, end_inline_edit(app));
    }
}

// WM_DPICHANGED can come from any program with any values: one that no
// screen sends (no rectangle, a DPI of 0, an absurd one, the axes apart)
// changes nothing, and the system's own kind is still followed.
TEST_F(MainWindowTest, ADpiChangeIsFollowedOnlyWhenItIsOneTheSystemSends) {
    int32_t start_dpi = app->layout.dpi;
    RECT place = {40, 30, 640, 700};
    RECT empty = {40, 30, 40, 30};
    struct Case {
        const char* name;
        WPARAM wparam;
        const RECT* suggested;
        int32_t expected_dpi;  // 0: unchanged
    };
    const Case cases[] = {
        {"no rectangle", MAKEWPARAM(144, 144), nullptr, 0},
        {"an empty rectangle", MAKEWPARAM(144, 144), &empty, 0},
        {"a DPI of 0", MAKEWPARAM(0, 0), &place, 0},
        {"a DPI no screen has", MAKEWPARAM(65535, 65535), &place, 0},
        {"the axes apart", MAKEWPARAM(96, 144), &place, 0},
        {"a screen at 150%", MAKEWPARAM(144, 144), &place, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageW(window, WM_DPICHANGED, c.wparam, reinterpret_cast<LPARAM>(c.suggested));
        EXPECT_EQ(app->layout.dpi, c.expected_dpi != 0 ? c.expected_dpi : start_dpi);
    }
}

// Before a move to a monitor of another DPI the system asks the size the
// window will take there, and places it by that answer; a query that no
// screen sends is declined, so the system scales the window as it would.
TEST_F(MainWindowTest, TheSizeAtANewDpiIsTheOneTheWindowWillTake) {
    struct Case {
        const char* name;
        WPARAM dpi;
        bool with_record;
        float scale;
        int32_t client_width, client_height;  // 0: declined
    };
    const Case cases[] = {
        {"no record", 144, false, 1.0f, 0, 0},
        {"a DPI of 0", 0, true, 1.0f, 0, 0},
        {"a DPI no screen has", 65535, true, 1.0f, 0, 0},
        {"a screen at 150%", 144, true, 1.0f, 404, 422},
        {"back at 100%", 96, true, 1.0f, 269, 281},
        {"200% with the UI at 2.0", 192, true, 2.0f, 1077, 1125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->settings.scale = c.scale;
        SIZE size = {123, 456};
        LRESULT answered =
            SendMessageW(window, WM_GETDPISCALEDSIZE, c.dpi, c.with_record ? reinterpret_cast<LPARAM>(&size) : 0);
        if (c.client_width == 0) {
            EXPECT_FALSE(answered);
            EXPECT_EQ(size.cx, 123);
            continue;
        }
        RECT frame = {0, 0, c.client_width, c.client_height};
        ASSERT_TRUE(window_rect_for_client_at_dpi(&frame, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                                  static_cast<int32_t>(c.dpi)));
        EXPECT_TRUE(answered);
        EXPECT_EQ(size.cx, frame.right - frame.left);
        EXPECT_EQ(size.cy, frame.bottom - frame.top);
    }
}

// Other programs can send the window what the system sends: a size query
// without its record, or a hotkey that is not the window's own, changes
// nothing and crashes nothing.
TEST_F(MainWindowTest, MessagesThatOnlyTheSystemShouldSendAreTakenSafely) {
    int32_t reminders = app->settings.option_values[OPT_REMIND];
    SendMessageW(window, WM_GETMINMAXINFO, 0, 0);
    SendMessageW(window, WM_HOTKEY, HOTKEY_ID + 1, 0);
    EXPECT_EQ(app->settings.option_values[OPT_REMIND], reminders);
    SendMessageW(window, WM_HOTKEY, HOTKEY_ID, 0);
    EXPECT_NE(app->settings.option_values[OPT_REMIND], reminders);
}

// A reader's default action and select run when their posted message
// arrives, as a click does, never inside the reader's call: what they do
// may write files for seconds or destroy the window.
TEST_F(MainWindowTest, AReadersActionAndSelectArePostedToTheWindow) {
    typedef HRESULT(WINAPI * FromLresult)(LRESULT, REFIID, WPARAM, void**);
    HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    auto from_lresult =
        oleacc != nullptr
            ? reinterpret_cast<FromLresult>(reinterpret_cast<void*>(GetProcAddress(oleacc, "ObjectFromLresult")))
            : nullptr;
    if (from_lresult == nullptr) GTEST_SKIP() << "no oleacc";
    const IID accessible_iid = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    IAccessible* client = nullptr;
    LRESULT result = SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    ASSERT_EQ(from_lresult(result, accessible_iid, 0, reinterpret_cast<void**>(&client)), S_OK);
    IDispatch* strip = nullptr;
    VARIANT first;
    VariantInit(&first);
    first.vt = VT_I4;
    first.lVal = 1;
    ASSERT_EQ(client->get_accChild(first, &strip), S_OK);  // the tab strip
    IAccessible* tabs = nullptr;
    ASSERT_EQ(strip->QueryInterface(accessible_iid, reinterpret_cast<void**>(&tabs)), S_OK);
    strip->Release();
    auto tab = [](LONG k) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = k;
        return v;
    };
    auto deliver = [&] {
        MSG message;
        while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    };
    deliver();

    EXPECT_EQ(tabs->accDoDefaultAction(tab(1 + TAB_OPTIONS)), S_OK);  // Options
    EXPECT_EQ(app->tab, TAB_TIMER) << "carried out inside the reader's call";
    deliver();
    EXPECT_EQ(app->tab, TAB_OPTIONS);

    EXPECT_EQ(tabs->accSelect(SELFLAG_TAKEFOCUS, tab(1)), S_OK);      // Timer: the focus only
    EXPECT_EQ(tabs->accSelect(SELFLAG_TAKESELECTION, tab(2)), S_OK);  // Stats
    EXPECT_EQ(app->tab, TAB_OPTIONS);
    deliver();
    EXPECT_EQ(app->tab, TAB_STATS);
    EXPECT_EQ(app->focus_control, CTL_TAB_STATS);
    tabs->Release();
    client->Release();
}
