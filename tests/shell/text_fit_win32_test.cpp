// Every text that the main window (its three tabs and the overlays), the
// notice popup and the setup window can draw, measured with the real GDI
// font as it is drawn, against the rectangle it is drawn in, at 96, 120 and
// 144 DPI and (for the main window) the UI scales 1.0, 1.5 and 2.0: none
// may be cut off or wrap out of its box. Under Wine the stand-in for Segoe
// UI is wider than the real face, so a text that fits here fits on Windows.
#include "platform/win32_api.h"
#include "platform/win32_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/rounds_log.h"
#include "engine/engine_fixture.h"
#include "engine/history_handlers.h"
#include "engine/input_handlers.h"
#include "engine/notice_text.h"
#include "layout/layout.h"
#include "platform/gdi_text_win32.h"
#include "platform/offscreen_bitmap_win32.h"
#include "setup/setup_layout.h"
#include "setup/setup_text_win32.h"
#include "shell/paint_win32.h"
#include "shell/popup_window_win32.h"
#include "text/text_format.h"
#include "text/utf_convert.h"
#include "ui/popup_layout.h"

namespace {

// What the watcher found, and where the frame being drawn comes from.
std::vector<std::string> misfits;
// Set it before each drawing: measure is given only the DC, text, box and flags, so this is how a
// misfit says which state, page and DPI it came from.
std::string scene;

std::string utf8(const char16_t* text) {
    std::string out;
    for (const char16_t* c = text; *c != 0; c++) out += *c < 0x80 ? static_cast<char>(*c) : '?';
    return out;
}

// Measures `text` with the font selected in `dc`: one line as wide as it
// needs, or wrapped at the box's width as DrawTextW wraps it.
void measure(HDC dc, const char16_t* text, const RECT* box, UINT flags) {
    // No text means nothing to cut off, and utf8 below would read through a null pointer.
    if (text == nullptr || text[0] == 0) return;
    RECT needed = *box;
    bool wraps = (flags & DT_WORDBREAK) != 0;
    // The right edge is moved far out, so the box's own width cannot limit the width measured for
    // an unwrapped text.
    if (!wraps) needed.right = needed.left + 100000;
    // DT_CALCRECT makes DrawTextW size the rectangle and draw nothing. Only the flags that affect
    // the size are passed on; ellipsis flags are dropped, so a text that would be shortened is
    // measured at its full length. DT_NOPREFIX has to stay, because without it an "&" marks an
    // access key and takes no width. When wrapping, the height grows, and the width grows only if
    // a single word is wider than the box, which the width check then catches.
    DrawTextW(dc, as_wchar(text), -1, &needed, (flags & (DT_SINGLELINE | DT_WORDBREAK | DT_NOPREFIX)) | DT_CALCRECT);
    int32_t width = needed.right - needed.left;
    // The internal leading above the tallest letters is room for accents,
    // which these texts do not have: a box may cut into it unseen.
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    int32_t height = needed.bottom - needed.top - metrics.tmInternalLeading;
    int32_t box_width = box->right - box->left;
    int32_t box_height = box->bottom - box->top;
    // A path is the user's and is shortened in the middle by design.
    bool width_fits = (flags & DT_PATH_ELLIPSIS) != 0 || width <= box_width;
    // A shortened path is excused for its width only; its height must still fit.
    if (width_fits && height <= box_height) return;
    misfits.push_back(scene + ": \"" + utf8(text) + "\" needs " + std::to_string(width) + "x" + std::to_string(height) +
                      (wraps ? " (wrapped)" : "") + ", its box is " + std::to_string(box_width) + "x" +
                      std::to_string(box_height));
}

// Runs the real painting code with measure installed as the watcher of text drawing. Misfits
// gather over all the frames of a test and are reported together by expect_no_misfits, so one run
// shows every text that needs work.
class TextFitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_data_folder();
        add_project(1, u"Writing");
        add_project(2, u"Deep work");
        add_project(3, u"Reading");
        add_project(4, u"Admin");
        app->current_project_id = 1;
        std::string rows;
        // Today, yesterday, this year and long ago, so that every period shows lines.
        for (const char* day : {"2024-05-01", "2024-04-30", "2024-01-15", "2019-07-04"}) {
            for (int32_t id = 1; id <= 4; id++) {
                // The seconds agree with the two times: 08:00 to 09:59 is 119 minutes, or 7140 s.
                // The ids 1 to 4 are the projects added above, which gives four rows a day and 16
                // in all.
                rows += std::string(day) + "T08:00:00," + day + "T09:59:00,7140," + std::to_string(id) + "\n";
            }
        }
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), std::string(ROUNDS_HEADER) + rows));
        // The list is a namespace variable and outlives the fixture, so findings of an earlier
        // test have to go first.
        misfits.clear();
        watch_text_drawing(measure);
    }
    void TearDown() override {
        // The watcher is not tied to the fixture: left in place, it would go on measuring text
        // drawn by tests that run later in the same process.
        watch_text_drawing(nullptr);
        EngineTest::TearDown();
    }

    // The main window as the app paints it, in the state `set_up` makes
    // from a fresh one.
    void paint_main_window(const char* name, int32_t dpi, float scale, void (*set_up)(AppState*, ClockSample)) {
        ClockSample s = at_ms(0);
        // From here to load_settings the state that scenes change is put back, because all scenes
        // share one app. A scene that changes a further field may need it reset here too, or it
        // carries over into the scenes after it.
        switch_tab(app, s, TAB_TIMER);
        app->round_state = ROUND_IDLE;
        app->list_open = 0;
        app->list_hover = -1;
        app->confirm_kind = CONFIRM_NONE;
        app->capturing_shortcut = 0;
        app->hotkey_failed = 0;
        app->reassign_error = 0;
        app->pending.count = 0;
        app->stats.period = PERIOD_TODAY;
        load_settings(&app->settings, u"");
        // Has to come before the bitmap is made, which takes its size from this layout.
        compute_layout(&app->layout, dpi, scale);
        set_up(app, s);
        scene = std::string(name) + " at " + std::to_string(dpi) + " dpi, scale " + std::to_string(scale);
        OffscreenBitmap target;
        // A failed ASSERT returns from this helper only; the test's loops go on with the next
        // scene.
        ASSERT_TRUE(make_offscreen_bitmap(nullptr, app->layout.client_width, app->layout.client_height, &target));
        paint_frame(target.dc, app, s);
        free_offscreen_bitmap(&target);
    }

    // Joins the findings into a single failure, one misfit to a line. Call it after the last
    // drawing, as it sees only what has been collected by then.
    void expect_no_misfits() {
        std::string all;
        for (const std::string& misfit : misfits) all += misfit + "\n";
        EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit:\n" << all;
    }
};

// Puts the app in the middle or at the end of a Round without running the clock. The figures agree
// with each other: 1080000 ms counted is 18 minutes, and the Round's start lies 1080 s before the
// sample. The last Round is 30 minutes (1800 s) of project 2.
void run_round(AppState* app, ClockSample s, int32_t state) {
    app->round_state = state;
    app->counted_ms = 1080000;
    // The current stretch begins at the very sample that is painted, so no time has passed in it
    // yet.
    app->stretch_tick_ms = s.tick_ms;
    app->stretch_wall = s.wall;
    app->round_start_wall = s.wall - 1080;
    app->paused_tick_ms = s.tick_ms;
    app->last_round = RoundRecord{s.wall - 1800, s.wall, 1800, 2};
}

// The period and range are set before the switch, so they are in place when the tab opens. With
// the sample on 2024-05-01, 400 days back is 2023-03-28: the custom range spans two calendar
// years, takes in the three later days of rounds.csv and leaves out 2019.
void stats_tab(AppState* app, ClockSample s, int32_t period) {
    app->stats.period = period;
    app->stats.range_from = day_number_of(s.wall) - 400;
    app->stats.range_to = day_number_of(s.wall);
    switch_tab(app, s, TAB_STATS);
}

// The History tab in `view` on the span holding `day`, the figures of bar
// `shown` showing (-1 for none).
void history_tab(AppState* app, ClockSample s, int32_t view, DayNumber day, int32_t shown) {
    switch_tab(app, s, TAB_HISTORY);
    // The view is chosen by a click, as a user would; the control's id is the family's base plus
    // the view. It comes before the span, because which days are shown around `day` depends on the
    // view.
    on_click(app, s, CTL_HISTORY_VIEW + view);
    show_history_span(app, s, day);
    // Bars count from 0: 29 is the 30th of a month, 8 is September, and 2 is the Wednesday of a
    // week that starts on Monday.
    app->history_hover = shown;
}

// `set_up` is a plain function pointer, so the lambdas in the table cannot capture anything; all
// they use comes through the two parameters. It runs after the common reset and the layout, and so
// states only what differs from an idle Timer tab.
struct MainScene {
    const char* name;
    void (*set_up)(AppState* app, ClockSample s);
};

// Each entry is painted nine times, at three DPIs by three scales, so its set-up must give the
// same state when it is run again.
const MainScene MAIN_SCENES[] = {
    {"timer, idle", [](AppState*, ClockSample) {}},
    {"timer, running", [](AppState* a, ClockSample s) { run_round(a, s, ROUND_RUNNING); }},
    {"timer, paused", [](AppState* a, ClockSample s) { run_round(a, s, ROUND_PAUSED); }},
    {"timer, finished, counting up",
     [](AppState* a, ClockSample s) {
         run_round(a, s, ROUND_FINISHED);
         a->settings.countup = 1;
     }},
    {"timer, Rounds not saved",
     [](AppState* a, ClockSample) {
         a->pending.count = 12;
         a->pending.reason = FILE_ERROR_IN_USE;
     }},
    {"timer, project list",
     [](AppState* a, ClockSample) {
         open_list(a, LIST_PROJECT);
         // Row 0 is the entry for no project, so row 2 is project 2. The row under the mouse also
         // shows its rename and delete cells beside the name.
         a->list_hover = 2;
     }},
    {"timer, delete confirmation",
     [](AppState* a, ClockSample) {
         a->confirm_kind = CONFIRM_DELETE_PROJECT;
         a->delete_project_id = 2;
     }},
    {"timer, quit confirmation",
     [](AppState* a, ClockSample s) {
         run_round(a, s, ROUND_RUNNING);
         a->confirm_kind = CONFIRM_QUIT;
     }},
    {"timer, quit with Rounds not saved",
     [](AppState* a, ClockSample) {
         a->pending.count = 1;
         a->pending.reason = FILE_ERROR_DISK_FULL;
         a->confirm_kind = CONFIRM_QUIT_UNSAVED;
     }},
    {"stats, today", [](AppState* a, ClockSample s) { stats_tab(a, s, PERIOD_TODAY); }},
    {"stats, this week", [](AppState* a, ClockSample s) { stats_tab(a, s, PERIOD_THIS_WEEK); }},
    {"stats, last month, nothing recorded", [](AppState* a, ClockSample s) { stats_tab(a, s, PERIOD_LAST_MONTH); }},
    {"stats, all time, expanded",
     [](AppState* a, ClockSample s) {
         stats_tab(a, s, PERIOD_ALL_TIME);
         on_click(a, s, CTL_STATS_NAME + 0);
     }},
    {"stats, custom range", [](AppState* a, ClockSample s) { stats_tab(a, s, PERIOD_CUSTOM); }},
    {"stats, period list at the top",
     [](AppState* a, ClockSample s) {
         stats_tab(a, s, PERIOD_TODAY);
         open_list(a, LIST_PERIOD);
     }},
    {"stats, period list at the end",
     [](AppState* a, ClockSample s) {
         stats_tab(a, s, PERIOD_CUSTOM);
         open_list(a, LIST_PERIOD);
     }},
    {"stats, reassign list",
     [](AppState* a, ClockSample s) {
         stats_tab(a, s, PERIOD_ALL_TIME);
         on_click(a, s, CTL_STATS_NAME + 0);
         // Depends on the click before it: the first expands the top project, and only then is the
         // next name line one of its Rounds, whose click opens the reassign list.
         on_click(a, s, CTL_STATS_NAME + 1);
     }},
    {"stats, a Round not moved",
     [](AppState* a, ClockSample s) {
         stats_tab(a, s, PERIOD_ALL_TIME);
         a->reassign_error = FILE_ERROR_IN_USE;
     }},
    {"stats, lines of rounds.csv that could not be read",
     [](AppState* a, ClockSample s) {
         stats_tab(a, s, PERIOD_ALL_TIME);
         a->stats.unreadable_lines = INT32_MAX;  // the widest count
     }},
    {"stats, nothing recorded, one line that could not be read",
     [](AppState* a, ClockSample s) {
         stats_tab(a, s, PERIOD_LAST_MONTH);
         a->stats.unreadable_lines = 1;
     }},
    {"stats, a pending Round not moved",
     [](AppState* a, ClockSample s) {
         stats_tab(a, s, PERIOD_ALL_TIME);
         // The field holds either a FILE_ERROR_ value or this reason, which has a text of its own;
         // the reset puts it back to 0.
         a->reassign_error = REASSIGN_OF_PENDING_ROUND;
     }},
    {"history, this week, Wednesday shown",
     [](AppState* a, ClockSample s) { history_tab(a, s, HISTORY_WEEK, day_number_of(s.wall), 2); }},
    {"history, a week across two years",
     [](AppState* a, ClockSample s) { history_tab(a, s, HISTORY_WEEK, days_from_civil(2024, 12, 31), 0); }},
    {"history, a month, its last day shown",
     [](AppState* a, ClockSample s) { history_tab(a, s, HISTORY_MONTH, days_from_civil(2024, 4, 30), 29); }},
    {"history, a year, September shown",
     [](AppState* a, ClockSample s) { history_tab(a, s, HISTORY_YEAR, day_number_of(s.wall), 8); }},
    {"history, a year long ago",
     [](AppState* a, ClockSample s) { history_tab(a, s, HISTORY_YEAR, days_from_civil(2019, 7, 4), 6); }},
    {"history, a project's month with the focus on a cell",
     [](AppState* a, ClockSample s) {
         history_tab(a, s, HISTORY_MONTH, day_number_of(s.wall), -1);
         set_history_filter(a, s, 3);
         // No bar is hovered here (-1 above), so the cell is picked out by the keyboard focus
         // alone.
         a->focus_control = CTL_HISTORY_BAR + 0;
         a->focus_ring = 1;
     }},
    {"history, filter list",
     [](AppState* a, ClockSample s) {
         history_tab(a, s, HISTORY_WEEK, day_number_of(s.wall), -1);
         open_list(a, LIST_HISTORY_FILTER);
     }},
    {"options", [](AppState* a, ClockSample s) { switch_tab(a, s, TAB_OPTIONS); }},
    {"options, running, idle pause off",
     [](AppState* a, ClockSample s) {
         run_round(a, s, ROUND_RUNNING);
         a->settings.option_values[OPT_IDLE] = 0;
         a->settings.option_values[OPT_MINUTES] = 120;
         switch_tab(a, s, TAB_OPTIONS);
     }},
    {"options, capturing the shortcut",
     [](AppState* a, ClockSample s) {
         switch_tab(a, s, TAB_OPTIONS);
         a->capturing_shortcut = 1;
     }},
    {"options, shortcut taken by another app",
     [](AppState* a, ClockSample s) {
         switch_tab(a, s, TAB_OPTIONS);
         // Only the flag is set; the scene registers no hotkey, so the result does not depend on
         // what other programs hold.
         a->hotkey_failed = 1;
     }},
};

}  // namespace

// Draws the main window, the popup and the setup window in turn. Nothing is checked along the way
// except that each bitmap could be made; the misfits of all three parts are judged by the last
// line.
TEST_F(TextFitTest, EveryTextFitsItsBoxAtEveryDpiAndScale) {
    for (int32_t dpi : {96, 120, 144}) {
        for (float scale : {1.0f, 1.5f, 2.0f}) {
            for (const MainScene& main : MAIN_SCENES) paint_main_window(main.name, dpi, scale, main.set_up);
        }
    }

    // The popup has no UI scale: its size follows the DPI only.
    struct NoticeCase {
        const char* name;
        int32_t kind;     // a NoticeKind, or -1 for a brief notice
        int32_t brief;    // BriefNotice
        int32_t seconds;  // the Round's length, or the recovered one's
    };
    // The lengths bring out different wordings of a duration: 7200 s is two hours, 5400 s an hour
    // and a half, and 45 s is less than a minute.
    const NoticeCase notices[] = {
        {"time's up", NOTICE_TIMES_UP, 0, 7200},
        {"time's up, short", NOTICE_TIMES_UP, 0, 45},
        {"still there", NOTICE_IDLE, 0, 0},
        {"next Round", NOTICE_NEXT_ROUND, 0, 0},
        {"reminders on", -1, BRIEF_REMINDERS, 0},
        {"Rounds not saved", -1, BRIEF_NOT_SAVED, 0},
        {"Rounds saved", -1, BRIEF_SAVED, 0},
        {"Round recovered", -1, BRIEF_RECOVERED, 5400},
        {"Rounds taken over", -1, BRIEF_TAKEN_OVER, 0},
        {"file kept", -1, BRIEF_LEFT_KEPT, 0},
        {"damaged file kept", -1, BRIEF_SET_ASIDE, 0},
    };
    for (int32_t dpi : {96, 120, 144}) {
        for (const NoticeCase& notice : notices) {
            scene = std::string("popup, ") + notice.name + " at " + std::to_string(dpi) + " dpi";
            app->settings.option_values[OPT_IDLE_MINUTES] = 60;
            // Starts at 0 and ends at `seconds`, so the two times and the length agree whatever
            // the case's length is.
            app->last_round = RoundRecord{0, notice.seconds, notice.seconds, 2};
            // The longest names and counts these notices can hold.
            app->leftover_news = LeftoverNews{12345, notice.seconds, u"round-checkpoint-2.csv",
                                              u"round-checkpoint-2.csv", u"round-checkpoint-2.damaged-99.csv"};
            app->pending.count = 3;
            app->pending.reason = FILE_ERROR_IN_USE;
            // Made empty for each notice, so nothing of the previous one is left in it.
            PopupText text = {};
            if (notice.kind >= 0) {
                app->notice.kind = notice.kind;
                compose_notice(app, &text);
            } else {
                // Despite its name, compose_toggle_notice is used for every brief notice here, not
                // only for reminders being switched on.
                app->brief_notice = notice.brief;
                compose_toggle_notice(app, &text);
            }
            // The popup is sized from the very text that is drawn next. The bitmap's size plays no
            // part in the check, which compares each text with the box given to its own draw call.
            PopupLayout layout = layout_popup(dpi, &text);
            OffscreenBitmap target;
            ASSERT_TRUE(make_offscreen_bitmap(nullptr, layout.width, layout.height, &target));
            draw_popup(target.dc, dpi, &text);
            free_offscreen_bitmap(&target);
        }
    }

    // Every page of the setup window with each of its texts.
    struct Page {
        int32_t page;
        const char16_t* heading;
        const char16_t* body;  // none: the kept-data message
    };
    // A page stands here once for each heading and body it can carry, so a new message needs a row
    // of its own to be measured.
    const Page pages[] = {
        {PAGE_INSTALL, TEXT_EMPTY, TEXT_EMPTY},
        {PAGE_APP_RUNNING, TEXT_RUNNING_HEADING, TEXT_RUNNING_BODY},
        {PAGE_APP_RUNNING, TEXT_NOT_CLOSED_HEADING, TEXT_NOT_CLOSED_BODY},
        {PAGE_INSTALLED, TEXT_INSTALLED_HEADING, TEXT_INSTALLED_BODY},
        {PAGE_FAILED, TEXT_INSTALL_FAILED_HEADING, TEXT_SETUP_DAMAGED_BODY},
        {PAGE_FAILED, TEXT_INSTALL_FAILED_HEADING, TEXT_FOLDER_FAILED_BODY},
        {PAGE_FAILED, TEXT_INSTALL_FAILED_HEADING, TEXT_APP_WRITE_FAILED_BODY},
        {PAGE_FAILED, TEXT_INSTALL_FAILED_HEADING, TEXT_UNINSTALLER_FAILED_BODY},
        {PAGE_FAILED, TEXT_UNINSTALL_FAILED_HEADING, TEXT_APP_REMOVE_FAILED_BODY},
        {PAGE_FAILED, TEXT_INSTALL_FAILED_HEADING, TEXT_FOREIGN_UNINSTALLER_BODY},
        {PAGE_FAILED, TEXT_INSTALL_FAILED_HEADING, TEXT_OTHER_SETUP_BODY},
        {PAGE_FAILED, TEXT_UNINSTALL_FAILED_HEADING, TEXT_OTHER_SETUP_BODY},
        {PAGE_UNINSTALL, TEXT_UNINSTALL_HEADING, TEXT_UNINSTALL_BODY},
        {PAGE_UNINSTALLED, TEXT_UNINSTALLED_HEADING, TEXT_DATA_DELETED_BODY},
        {PAGE_UNINSTALLED, TEXT_UNINSTALLED_HEADING, nullptr},
    };
    for (int32_t dpi : {96, 120, 144}) {
        HFONT fonts[SETUP_FONT_COUNT] = {};
        // The fonts depend on the DPI, so a set is made for each one and shared by all the pages
        // drawn at it.
        create_setup_fonts(fonts, dpi);
        for (const Page& page : pages) {
            for (bool cues : {false, true}) {  // the access keys underlined once the keyboard is in use
                static SetupState setup;
                // The object is static and keeps what the last page left in it, hence the reset on
                // each pass.
                setup = SetupState{};
                setup.page = page.page;
                // Relies on the order of the PAGE_ values: whatever is at or above PAGE_UNINSTALL
                // counts as uninstalling. A new page that belongs to installing has to be numbered
                // below it.
                setup.uninstall_mode = page.page >= PAGE_UNINSTALL ? 1 : 0;
                text_copy(setup.install_dir, SETUP_PATH_CAPACITY,
                          u"C:\\Users\\Dana\\AppData\\Local\\Programs\\Quorimo");
                (void)format_text(setup.kept_data_message, KEPT_DATA_MESSAGE_CAPACITY, u"Your data was kept in %ls.",
                                  u"C:\\Users\\Dana\\AppData\\Roaming\\Quorimo");
                setup.heading = page.heading;
                // For the kept-data page the body points at the buffer inside `setup` itself, so
                // it holds only until the next pass resets the object.
                setup.body = page.body != nullptr ? page.body : setup.kept_data_message;
                // The name is the same with and without cues, so a text that fails in both is
                // listed twice.
                scene = "setup page " + std::to_string(page.page) + " at " + std::to_string(dpi) + " dpi";
                int32_t width = 0, height = 0;
                setup_client_size(dpi, &width, &height);
                OffscreenBitmap target;
                ASSERT_TRUE(make_offscreen_bitmap(nullptr, width, height, &target));
                SetBkMode(target.dc, TRANSPARENT);
                draw_setup_texts(target.dc, &setup, dpi, fonts, cues);
                free_offscreen_bitmap(&target);
            }
        }
        // Comes after every page's bitmap and its DC are freed, since a font should not be deleted
        // while a DC still has it selected.
        delete_setup_fonts(fonts);
    }
    expect_no_misfits();
}
