// The input handlers: the order of the modal layers, the drop-down lists,
// the commits of the inline edit, the Stats table, the wheel, the hover and
// the WM_COMMAND ids. Files are checked byte for byte where a handler
// writes them.
#include <string>

#include "data/local_time.h"
#include "data/text_file.h"
#include "engine/engine_fixture.h"
#include "engine/input_handlers.h"
#include "engine/round_machine.h"
#include "layout/layout.h"
#include "engine/stats_handlers.h"
#include "state/list_entries.h"

namespace {

const Effects CLOSED_EDIT = FX_CLOSE_EDIT | FX_REPAINT;

class InputTest : public EngineTest {
protected:
    void add_projects(int32_t count) {
        for (int32_t id = 1; id <= count; id++) {
            std::u16string name =
                u"P" + std::u16string(1, (char16_t)(u'0' + id / 10)) + std::u16string(1, (char16_t)(u'0' + id % 10));
            add_project(id, name.c_str());
        }
    }
    void write_rounds(const std::string& rows) {
        ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"), std::string(ROUNDS_HEADER) + rows));
    }
    std::string file(const char* name) const {
        FileBytes bytes = read_file_bytes(folder.file(name));
        return bytes.found ? bytes.bytes : std::string("<missing>");
    }
    int32_t lines() const { return app->stats.row_count + app->stats.round_row_count; }
};

DayNumber today() { return day_number_of(BASE_WALL); }

}  // namespace

TEST_F(InputTest, ListsOpenWithTheCurrentValueInViewAndScrollWithinTheirEntries) {
    add_projects(10);
    add_project(11, u"Gone", 1);  // deleted: in no list
    struct Case {
        int32_t kind;
        int32_t current;  // current project, period or reassigned Round's project
        int32_t open_scroll;
        int32_t wheel_downs;  // notches toward the user after opening
        int32_t final_scroll;
    } cases[] = {
        {LIST_PROJECT, 8, 3, 0, 3},   // entry 8 of 12, at the bottom row
        {LIST_PROJECT, 5, 0, 0, 0},   // entry 5 fits the first six rows
        {LIST_PROJECT, 6, 1, 9, 6},   // 12 entries scroll to 6 at most
        {LIST_PROJECT, 0, 0, -3, 0},  // never above the top
        {LIST_PROJECT, 11, 0, 0, 0},  // a deleted current project is not listed
        {LIST_PERIOD, PERIOD_CUSTOM, 3, 1, 3},
        {LIST_REASSIGN + 4, 10, 5, 1, 5},  // 11 entries, no "+ New project"
    };
    for (const Case& c : cases) {
        app->current_project_id = c.kind == LIST_PROJECT ? c.current : 0;
        app->stats.period = c.kind == LIST_PERIOD ? c.current : 0;
        app->reassign_project_id = c.kind >= LIST_REASSIGN ? c.current : 0;
        app->list_hover = 4;
        EXPECT_EQ(open_list(app, c.kind), FX_REPAINT);
        EXPECT_EQ(app->list_open, 1);
        EXPECT_EQ(app->list_kind, c.kind);
        EXPECT_EQ(app->list_hover, -1);
        EXPECT_EQ(app->list_scroll, c.open_scroll) << "kind " << c.kind << " current " << c.current;
        for (int32_t n = 0; n < (c.wheel_downs < 0 ? -c.wheel_downs : c.wheel_downs); n++) {
            int32_t before = app->list_scroll;
            Effects effects = on_wheel(app, at_ms(0), CTL_NONE, c.wheel_downs < 0 ? 120 : -120);
            EXPECT_EQ(effects, app->list_scroll != before ? FX_REPAINT : 0u);
        }
        EXPECT_EQ(app->list_scroll, c.final_scroll) << "kind " << c.kind << " current " << c.current;
    }
    // A click on visible row i picks entry list_scroll + i.
    app->current_project_id = 8;
    open_list(app, LIST_PROJECT);
    on_click(app, at_ms(0), CTL_LIST_ROW + 1);
    EXPECT_EQ(app->current_project_id, 4);
    EXPECT_EQ(app->list_open, 0);
}

TEST_F(InputTest, EachInputMeetsTheModalLayersInTheirOrder) {
    add_projects(2);
    enum Input {
        CLICK,
        KEY,
        WHEEL
    };
    struct Case {
        const char* name;
        int32_t capturing, confirm, edit, list;
        int input, arg;
        Effects effects;
        int32_t capturing_after, confirm_after, edit_after, list_after, round_after;
    } cases[] = {
        {"click on the shortcut field only ends the capture", 1, 0, 0, 0, CLICK, CTL_OPTION_ROW + OPT_REMIND_KEY,
         FX_HOTKEY | FX_REPAINT, 0, 0, 0, 0, ROUND_IDLE},
        {"another click ends the capture and still acts", 1, 0, 0, 0, CLICK, CTL_TAB_TIMER, FX_HOTKEY | FX_REPAINT, 0,
         0, 0, 0, ROUND_IDLE},
        {"capture ends before the box takes its button", 1, CONFIRM_DELETE_PROJECT, 0, 0, CLICK, CTL_CONFIRM_CANCEL,
         FX_HOTKEY | FX_REPAINT, 0, 0, 0, 0, ROUND_IDLE},
        {"the box swallows other controls", 0, CONFIRM_DELETE_PROJECT, 0, 1, CLICK, CTL_START_PAUSE, 0, 0,
         CONFIRM_DELETE_PROJECT, 0, 1, ROUND_IDLE},
        {"the box swallows keys but Esc", 0, CONFIRM_DELETE_PROJECT, 0, 0, KEY, KEY_TOGGLE, 0, 0,
         CONFIRM_DELETE_PROJECT, 0, 0, ROUND_IDLE},
        {"Esc closes the box, not the list", 0, CONFIRM_DELETE_PROJECT, 0, 1, KEY, KEY_ESCAPE, FX_REPAINT, 0, 0, 0, 1,
         ROUND_IDLE},
        {"the box swallows the wheel", 0, CONFIRM_QUIT, 0, 1, WHEEL, -120, 0, 0, CONFIRM_QUIT, 0, 1, ROUND_IDLE},
        {"an open edit takes no click", 0, 0, EDIT_NEW_PROJECT, 1, CLICK, CTL_LIST_ROW + 1, 0, 0, 0, EDIT_NEW_PROJECT,
         1, ROUND_IDLE},
        {"an open edit takes no key", 0, 0, EDIT_NEW_PROJECT, 1, KEY, KEY_ESCAPE, 0, 0, 0, EDIT_NEW_PROJECT, 1,
         ROUND_IDLE},
        {"an open edit takes no wheel", 0, 0, EDIT_NEW_PROJECT, 1, WHEEL, -120, 0, 0, 0, EDIT_NEW_PROJECT, 1,
         ROUND_IDLE},
        {"a click outside the list only closes it", 0, 0, 0, 1, CLICK, CTL_START_PAUSE, FX_REPAINT, 0, 0, 0, 0,
         ROUND_IDLE},
        {"confirm without a box closes the list like any outside click", 0, 0, 0, 1, CLICK, CTL_CONFIRM_OK, FX_REPAINT,
         0, 0, 0, 0, ROUND_IDLE},
        {"Esc closes the list without minimizing", 0, 0, 0, 1, KEY, KEY_ESCAPE, FX_REPAINT, 0, 0, 0, 0, ROUND_IDLE},
        {"other keys do nothing while the list is open", 0, 0, 0, 1, KEY, KEY_TOGGLE, 0, 0, 0, 0, 1, ROUND_IDLE},
        {"Esc with nothing open minimizes", 0, 0, 0, 0, KEY, KEY_ESCAPE, FX_MINIMIZE, 0, 0, 0, 0, ROUND_IDLE},
        {"Space with nothing open starts a Round", 0, 0, 0, 0, KEY, KEY_TOGGLE, FX_TITLE | FX_PROGRESS | FX_REPAINT, 0,
         0, 0, 0, ROUND_RUNNING},
        {"a control of another tab does nothing", 0, 0, 0, 0, CLICK, CTL_PERIOD, 0, 0, 0, 0, 0, ROUND_IDLE},
    };
    for (const Case& c : cases) {
        app->round_state = ROUND_IDLE;
        app->tab = TAB_TIMER;
        app->capturing_shortcut = c.capturing;
        app->confirm_kind = c.confirm;
        app->edit_kind = c.edit;
        app->list_kind = LIST_PROJECT;
        app->list_open = c.list;
        ClockSample s = at_ms(1000);
        Effects effects = c.input == CLICK ? on_click(app, s, c.arg)
                          : c.input == KEY ? on_key(app, s, c.arg)
                                           : on_wheel(app, s, CTL_NONE, c.arg);
        EXPECT_EQ(effects, c.effects) << c.name;
        EXPECT_EQ(app->capturing_shortcut, c.capturing_after) << c.name;
        EXPECT_EQ(app->confirm_kind, c.confirm_after) << c.name;
        EXPECT_EQ(app->edit_kind, c.edit_after) << c.name;
        EXPECT_EQ(app->list_open, c.list_after) << c.name;
        EXPECT_EQ(app->round_state, c.round_after) << c.name;
        EXPECT_EQ(app->current_project_id, 0) << c.name;
    }
}

TEST_F(InputTest, ProjectListRowsSelectRenameDeleteAndAdd) {
    use_data_folder();
    add_projects(2);
    ClockSample s = at_ms(0);
    // The rename cell of P02 opens the edit over that entry; the list stays open.
    open_list(app, LIST_PROJECT);
    EXPECT_EQ(on_click(app, s, CTL_LIST_RENAME + 2), FX_EDIT | FX_REPAINT);
    EXPECT_EQ(app->edit_kind, EDIT_RENAME_PROJECT);
    EXPECT_EQ(app->rename_project_id, 2);
    EXPECT_EQ(app->edit_row, 2);
    EXPECT_EQ(app->list_open, 1);
    EXPECT_EQ(commit_edit(app, s, u"Second"), CLOSED_EDIT);
    EXPECT_EQ(app->list_open, 0);
    // "No project"'s action cells select it like its row does.
    app->current_project_id = 1;
    open_list(app, LIST_PROJECT);
    on_click(app, s, CTL_LIST_DELETE + 0);
    EXPECT_EQ(app->confirm_kind, CONFIRM_NONE);
    EXPECT_EQ(app->current_project_id, 0);
    // "+ New project" with any of its cells opens the new-project edit.
    open_list(app, LIST_PROJECT);
    EXPECT_EQ(on_click(app, s, CTL_LIST_DELETE + 3), FX_EDIT | FX_REPAINT);
    EXPECT_EQ(app->edit_kind, EDIT_NEW_PROJECT);
    EXPECT_EQ(app->edit_row, 3);
    EXPECT_EQ(commit_edit(app, s, u"Third") & CLOSED_EDIT, CLOSED_EDIT);
    EXPECT_EQ(app->current_project_id, 3);
    // Delete asks first; cancel keeps the project.
    open_list(app, LIST_PROJECT);
    EXPECT_EQ(on_click(app, s, CTL_LIST_DELETE + 3), FX_REPAINT);
    EXPECT_EQ(app->confirm_kind, CONFIRM_DELETE_PROJECT);
    EXPECT_EQ(app->delete_project_id, 3);
    EXPECT_EQ(app->list_open, 0);
    EXPECT_EQ(on_click(app, s, CTL_CONFIRM_CANCEL), FX_REPAINT);
    EXPECT_EQ(find_project(&app->projects, 3)->deleted, 0);
    // Deleting another project keeps the selection; deleting the current one clears it.
    app->delete_project_id = 1;
    app->confirm_kind = CONFIRM_DELETE_PROJECT;
    on_click(app, s, CTL_CONFIRM_OK);
    EXPECT_EQ(app->current_project_id, 3);
    app->delete_project_id = 3;
    app->confirm_kind = CONFIRM_DELETE_PROJECT;
    EXPECT_EQ(on_click(app, s, CTL_CONFIRM_OK) & FX_REPAINT, FX_REPAINT);
    EXPECT_EQ(app->confirm_kind, CONFIRM_NONE);
    EXPECT_EQ(app->current_project_id, 0);
    EXPECT_EQ(file("projects.csv"), "id,name,deleted\n1,P01,1\n2,Second,0\n3,Third,1\n");
    EXPECT_NE(file("settings.ini").find("\nproject=0\n"), std::string::npos);
    // The project list now offers only what is left.
    open_list(app, LIST_PROJECT);
    EXPECT_EQ(list_entry_count(app), 3);
    // A queued click on a row past the end only closes the list.
    EXPECT_EQ(on_click(app, s, CTL_LIST_ROW + 4), FX_REPAINT);
    EXPECT_EQ(app->list_open, 0);
    EXPECT_EQ(app->current_project_id, 0);
}

TEST_F(InputTest, NameCommitsAcceptOnlyValidNamesAndKeepARejectedEditOpen) {
    use_data_folder();
    struct Case {
        int32_t kind;
        int32_t rename_id;
        const char16_t* text;
        bool accepted;
        const char16_t* stored;  // the name now in the table
    } cases[] = {
        {EDIT_NEW_PROJECT, 0, u"  Writing \t", true, u"Writing"},
        {EDIT_NEW_PROJECT, 0, u"   ", false, nullptr},
        {EDIT_NEW_PROJECT, 0, u"", false, nullptr},
        {EDIT_NEW_PROJECT, 0, u"12345678901234567890123456789012345678901", false, nullptr},
        {EDIT_NEW_PROJECT, 0, u"Deep\twork", false, nullptr},
        {EDIT_NEW_PROJECT, 0, u"no PROJECT", false, nullptr},
        {EDIT_NEW_PROJECT, 0, u"READING", false, nullptr},  // the live project "Reading"
        {EDIT_NEW_PROJECT, 0, u"old", true, u"old"},        // only a deleted project had it
        {EDIT_NEW_PROJECT, 0, u"Café, \"quoted\"", true, u"Café, \"quoted\""},
        {EDIT_RENAME_PROJECT, 1, u"READING", true, u"READING"},  // its own name in other letters
        {EDIT_RENAME_PROJECT, 1, u"Spare", false, nullptr},      // another live project's name
        {EDIT_RENAME_PROJECT, 3, u"Back", false, nullptr},       // a deleted project is not renamed
        {EDIT_RENAME_PROJECT, 9, u"Ghost", false, nullptr},      // nor a missing one
        {EDIT_RENAME_PROJECT, 2, u" Spare2 ", true, u"Spare2"},
    };
    for (const Case& c : cases) {
        free_projects(&app->projects);
        add_project(1, u"Reading");
        add_project(2, u"Spare");
        add_project(3, u"Old", 1);
        app->current_project_id = 2;
        app->list_kind = LIST_PROJECT;
        app->list_open = 1;
        app->edit_kind = c.kind;
        app->edit_invalid = 0;
        app->rename_project_id = c.rename_id;
        std::string before = file("projects.csv");
        Effects effects = commit_edit(app, at_ms(0), c.text);
        std::string where = "case " + std::to_string(&c - cases);
        if (!c.accepted) {
            EXPECT_EQ(effects, FX_REPAINT) << where;
            EXPECT_EQ(app->edit_invalid, 1) << where;
            EXPECT_EQ(app->edit_kind, c.kind) << where;
            EXPECT_EQ(app->list_open, 1) << where;
            EXPECT_EQ(app->projects.count, 3) << where;
            EXPECT_EQ(file("projects.csv"), before) << where;
            EXPECT_EQ(app->current_project_id, 2) << where;
            continue;
        }
        EXPECT_EQ(effects & CLOSED_EDIT, CLOSED_EDIT) << where;
        EXPECT_EQ(app->edit_kind, EDIT_NONE) << where;
        EXPECT_EQ(app->edit_invalid, 0) << where;
        EXPECT_EQ(app->list_open, 0) << where;
        int32_t id = c.kind == EDIT_NEW_PROJECT ? 4 : c.rename_id;
        ASSERT_NE(find_project(&app->projects, id), nullptr) << where;
        EXPECT_EQ(text16(find_project(&app->projects, id)->name), text16(c.stored)) << where;
        EXPECT_EQ(app->current_project_id, c.kind == EDIT_NEW_PROJECT ? 4 : 2) << where;
        load_settings(&app->settings, app->projects.dir);
        EXPECT_EQ(app->settings.project, app->current_project_id) << where;
        ProjectTable reloaded = {};
        text_copy(reloaded.dir, DATA_DIR_CAPACITY, app->projects.dir);
        load_projects(&reloaded);
        ASSERT_NE(find_project(&reloaded, id), nullptr) << where;
        EXPECT_EQ(text16(find_project(&reloaded, id)->name), text16(c.stored)) << where;
        free_projects(&reloaded);
    }
    // Renaming the selected project retitles a running Round at once.
    app->current_project_id = 1;
    toggle_round(app, at_ms(0));
    app->edit_kind = EDIT_RENAME_PROJECT;
    app->rename_project_id = 1;
    EXPECT_EQ(commit_edit(app, at_ms(5000), u"Proofs") & FX_TITLE, FX_TITLE);
    EXPECT_EQ(text16(app->title), u"10:00–10:30 — Proofs");
}

TEST_F(InputTest, RangeDateCommitsParseTheTypedDateAndKeepTheRangeInOrder) {
    const DayNumber may1 = days_from_civil(2024, 5, 1);
    const DayNumber may7 = days_from_civil(2024, 5, 7);
    struct Case {
        int32_t kind;
        const char16_t* text;
        DayNumber from_after, to_after;  // the range after the commit; unchanged when rejected
        bool accepted;
    } cases[] = {
        {EDIT_RANGE_FROM, u" 2024-02-29 ", days_from_civil(2024, 2, 29), may7, true},
        {EDIT_RANGE_FROM, u"2024-05-07", may7, may7, true},   // a one-day range
        {EDIT_RANGE_FROM, u"2024-05-08", may1, may7, false},  // after the last day
        {EDIT_RANGE_TO, u"2024-04-30", may1, may7, false},    // before the first day
        {EDIT_RANGE_TO, u"2030-12-31  ", may1, days_from_civil(2030, 12, 31), true},
        {EDIT_RANGE_FROM, u"1970-01-01", 0, may7, true},
        {EDIT_RANGE_FROM, u"2023-02-29", may1, may7, false},
        {EDIT_RANGE_FROM, u"2024-04-31", may1, may7, false},
        {EDIT_RANGE_FROM, u"2024-13-01", may1, may7, false},
        {EDIT_RANGE_FROM, u"2024-00-10", may1, may7, false},
        {EDIT_RANGE_FROM, u"2024-05-00", may1, may7, false},
        {EDIT_RANGE_FROM, u"1969-12-31", may1, may7, false},
        {EDIT_RANGE_FROM, u"2024-2-9", may1, may7, false},
        {EDIT_RANGE_FROM, u"2024-05-01x", may1, may7, false},
        {EDIT_RANGE_FROM, u"2024-05-01 1", may1, may7, false},
        {EDIT_RANGE_FROM, u"\t2024-05-01", may1, may7, false},
        {EDIT_RANGE_FROM, u"2024/05/01", may1, may7, false},
        {EDIT_RANGE_FROM, u"+024-05-01", may1, may7, false},
        {EDIT_RANGE_FROM, u"2024-05", may1, may7, false},
        {EDIT_RANGE_FROM, u"", may1, may7, false},
        {EDIT_RANGE_TO, nullptr, may1, may7, false},
    };
    for (const Case& c : cases) {
        app->tab = TAB_STATS;
        app->stats.period = PERIOD_CUSTOM;
        app->stats.range_from = may1;
        app->stats.range_to = may7;
        set_expanded(&app->stats, 0, true);
        app->stats.scroll = 3;
        EXPECT_EQ(on_click(app, at_ms(0), c.kind == EDIT_RANGE_FROM ? CTL_RANGE_FROM : CTL_RANGE_TO),
                  FX_EDIT | FX_REPAINT);
        Effects effects = commit_edit(app, at_ms(0), c.text);
        std::string where = "case " + std::to_string(&c - cases);
        EXPECT_EQ(app->stats.range_from, c.from_after) << where;
        EXPECT_EQ(app->stats.range_to, c.to_after) << where;
        if (c.accepted) {
            EXPECT_EQ(effects & CLOSED_EDIT, CLOSED_EDIT) << where;
            EXPECT_EQ(app->edit_kind, EDIT_NONE) << where;
            EXPECT_EQ(app->stats.expanded_count, 0) << where;  // reset: collapsed, at the top
            EXPECT_EQ(app->stats.scroll, 0) << where;
        } else {
            EXPECT_EQ(effects, FX_REPAINT) << where;
            EXPECT_EQ(app->edit_kind, c.kind) << where;
            EXPECT_EQ(app->edit_invalid, 1) << where;
        }
        // A new click on a date field starts a clean edit.
        app->edit_kind = EDIT_NONE;
        free_stats(&app->stats);
    }
}

TEST_F(InputTest, PeriodPicksSetTheFirstCustomRangeOnceAndDateFieldsNeedIt) {
    use_data_folder();
    ClockSample s = at_ms(0);
    EXPECT_EQ(on_click(app, s, CTL_TAB_STATS), FX_REPAINT);
    EXPECT_EQ(on_click(app, s, CTL_RANGE_FROM), 0u);  // not the Custom period
    EXPECT_EQ(on_click(app, s, CTL_PERIOD), FX_REPAINT);
    for (int n = 0; n < 3; n++) on_wheel(app, s, CTL_LIST_ROW, -120);
    EXPECT_EQ(app->list_scroll, 3);
    on_click(app, s, CTL_LIST_ROW + 5);  // entry 8, "Custom range…"
    EXPECT_EQ(app->stats.period, PERIOD_CUSTOM);
    EXPECT_EQ(app->stats.range_to, today());
    EXPECT_EQ(app->stats.range_from, today() - 6);
    // A typed range survives another period and a new pick of Custom.
    on_click(app, s, CTL_RANGE_FROM);
    commit_edit(app, s, u"2024-01-01");
    on_click(app, s, CTL_PERIOD);  // opens scrolled to Custom
    EXPECT_EQ(app->list_scroll, 3);
    on_click(app, s, CTL_LIST_ROW + 0);  // entry 3, "Last week"
    EXPECT_EQ(app->stats.period, PERIOD_LAST_WEEK);
    on_click(app, s, CTL_PERIOD);
    for (int n = 0; n < 3; n++) on_wheel(app, s, CTL_LIST_ROW, -120);
    on_click(app, s, CTL_LIST_ROW + 5);
    EXPECT_EQ(app->stats.period, PERIOD_CUSTOM);
    EXPECT_EQ(app->stats.range_from, days_from_civil(2024, 1, 1));
    EXPECT_EQ(app->stats.range_to, today());
    EXPECT_EQ(file("settings.ini"), "<missing>");  // the period and the range are not saved
}

// Every event that changes rounds.csv or the period shows the file as it is
// now: a Round written behind the app's back appears after each of them.
// Opening the tab, a period and a range day start the table over at the
// top; a logged Round and the window shown again after being minimized
// keep the user's place.
TEST_F(InputTest, EveryChangeOfTheLogOrThePeriodRecomputesTheTable) {
    struct Case {
        const char* name;
        bool reopens;
        int64_t logged_seconds;  // what the event itself logs
        Effects (*event)(AppState* app, ClockSample s);
    };
    const Case cases[] = {
        {"a period picked again", true, 0,
         [](AppState* a, ClockSample s) {
             on_click(a, s, CTL_PERIOD);
             return on_click(a, s, CTL_LIST_ROW + 0);  // "Today"
         }},
        {"a range day committed", true, 0,
         [](AppState* a, ClockSample s) {
             a->stats.period = PERIOD_CUSTOM;
             a->stats.range_from = a->stats.range_to = today();
             on_click(a, s, CTL_RANGE_TO);
             return commit_edit(a, s, u"2024-05-01");
         }},
        {"the tab opened again", true, 0,
         [](AppState* a, ClockSample s) {
             switch_tab(a, s, TAB_TIMER);
             return switch_tab(a, s, TAB_STATS);
         }},
        {"the window shown after being minimized", false, 0,
         [](AppState* a, ClockSample s) {
             on_visibility(a, s, 0);
             return on_visibility(a, s, 1);
         }},
        {"a Round finished", false, 90,
         [](AppState* a, ClockSample s) {
             a->round_state = ROUND_RUNNING;
             a->stretch_tick_ms = s.tick_ms - 90000;
             a->round_start_wall = a->stretch_wall = s.wall - 90;
             return finish_round(a, s);
         }},
    };
    use_data_folder();
    add_projects(10);
    std::string rows;
    for (int32_t id = 1; id <= 10; id++)
        rows += "2024-05-01T08:00:00,2024-05-01T08:01:00,60," + std::to_string(id) + "\n";
    for (const Case& c : cases) {
        write_rounds(rows);
        ClockSample s = at_ms(0);
        switch_tab(app, s, TAB_STATS);
        ASSERT_EQ(lines(), 10) << c.name;
        ASSERT_EQ(scroll_stats_table(app, 2), FX_REPAINT) << c.name;
        write_rounds(rows + "2024-05-01T09:00:00,2024-05-01T09:05:00,300,3\n");
        EXPECT_NE(c.event(app, s) & FX_REPAINT, 0u) << c.name;
        EXPECT_EQ(app->stats.total.seconds, 600 + 300 + c.logged_seconds) << c.name;
        EXPECT_EQ(app->stats.scroll, c.reopens ? 0 : 2) << c.name;
        switch_tab(app, s, TAB_TIMER);
    }
}

TEST_F(InputTest, StatsClicksExpandCollapseAndReassignOneRound) {
    use_data_folder();
    add_project(1, u"Writing");
    add_project(2, u"Reading");
    const std::string row0 = "2024-05-01T08:00:00,2024-05-01T08:30:00,1800,1\n";
    const std::string row1 = "2024-05-01T09:00:00,2024-05-01T09:10:00,600,2\n";
    const std::string row2 = "2024-05-01T09:20:00,2024-05-01T09:40:00,1200,1\n";
    write_rounds(row0 + row1 + row2);
    ClockSample s = at_ms(0);
    on_click(app, s, CTL_TAB_STATS);
    ASSERT_EQ(lines(), 2);                                        // Writing 3000 s, Reading 600 s
    EXPECT_EQ(on_click(app, s, CTL_STATS_NAME + 2), 0u);          // past the last line
    EXPECT_EQ(on_click(app, s, CTL_STATS_TIME + 0), FX_REPAINT);  // either part of a project line
    ASSERT_EQ(lines(), 4);                                        // Writing, 09:20 (row 2), 08:00 (row 0), Reading
    EXPECT_EQ(app->stats.round_rows[0].row_index, 2);
    EXPECT_EQ(on_click(app, s, CTL_STATS_TIME + 2), 0u);  // the time part of a Round line
    EXPECT_EQ(app->list_open, 0);

    EXPECT_EQ(on_click(app, s, CTL_STATS_NAME + 2), FX_REPAINT);
    EXPECT_EQ(app->list_open, 1);
    EXPECT_EQ(app->list_kind, LIST_REASSIGN + 2);
    EXPECT_EQ(app->reassign_row, 0);
    EXPECT_EQ(app->reassign_project_id, 1);
    EXPECT_EQ(list_entry_count(app), 3);  // No project, Writing, Reading
    // The Round's own project changes nothing.
    EXPECT_EQ(on_click(app, s, CTL_LIST_ROW + 1), FX_REPAINT);
    EXPECT_EQ(app->list_open, 0);
    EXPECT_EQ(rounds_csv(), ROUNDS_HEADER + row0 + row1 + row2);

    on_click(app, s, CTL_STATS_NAME + 2);
    EXPECT_EQ(on_click(app, s, CTL_LIST_ROW + 2), FX_REPAINT);  // Reading
    EXPECT_EQ(rounds_csv(),
              ROUNDS_HEADER + std::string("2024-05-01T08:00:00,2024-05-01T08:30:00,1800,2\n") + row1 + row2);
    // Reading now leads and is expanded, so the moved Round stays in view.
    ASSERT_EQ(lines(), 5);  // Reading, 09:00, 08:00, Writing, 09:20
    EXPECT_EQ(app->stats.rows[0].project_id, 2);
    EXPECT_EQ(app->stats.rows[0].seconds, 2400);
    EXPECT_EQ(app->stats.round_rows[1].row_index, 0);
    // Collapsing Writing (line 3) leaves Reading's Rounds.
    on_click(app, s, CTL_STATS_NAME + 3);
    EXPECT_EQ(lines(), 4);

    // A Round that the file no longer holds: nothing is rewritten or expanded,
    // and the table shows the file as it is.
    on_click(app, s, CTL_STATS_NAME + 1);
    EXPECT_EQ(app->reassign_row, 1);
    write_rounds(row1);
    EXPECT_EQ(on_click(app, s, CTL_LIST_ROW + 0), FX_REPAINT);
    EXPECT_EQ(rounds_csv(), ROUNDS_HEADER + row1);
    EXPECT_FALSE(is_expanded(&app->stats, 0));
    EXPECT_EQ(lines(), 2);  // Reading and its one Round
    EXPECT_EQ(list_file_names(folder.path), (std::vector<std::string>{"rounds.csv"}));
}

TEST_F(InputTest, WheelScrollsTheStatsTableAndStepsTheOptionUnderThePointer) {
    use_data_folder();
    add_projects(10);
    std::string rows;
    for (int id = 1; id <= 10; id++)
        rows += "2024-05-01T08:00:00,2024-05-01T08:10:00," + std::to_string(600 + id) + "," + std::to_string(id) + "\n";
    write_rounds(rows);
    ClockSample s = at_ms(0);
    on_click(app, s, CTL_TAB_STATS);
    ASSERT_EQ(lines(), 10);
    struct Step {
        int32_t delta;
        Effects effects;
        int32_t scroll;
    } steps[] = {{120, 0, 0}, {-120, FX_REPAINT, 1}, {-1, FX_REPAINT, 2}, {-120, 0, 2}, {240, FX_REPAINT, 1}};
    for (const Step& step : steps) {
        EXPECT_EQ(on_wheel(app, s, CTL_STATS_NAME, step.delta), step.effects) << step.delta;
        EXPECT_EQ(app->stats.scroll, step.scroll) << step.delta;
    }
    // Five lines never scroll.
    write_rounds(rows.substr(0, 5 * rows.find('\n') + 5));
    on_click(app, s, CTL_TAB_STATS);
    ASSERT_EQ(lines(), 5);
    EXPECT_EQ(on_wheel(app, s, CTL_STATS_TIME + 4, -120), 0u);
    EXPECT_EQ(app->stats.scroll, 0);

    on_key(app, s, KEY_NEXT_TAB);
    EXPECT_EQ(app->tab, TAB_HISTORY);
    EXPECT_EQ(app->stats.rows, nullptr);  // leaving the Stats tab frees it
    on_key(app, s, KEY_NEXT_TAB);
    EXPECT_EQ(app->tab, TAB_OPTIONS);
    EXPECT_EQ(on_wheel(app, s, CTL_OPTION_PLUS + OPT_MINUTES, 120) & FX_REPAINT, FX_REPAINT);
    EXPECT_EQ(app->settings.option_values[OPT_MINUTES], 31);
    on_wheel(app, s, CTL_OPTION_ROW + OPT_MINUTES, -120);
    EXPECT_EQ(app->settings.option_values[OPT_MINUTES], 30);
    EXPECT_EQ(app->round_length_ms, 1800000);
    EXPECT_EQ(on_wheel(app, s, CTL_OPTION_ROW + OPT_IDLE, 120), 0u);  // a toggle row has no wheel
    EXPECT_EQ(app->settings.option_values[OPT_IDLE], 1);
    set_option(OPT_IDLE, 0);
    EXPECT_EQ(on_wheel(app, s, CTL_OPTION_ROW + OPT_IDLE_MINUTES, 120), 0u);  // "Idle after" is off
    EXPECT_EQ(app->settings.option_values[OPT_IDLE_MINUTES], 5);
    on_key(app, s, KEY_NEXT_TAB);
    EXPECT_EQ(app->tab, TAB_TIMER);
    EXPECT_EQ(on_wheel(app, s, CTL_START_PAUSE, 120), 0u);
}

TEST_F(InputTest, OptionAndTimerClicksReachTheirControls) {
    use_data_folder();
    ClockSample s = at_ms(0);
    on_click(app, s, CTL_TAB_OPTIONS);
    EXPECT_EQ(on_click(app, s, CTL_OPTION_ROW + OPT_REMIND_KEY), FX_HOTKEY | FX_REPAINT);
    EXPECT_EQ(app->capturing_shortcut, 1);
    on_click(app, s, CTL_OPTION_ROW + OPT_REMIND_KEY);
    EXPECT_EQ(app->capturing_shortcut, 0);
    on_click(app, s, CTL_OPTION_ROW + OPT_REMIND);  // a toggle row flips and saves
    EXPECT_EQ(app->settings.option_values[OPT_REMIND], 0);
    EXPECT_EQ(on_click(app, s, CTL_OPTION_ROW + OPT_MINUTES), 0u);  // a number's value is for dragging
    on_click(app, s, CTL_OPTION_MINUS + OPT_MINUTES);
    on_click(app, s, CTL_OPTION_MINUS + OPT_MINUTES);
    on_click(app, s, CTL_OPTION_PLUS + OPT_IDLE_MINUTES);
    EXPECT_EQ(file("settings.ini"),
              "minutes=28\nidle=1\nidle_minutes=6\nremind=0\nremind_key=848\nproject=0\nscale=1.000\ncountup=0\n"
              "history_view=0\nhistory_project=-1\n");
    on_click(app, s, CTL_TAB_TIMER);
    EXPECT_EQ(on_click(app, s, CTL_COUNT_MODE), FX_REPAINT);
    EXPECT_EQ(app->settings.countup, 1);
    EXPECT_NE(file("settings.ini").find("countup=1\n"), std::string::npos);
    EXPECT_EQ(on_click(app, s, CTL_START_PAUSE) & FX_TITLE, FX_TITLE);
    EXPECT_EQ(on_click(app, at_ms(61000), CTL_FINISH) & FX_TITLE, FX_TITLE);
    EXPECT_EQ(rounds_csv(), "2024-05-01T10:00:00,2024-05-01T10:01:01,61,0\n");
    EXPECT_EQ(on_click(app, s, CTL_SCALE_GRIP), 0u);  // the grip is a drag, not a click
}

TEST_F(InputTest, PointerHoverTracksOnlyTheProjectList) {
    compute_layout(&app->layout, 128, 1.0f);  // one design unit is one pixel
    add_projects(7);
    app->current_project_id = 7;
    open_list(app, LIST_PROJECT);  // scrolled by 2 to show entry 7
    Rect row1 = list_row_rect(&app->layout, LIST_PROJECT, LIST_VISIBLE_ROWS, 1);
    int32_t y = row1.top + 3;
    ClockSample s = at_ms(0);
    EXPECT_EQ(on_pointer_move(app, s, row1.left + 2, y), FX_REPAINT);
    EXPECT_EQ(app->list_hover, 3);
    EXPECT_EQ(on_pointer_move(app, s, row1.right - 2, y), 0u);  // the delete cell of the same entry
    EXPECT_EQ(app->list_hover, 3);
    app->value_drag_row = 1;
    EXPECT_EQ(on_pointer_move(app, s, 0, 0), 0u);  // a drag owns the pointer
    app->value_drag_row = 0;
    EXPECT_EQ(on_pointer_move(app, s, 0, 0), FX_REPAINT);  // off the list
    EXPECT_EQ(app->list_hover, -1);
    app->tab = TAB_STATS;
    open_list(app, LIST_PERIOD);
    Rect period_row = list_row_rect(&app->layout, LIST_PERIOD, LIST_VISIBLE_ROWS, 1);
    EXPECT_EQ(on_pointer_move(app, s, period_row.left + 2, period_row.top + 3), 0u);
    EXPECT_EQ(app->list_hover, -1);
}

TEST_F(InputTest, CommandsActAsTheirButtonsAndKeys) {
    use_data_folder();
    struct Case {
        int32_t id;
        int32_t round_before, confirm_before;
        Effects want;  // bits that must be set
        Effects deny;  // bits that must be clear
        int32_t round_after, confirm_after;
    } cases[] = {
        {CMD_TOGGLE, ROUND_IDLE, CONFIRM_NONE, FX_TITLE | FX_REPAINT, 0, ROUND_RUNNING, CONFIRM_NONE},
        {CMD_FINISH, ROUND_RUNNING, CONFIRM_NONE, FX_TITLE | FX_REPAINT, FX_DESTROY, ROUND_IDLE, CONFIRM_NONE},
        {CMD_FINISH, ROUND_IDLE, CONFIRM_NONE, 0, ~0u, ROUND_IDLE, CONFIRM_NONE},
        {CMD_QUIT, ROUND_RUNNING, CONFIRM_NONE, FX_DESTROY, ~FX_DESTROY, ROUND_IDLE, CONFIRM_NONE},
        {CMD_CONFIRM_OK, ROUND_RUNNING, CONFIRM_QUIT, FX_DESTROY, ~FX_DESTROY, ROUND_IDLE, CONFIRM_NONE},
        {CMD_CONFIRM_CANCEL, ROUND_RUNNING, CONFIRM_QUIT, FX_REPAINT, ~FX_REPAINT, ROUND_RUNNING, CONFIRM_NONE},
        {CMD_CONFIRM_OK, ROUND_RUNNING, CONFIRM_NONE, 0, ~0u, ROUND_RUNNING, CONFIRM_NONE},
        {CMD_NOTICE_PRIMARY, ROUND_IDLE, CONFIRM_NONE, 0, ~0u, ROUND_IDLE, CONFIRM_NONE},  // queued after its notice
        {CMD_NOTICE_SECONDARY, ROUND_IDLE, CONFIRM_NONE, 0, ~0u, ROUND_IDLE, CONFIRM_NONE},
        {100, ROUND_RUNNING, CONFIRM_NONE, 0, ~0u, ROUND_RUNNING, CONFIRM_NONE},
        {109, ROUND_RUNNING, CONFIRM_NONE, 0, ~0u, ROUND_RUNNING, CONFIRM_NONE},
    };
    set_option(OPT_REMIND, 0);  // no reminder pending after a finish
    int64_t t = 0;
    for (const Case& c : cases) {
        if (c.round_before == ROUND_RUNNING) toggle_round(app, at_ms(t));
        app->confirm_kind = c.confirm_before;
        t += 10000;
        Effects effects = on_command(app, at_ms(t), c.id);
        std::string where = "command " + std::to_string(c.id) + " case " + std::to_string(&c - cases);
        EXPECT_EQ(effects & c.want, c.want) << where;
        EXPECT_EQ(effects & c.deny, 0u) << where;
        EXPECT_EQ(app->round_state, c.round_after) << where;
        EXPECT_EQ(app->confirm_kind, c.confirm_after) << where;
        t += 10000;
        if (app->round_state != ROUND_IDLE) finish_round(app, at_ms(t));
    }
    // Every Round that was finished, quit or confirmed away is logged once.
    EXPECT_EQ(rounds_csv(),
              "2024-05-01T10:00:10,2024-05-01T10:00:20,10,0\n"
              "2024-05-01T10:00:20,2024-05-01T10:00:30,10,0\n"
              "2024-05-01T10:01:00,2024-05-01T10:01:10,10,0\n"
              "2024-05-01T10:01:20,2024-05-01T10:01:30,10,0\n"
              "2024-05-01T10:01:40,2024-05-01T10:02:00,20,0\n"
              "2024-05-01T10:02:00,2024-05-01T10:02:20,20,0\n"
              "2024-05-01T10:03:00,2024-05-01T10:03:20,20,0\n"
              "2024-05-01T10:03:20,2024-05-01T10:03:40,20,0\n");

    // The hotkey flips the reminders, saves, and shows the confirmation for 2.5 s;
    // switched on with nothing running, it arms the reminder.
    EXPECT_EQ(on_command(app, at_ms(t), CMD_TOGGLE_REMINDERS), FX_TOGGLE_NOTICE | FX_REPAINT);
    EXPECT_EQ(app->settings.option_values[OPT_REMIND], 1);
    EXPECT_EQ(app->notice.kind, NOTICE_NEXT_ROUND);
    EXPECT_EQ(app->notice.due_tick_ms, at_ms(t).tick_ms + 120000);
    EXPECT_EQ(app->toggle_notice_until_ms, at_ms(t).tick_ms + 2500);
    EXPECT_NE(file("settings.ini").find("remind=1\n"), std::string::npos);
    on_command(app, at_ms(t + 1000), CMD_TOGGLE_REMINDERS);
    EXPECT_EQ(app->notice.kind, NOTICE_NONE);  // switched off, the pending reminder is cleared
    EXPECT_EQ(app->toggle_notice_until_ms, at_ms(t + 1000).tick_ms + 2500);
    EXPECT_NE(file("settings.ini").find("remind=0\n"), std::string::npos);
}
