// The applier against real windows: a visible test window stands in for
// the main window (its procedure does nothing of its own), and each test
// applies masks and reads back what Windows holds afterwards: the title,
// the "state" property, the wake-up timer, the hotkey, the inline edit, the
// popup and the startup entry. Needs a display (under Wine: an X server).
#include "platform/win32_api.h"
#include "platform/win32_text.h"

#include <objbase.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/local_time.h"
#include "data/startup_entry.h"
#include "engine/engine_fixture.h"
#include "engine/inline_edit_field.h"
#include "engine/notice_text.h"
#include "shell/applier_win32.h"
#include "shell/paint_win32.h"
#include "shell/popup_window_win32.h"
#include "shell/shell_handles_win32.h"
#include "support/gdi_bitmap_win32.h"
#include "support/fake_shell_win32.h"
#include "support/registry_value_win32.h"
#include "support/test_files.h"
#include "support/test_window_win32.h"
#include "ui/popup_layout.h"

namespace {

std::wstring window_text(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring class_name(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Takes and clears the window's pending repaint.
bool take_repaint(HWND window) {
    RECT rect;
    bool pending = GetUpdateRect(window, &rect, FALSE) != 0;
    ValidateRect(window, nullptr);
    return pending;
}

// The WM_COMMAND ids posted to `window` so far, taken off the queue.
std::vector<WPARAM> take_commands(HWND window) {
    std::vector<WPARAM> ids;
    MSG message;
    while (PeekMessageW(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(message.wParam);
    return ids;
}

// The popup drawn for `text` at `dpi` into a top-down 32-bit DIB first
// filled with a colour the popup never uses, as 0x00RRGGBB pixels.
constexpr uint32_t UNTOUCHED = 0x00FF00FF;
std::vector<uint32_t> render_popup(int32_t dpi, const PopupText* text, int32_t width, int32_t height) {
    OffscreenBitmap target;
    if (!make_offscreen_bitmap(nullptr, width, height, &target)) return std::vector<uint32_t>();
    std::fill(target.pixels, target.pixels + width * height, UNTOUCHED);
    SetBkMode(target.dc, TRANSPARENT);
    draw_popup(target.dc, dpi, text);
    std::vector<uint32_t> pixels = gdi_bitmap_pixels(&target);
    free_offscreen_bitmap(&target);
    return pixels;
}

class ApplierTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        window = make_test_window(L"QuorimoApplierTest", DefWindowProcW, 480, 520, nullptr);
        ASSERT_NE(window, nullptr) << "no window could be made";
        shell_handles.main_window = window;
        create_inline_edit_brushes();
        compute_layout(&app->layout, static_cast<int32_t>(GetDpiForWindow(window)), 1.0f);
    }
    void TearDown() override {
        if (shell_handles.taskbar_list != nullptr) shell_handles.taskbar_list->Release();
        if (shell_handles.popup_window != nullptr) DestroyWindow(shell_handles.popup_window);
        if (window != nullptr && IsWindow(window)) DestroyWindow(window);
        if (shell_handles.edit_brush != nullptr) DeleteObject(shell_handles.edit_brush);
        if (shell_handles.edit_invalid_brush != nullptr) DeleteObject(shell_handles.edit_invalid_brush);
        CoUninitialize();
        shell_handles = {};  // the shell's one record outlives this test's state
        EngineTest::TearDown();
    }
    // Whether the wake-up timer is armed; it is disarmed by asking.
    bool take_timer() { return KillTimer(window, WAKE_TIMER_ID) != 0; }
    // The edit covers the rectangle of its field in the current layout.
    void expect_edit_over_its_field(HWND edit) {
        InlineEditField field;
        inline_edit_field(app, &field);
        RECT rect;
        GetWindowRect(edit, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        // Across the field, one line of its font high, in the field's middle:
        // a single-line edit draws its text at its top.
        EXPECT_EQ(rect.left, field.rect.left);
        EXPECT_EQ(rect.right, field.rect.right);
        EXPECT_GE(rect.top, field.rect.top);
        EXPECT_LE(rect.bottom, field.rect.bottom);
        EXPECT_LT(rect.bottom - rect.top, field.rect.bottom - field.rect.top) << "as high as its field";
        EXPECT_LE(abs((rect.top - field.rect.top) - (field.rect.bottom - rect.bottom)), 1) << "not in the middle";
    }

    HWND window = nullptr;
};

TEST_F(ApplierTest, TitleStatePropertyAndTheWakeUpTimer) {
    text_copy(app->title, TITLE_CAPACITY, u"09:00\u201309:30 \u2014 Writing");
    apply_effects(app, FX_TITLE);
    EXPECT_EQ(window_text(window), L"09:00\u201309:30 \u2014 Writing");

    for (int32_t state : {ROUND_PAUSED, ROUND_FINISHED, ROUND_RUNNING, ROUND_IDLE}) {
        app->progress_state = state;
        app->progress_permille = 250;
        apply_effects(app, FX_PROGRESS);
        EXPECT_EQ(reinterpret_cast<intptr_t>(GetPropW(window, as_wchar(ROUND_STATE_PROPERTY))), state);
    }

    // Idle with nothing pending: no timer; running: armed; idle again: the
    // earlier timer is killed.
    take_timer();
    apply_effects(app, 0);
    EXPECT_FALSE(take_timer());
    app->round_state = ROUND_RUNNING;
    app->stretch_tick_ms = take_clock_sample().tick_ms;
    apply_effects(app, 0);
    EXPECT_TRUE(take_timer());
    apply_effects(app, 0);
    app->round_state = ROUND_IDLE;
    apply_effects(app, FX_REPAINT);
    EXPECT_FALSE(take_timer());

    // Destroying comes last and arms nothing afterwards, also with an inline
    // edit open, which loses the focus on the way.
    app->round_state = ROUND_RUNNING;
    app->list_kind = LIST_PROJECT;
    app->list_open = 1;
    app->edit_kind = EDIT_NEW_PROJECT;
    apply_effects(app, FX_EDIT);
    HWND edit = shell_handles.edit_window;
    ASSERT_NE(edit, nullptr);
    apply_effects(app, FX_DESTROY | FX_REPAINT | FX_TITLE);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(edit));
}

// A second of a running Round asks the window for the changed digits and
// band of the Timer tab, and for nothing on the tabs that show no time.
TEST_F(ApplierTest, ATickInvalidatesOnlyWhatTheTabShowsOfTheTime) {
    app->round_length_ms = 25 * 60000;
    app->round_state = ROUND_RUNNING;
    app->stretch_tick_ms = take_clock_sample().tick_ms - 5000;  // the arc under way, not starting
    RECT client;
    GetClientRect(window, &client);
    for (int32_t tab : {TAB_TIMER, TAB_STATS, TAB_HISTORY, TAB_OPTIONS}) {
        SCOPED_TRACE(tab);
        app->tab = tab;
        apply_effects(app, FX_REPAINT);
        on_paint(window, app);
        ASSERT_FALSE(take_repaint(window)) << "the paint took the whole update region";
        app->stretch_tick_ms -= 1000;  // a second counted since the paint
        apply_effects(app, FX_REPAINT_TICK);
        RECT asked = {};
        bool pending = GetUpdateRect(window, &asked, FALSE) != 0;
        ValidateRect(window, nullptr);
        if (tab != TAB_TIMER) {
            EXPECT_FALSE(pending);
            continue;
        }
        EXPECT_TRUE(pending);
        EXPECT_LT((asked.right - asked.left) * (asked.bottom - asked.top),
                  (client.right - client.left) * (client.bottom - client.top) / 2);
    }
    free_main_frame();
}

TEST_F(ApplierTest, HotkeyFailureIsNotedAndRepaintedOnlyWhenItChanges) {
    // Ctrl+Shift+F11: a combination nothing else in the test prefix uses.
    const int32_t code = SHORTCUT_CTRL | SHORTCUT_SHIFT | VK_F11;
    const UINT modifiers = MOD_CONTROL | MOD_SHIFT;
    app->settings.option_values[OPT_REMIND_KEY] = code;
    HWND other = CreateWindowExW(0, L"QuorimoApplierTest", L"other", 0, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(RegisterHotKey(other, 7, modifiers, VK_F11));
    take_repaint(window);

    apply_effects(app, FX_HOTKEY);
    EXPECT_EQ(app->hotkey_failed, 1);
    EXPECT_TRUE(take_repaint(window));
    apply_effects(app, FX_HOTKEY);  // a second failure in a row does not repaint again
    EXPECT_EQ(app->hotkey_failed, 1);
    EXPECT_FALSE(take_repaint(window));

    UnregisterHotKey(other, 7);
    apply_effects(app, FX_HOTKEY);
    EXPECT_EQ(app->hotkey_failed, 0);
    EXPECT_TRUE(take_repaint(window));
    // Ours now: the same key with the same modifiers is taken.
    EXPECT_FALSE(RegisterHotKey(other, 7, modifiers, VK_F11));

    // Shortcut capture gives the key up, and a shortcut of 0 registers nothing.
    app->capturing_shortcut = 1;
    apply_effects(app, FX_HOTKEY);
    EXPECT_TRUE(RegisterHotKey(other, 7, modifiers, VK_F11));
    app->capturing_shortcut = 0;
    app->settings.option_values[OPT_REMIND_KEY] = 0;
    app->hotkey_failed = 1;
    apply_effects(app, FX_HOTKEY);
    EXPECT_EQ(app->hotkey_failed, 0);
    UnregisterHotKey(other, 7);
    DestroyWindow(other);
}

TEST_F(ApplierTest, InlineEditOpensOverItsFieldAndLeavesByEnterEscOrFocus) {
    add_project(1, u"Writing");
    app->list_open = 1;
    app->list_kind = LIST_PROJECT;
    app->edit_kind = EDIT_RENAME_PROJECT;
    app->rename_project_id = 1;
    app->edit_row = 1;
    apply_effects(app, FX_EDIT | FX_REPAINT);
    HWND edit = shell_handles.edit_window;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(class_name(edit), L"Edit");
    EXPECT_EQ(GetParent(edit), window);
    EXPECT_EQ(window_text(edit), L"Writing");
    EXPECT_EQ(GetFocus(), edit);
    DWORD start = 1, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 7u);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 40);
    EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE) & ES_CENTER, 0);
    EXPECT_NE(shell_handles.edit_font, nullptr);
    expect_edit_over_its_field(edit);

    // Enter on a rejected (empty) name keeps the edit open in the rejection colour.
    SetWindowTextW(edit, L"");
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(shell_handles.edit_window, edit);
    EXPECT_EQ(app->edit_invalid, 1);
    HDC dc = GetDC(edit);
    EXPECT_EQ(inline_edit_colors(app, dc), shell_handles.edit_invalid_brush);
    EXPECT_EQ(GetBkColor(dc), 0x20205Au);
    EXPECT_EQ(GetTextColor(dc), 0xE6EDF2u);
    ReleaseDC(edit, dc);
    // Esc closes it without committing; the focus returns to the window.
    SetWindowTextW(edit, L"Proofs");
    SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(shell_handles.edit_window, nullptr);
    EXPECT_EQ(shell_handles.edit_font, nullptr);
    EXPECT_EQ(app->edit_kind, EDIT_NONE);
    EXPECT_EQ(app->list_open, 0);
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(text16(app->projects.items[0].name), u"Writing");

    // The rename edit opened again, with `typed` in it.
    auto reopen_rename = [&](const wchar_t* typed) {
        app->list_open = 1;
        app->edit_kind = EDIT_RENAME_PROJECT;
        apply_effects(app, FX_EDIT);
        HWND reopened = shell_handles.edit_window;
        SetWindowTextW(reopened, typed);
        return reopened;
    };

    // Enter commits an accepted name.
    edit = reopen_rename(L"Proofs");
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(text16(app->projects.items[0].name), u"Proofs");

    // Moving the focus away cancels a name ...
    edit = reopen_rename(L"Drafts");
    SetFocus(window);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(app->edit_kind, EDIT_NONE);
    EXPECT_EQ(text16(app->projects.items[0].name), u"Proofs");

    // ... and commits a date, in a centred edit limited to ten characters.
    app->tab = TAB_STATS;
    app->stats.period = PERIOD_CUSTOM;
    app->stats.range_from = days_from_civil(2024, 4, 1);
    app->stats.range_to = days_from_civil(2024, 4, 30);
    app->edit_kind = EDIT_RANGE_FROM;
    apply_effects(app, FX_EDIT);
    edit = shell_handles.edit_window;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(window_text(edit), L"2024-04-01");
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 10);
    EXPECT_NE(GetWindowLongW(edit, GWL_STYLE) & ES_CENTER, 0);
    SetWindowTextW(edit, L"2024-04-10");
    SetFocus(window);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(app->stats.range_from, days_from_civil(2024, 4, 10));

    // FX_EDIT with no edit asked for closes an open one.
    app->edit_kind = EDIT_RANGE_TO;
    apply_effects(app, FX_EDIT);
    edit = shell_handles.edit_window;
    app->edit_kind = EDIT_NONE;
    apply_effects(app, FX_EDIT);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(shell_handles.edit_window, nullptr);
}

TEST_F(ApplierTest, AnEditFollowsItsFieldToANewDpiWithWhatWasTyped) {
    app->edit_kind = EDIT_NEW_PROJECT;
    apply_effects(app, FX_EDIT);
    HWND edit = shell_handles.edit_window;
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(edit, L"Half typ");
    SendMessageW(edit, EM_SETSEL, 3, 5);
    HFONT old_font = shell_handles.edit_font;

    compute_layout(&app->layout, 144, 1.0f);
    apply_effects(app, FX_PLACE_EDIT | FX_REPAINT);
    ASSERT_EQ(shell_handles.edit_window, edit);
    EXPECT_EQ(window_text(edit), L"Half typ");
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 5u);
    expect_edit_over_its_field(edit);
    InlineEditField field;
    inline_edit_field(app, &field);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    EXPECT_EQ(font, shell_handles.edit_font);
    EXPECT_NE(font, old_font);
    LOGFONTW described = {};
    ASSERT_NE(GetObjectW(font, sizeof described, &described), 0);
    EXPECT_EQ(abs(described.lfHeight), field.font_height);
    EXPECT_EQ(GetObjectType(old_font), 0u) << "the font of the old DPI was kept";
}

TEST_F(ApplierTest, AnEditLosingTheFocusToAnotherProgramClosesWithoutTakingItBack) {
    // When another program is activated the app's focus goes to no window;
    // handing it to the main window from the edit's loss of it would
    // activate the app again behind the user's back. Within the app the
    // focus moves on as before.
    struct Case {
        const char* where;
        HWND gaining;
        HWND focus_after;
    } cases[] = {
        {"to another program", nullptr, nullptr},
        {"to the main window", window, window},
    };
    for (const Case& c : cases) {
        SetFocus(window);
        app->edit_kind = EDIT_NEW_PROJECT;
        apply_effects(app, FX_EDIT);
        HWND edit = shell_handles.edit_window;
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(GetFocus(), edit);
        SetFocus(c.gaining);
        EXPECT_FALSE(IsWindow(edit)) << c.where;
        EXPECT_EQ(app->edit_kind, EDIT_NONE) << c.where;
        EXPECT_EQ(GetFocus(), c.focus_after) << c.where;
    }
}

TEST_F(ApplierTest, PopupShowsWithoutActivatingAndPostsItsButtons) {
    HWND foreground = GetForegroundWindow();
    HWND focus = GetFocus();
    app->notice.kind = NOTICE_TIMES_UP;
    app->notice.shown = 1;
    app->last_round.seconds = 1500;
    apply_effects(app, FX_SHOW_NOTICE | FX_BEEP | FX_FLASH);
    HWND popup = shell_handles.popup_window;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(class_name(popup), L"QuorimoPopup");
    EXPECT_EQ(window_text(popup), L"Time's up");
    EXPECT_TRUE(IsWindowVisible(popup));
    LONG_PTR ex_style = GetWindowLongPtrW(popup, GWL_EXSTYLE);
    EXPECT_EQ(ex_style & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
              WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    EXPECT_EQ(GetForegroundWindow(), foreground);
    EXPECT_EQ(GetFocus(), focus);
    EXPECT_EQ(text16(app->popup_text.title), u"Time's up!");
    EXPECT_EQ(text16(app->popup_text.body), u"25 min on No project. Take a short break.");

    // On the main window's monitor, laid out for its DPI.
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    RECT work = monitor.rcWork, rect;
    int32_t dpi = app->popup_dpi;
    EXPECT_EQ(dpi, static_cast<int32_t>(GetDpiForWindow(popup)));
    PopupLayout layout = layout_popup(dpi, &app->popup_text);
    GetWindowRect(popup, &rect);
    int32_t margin = popup_px(dpi, POPUP_MARGIN);
    EXPECT_EQ(rect.right, work.right - margin);
    EXPECT_EQ(rect.bottom, work.bottom - margin);
    EXPECT_EQ(rect.right - rect.left, layout.width);
    EXPECT_EQ(rect.bottom - rect.top, layout.height);

    // Buttons post their commands to the owner; the gap and the texts post nothing.
    take_commands(window);
    auto press = [&](Rect r, int32_t dx, int32_t dy) {
        SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + dx, r.top + dy));
    };
    press(layout.button1_rect, 1, 1);
    press(layout.button2_rect, -2, 1);  // the gap between the buttons
    press(layout.title_rect, 2, 2);
    press(layout.button2_rect, 1, 1);
    EXPECT_EQ(take_commands(window), (std::vector<WPARAM>{CMD_NOTICE_PRIMARY, CMD_NOTICE_SECONDARY}));
    EXPECT_EQ(SendMessageW(popup, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window), 0), MA_NOACTIVATE);

    // The reminders confirmation is shown last, over a notice of the same mask.
    app->toggle_notice_until_ms = take_clock_sample().tick_ms + 2500;
    apply_effects(app, FX_SHOW_NOTICE | FX_TOGGLE_NOTICE);
    EXPECT_EQ(text16(app->popup_text.title), u"Reminders on");
    EXPECT_EQ(app->popup_text.button1[0], 0);
    GetWindowRect(popup, &rect);
    EXPECT_EQ(rect.bottom - rect.top, popup_px(dpi, 82));
    EXPECT_EQ(rect.bottom, work.bottom - margin);

    apply_effects(app, FX_HIDE_NOTICE);
    EXPECT_FALSE(IsWindowVisible(popup));
    app->toggle_notice_until_ms = 0;
    apply_effects(app, FX_REFRESH_NOTICE);  // the notice is still meant to be shown
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(text16(app->popup_text.title), u"Time's up!");
    app->notice.shown = 0;
    apply_effects(app, FX_REFRESH_NOTICE);
    EXPECT_FALSE(IsWindowVisible(popup));
    EXPECT_EQ(shell_handles.popup_window, popup);  // hidden, never destroyed
    apply_effects(app, FX_STOP_FLASH);
}

// Drawing needs no window, so this runs without a display too.
using PopupFrameTest = EngineTest;

TEST_F(PopupFrameTest, CoversEveryPixelWithPanelButtonsAndTexts) {
    const int32_t dpi = 144;
    app->notice.kind = NOTICE_NEXT_ROUND;
    PopupText text;
    compose_notice(app, &text);
    PopupLayout layout = layout_popup(dpi, &text);
    std::vector<uint32_t> pixels = render_popup(dpi, &text, layout.width, layout.height);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(layout.width * layout.height));
    auto at = [&](int32_t x, int32_t y) { return pixels[y * layout.width + x]; };
    // Whether some pixel of `rect` differs from `fill`: a text was drawn there.
    auto drawn_over = [&](Rect rect, uint32_t fill) {
        for (int32_t y = rect.top; y < rect.bottom; y++)
            for (int32_t x = rect.left; x < rect.right; x++)
                if (at(x, y) != fill) return true;
        return false;
    };
    const uint32_t panel = COLOR_PANEL & 0xFFFFFF, accent = COLOR_ACCENT & 0xFFFFFF, line = COLOR_LINE & 0xFFFFFF;
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), UNTOUCHED), 0);
    EXPECT_EQ(at(0, 0), panel);
    EXPECT_EQ(at(layout.width - 1, layout.height - 1), panel);
    Rect b1 = layout.button1_rect, b2 = layout.button2_rect;
    EXPECT_EQ(at(b1.left, b1.top), accent);
    EXPECT_EQ(at(b1.right - 1, b1.bottom - 1), accent);
    EXPECT_EQ(at(b1.right, b1.top), panel);  // the gap
    EXPECT_EQ(at(b2.left, b2.top), line);
    EXPECT_EQ(at(b2.right - 1, b2.bottom - 1), line);
    EXPECT_EQ(at(b2.left, b2.bottom), panel);  // below the buttons
    EXPECT_TRUE(drawn_over(layout.title_rect, panel));
    EXPECT_TRUE(drawn_over(layout.body_rect, panel));
    EXPECT_TRUE(drawn_over(b1, accent));
    EXPECT_TRUE(drawn_over(b2, line));

    // Without buttons the lower part is gone and no accent is drawn.
    compose_toggle_notice(app, &text);
    layout = layout_popup(dpi, &text);
    pixels = render_popup(dpi, &text, layout.width, layout.height);
    EXPECT_EQ(layout.height, 123);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), UNTOUCHED), 0);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), accent), 0);
    EXPECT_TRUE(drawn_over(layout.title_rect, panel));
}

RegistryValue startup_value(const char16_t* subkey) {
    return read_registry_value(as_wchar(subkey), as_wchar(STARTUP_VALUE_NAME));
}

TEST_F(ApplierTest, StartupEntryIsWrittenOrRemovedAndReadBack) {
    // Whatever the prefix held before the test is put back afterwards.
    RegistryValue saved[2] = {startup_value(STARTUP_RUN_KEY), startup_value(STARTUP_APPROVED_KEY)};
    // A mark that the startup manager set to turn the entry off.
    const BYTE off_mark[12] = {3};
    RegistryValue marked{as_wchar(STARTUP_APPROVED_KEY), as_wchar(STARTUP_VALUE_NAME), true, REG_BINARY,
                         std::vector<BYTE>(off_mark, off_mark + 12)};
    EXPECT_TRUE(write_registry_value(marked));

    app->settings.option_values[OPT_AUTOSTART] = 1;
    apply_effects(app, FX_AUTOSTART);
    EXPECT_EQ(app->settings.option_values[OPT_AUTOSTART], 1);
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    RegistryValue run = startup_value(STARTUP_RUN_KEY);
    ASSERT_TRUE(run.present);
    EXPECT_EQ(run.type, static_cast<DWORD>(REG_SZ));
    std::wstring expected = L"\"" + std::wstring(path) + L"\" --minimized";
    ASSERT_EQ(run.data.size(), (expected.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(run.data.data())), expected);
    EXPECT_FALSE(startup_value(STARTUP_APPROVED_KEY).present);

    EXPECT_TRUE(write_registry_value(marked));
    app->settings.option_values[OPT_AUTOSTART] = 0;
    apply_effects(app, FX_AUTOSTART);
    EXPECT_EQ(app->settings.option_values[OPT_AUTOSTART], 0);
    EXPECT_FALSE(startup_value(STARTUP_RUN_KEY).present);
    EXPECT_FALSE(startup_value(STARTUP_APPROVED_KEY).present);

    for (const RegistryValue& value : saved) EXPECT_TRUE(write_registry_value(value));
}

TEST_F(ApplierTest, EveryTaskbarButtonCreatedReplacesTheTaskbarInterface) {
    app->progress_state = ROUND_RUNNING;
    app->progress_permille = 400;
    on_taskbar_button_created(app);
    ITaskbarList3* first = shell_handles.taskbar_list;
    ASSERT_NE(first, nullptr);
    first->AddRef();
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetPropW(window, as_wchar(ROUND_STATE_PROPERTY))), ROUND_RUNNING);
    // The message again, as after a restart of Explorer: the object of the
    // old taskbar is let go and a new one carries the progress.
    app->progress_state = ROUND_FINISHED;
    on_taskbar_button_created(app);
    EXPECT_NE(shell_handles.taskbar_list, nullptr);
    EXPECT_NE(shell_handles.taskbar_list, first);
    EXPECT_EQ(first->Release(), 0u) << "the replaced taskbar interface was not released";
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetPropW(window, as_wchar(ROUND_STATE_PROPERTY))), ROUND_FINISHED);
}

}  // namespace

TEST_F(ApplierTest, ARefusedForegroundFlashesTheTaskbarButtonInstead) {
    FakeShell shell;
    struct Case {
        const char* answers;
        const char* requests;
    } cases[] = {
        {"foreground 0\n", "foreground refused\nflash until-foreground\n"},
        {"foreground 1\n", "foreground granted\n"},
    };
    for (const Case& c : cases) {
        shell.answer(c.answers);
        apply_effects(app, FX_BRING_FORWARD);
        EXPECT_EQ(shell.take_requests(), c.requests) << c.answers;
    }
}

TEST_F(ApplierTest, TheQuietTimeHoldsOnlyTheNoticesTheUserDidNotAskFor) {
    FakeShell shell;
    shell.answer("quiet 2\n");
    struct Case {
        NoticeKind kind;
        bool shown;
    } cases[] = {{NOTICE_TIMES_UP, true}, {NOTICE_NEXT_ROUND, false}};
    for (const Case& c : cases) {
        app->notice = {c.kind, 1, 0, 0};
        app->notice_waiting = 0;
        app->last_round.seconds = 1500;
        apply_effects(app, FX_SHOW_NOTICE | FX_BEEP);
        HWND popup = shell_handles.popup_window;
        EXPECT_EQ(popup != nullptr && IsWindowVisible(popup), c.shown) << c.kind;
        EXPECT_EQ(app->notice_waiting, c.shown ? 0 : 1) << c.kind;
    }
}

TEST_F(ApplierTest, ANoticeDueInQuietHoursWaitsAndShowsWhenTheyEnd) {
    FakeShell shell;
    shell.answer("quiet 1\n");
    app->notice.kind = NOTICE_TIMES_UP;
    app->notice.shown = 1;
    app->last_round.seconds = 1500;
    apply_effects(app, FX_SHOW_NOTICE | FX_BEEP | FX_FLASH);
    HWND popup = shell_handles.popup_window;
    EXPECT_TRUE(popup == nullptr || !IsWindowVisible(popup));
    EXPECT_EQ(app->notice_waiting, 1);
    EXPECT_TRUE(take_repaint(window)) << "the window does not say that a notice waits";
    EXPECT_TRUE(take_timer()) << "nothing wakes the app to ask again";

    apply_effects(app, 0);  // a wake-up while still quiet
    popup = shell_handles.popup_window;
    EXPECT_TRUE(popup == nullptr || !IsWindowVisible(popup));

    shell.answer("quiet 0\n");
    apply_effects(app, 0);  // the next wake-up
    popup = shell_handles.popup_window;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(app->notice_waiting, 0);
    EXPECT_TRUE(take_repaint(window));
}
