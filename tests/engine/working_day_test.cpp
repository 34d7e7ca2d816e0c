// A whole working day played through the handlers alone, in the order the
// window procedure would call them, ending with the exact bytes of the three
// data files.
#include <string>

#include "data/text_file.h"
#include "engine/engine_fixture.h"
#include "engine/input_handlers.h"
#include "engine/round_machine.h"
#include "state/list_entries.h"

namespace {

const Effects NOTICE_FIRST_SHOWN = FX_SHOW_NOTICE | FX_BEEP | FX_FLASH;
const Effects NOTICE_CLEARED = FX_HIDE_NOTICE | FX_STOP_FLASH;

class WorkingDay : public EngineTest {
protected:
    // What start-up leaves in the data folder before the window opens.
    void start_up() {
        use_data_folder();
        ensure_file_with_header(app->projects.dir, u"rounds.csv", ROUNDS_HEADER);
        ensure_file_with_header(app->projects.dir, u"projects.csv", "id,name,deleted\n");
        load_projects(&app->projects);
        load_settings(&app->settings, app->projects.dir);
    }
    std::string file(const char* name) const { return read_file_bytes(folder.file(name)).bytes; }
};

}  // namespace

TEST_F(WorkingDay, TwoProjectsTwoRoundsAMoveAndADelete) {
    start_up();
    ClockSample s = at_ms(0);

    // Two projects through "+ New project"; a name already taken is refused first.
    EXPECT_EQ(on_click(app, s, CTL_PROJECT), FX_REPAINT);
    ASSERT_EQ(list_entry_count(app), 2);
    EXPECT_EQ(on_click(app, s, CTL_LIST_ROW + 1), FX_EDIT | FX_REPAINT);
    EXPECT_EQ(commit_edit(app, s, u" Writing "), FX_CLOSE_EDIT | FX_REPAINT);
    on_click(app, s, CTL_PROJECT);
    EXPECT_EQ(on_click(app, s, CTL_LIST_ROW + 2), FX_EDIT | FX_REPAINT);
    EXPECT_EQ(commit_edit(app, s, u"writing"), FX_REPAINT);
    EXPECT_EQ(app->edit_invalid, 1);
    EXPECT_EQ(commit_edit(app, s, u"Reading"), FX_CLOSE_EDIT | FX_REPAINT);
    EXPECT_EQ(app->current_project_id, 2);
    on_click(app, s, CTL_PROJECT);
    on_click(app, s, CTL_LIST_ROW + 1);
    EXPECT_EQ(app->current_project_id, 1);

    // 10:00 start; no input after 10:02, so at 10:07 the Round pauses with 2 minutes counted.
    EXPECT_EQ(on_click(app, s, CTL_START_PAUSE), FX_TITLE | FX_PROGRESS | FX_REPAINT);
    EXPECT_EQ(text16(app->title), u"10:00–10:30 — Writing");
    EXPECT_EQ(on_tick(app, at_ms(419999, 299999)) & FX_SHOW_NOTICE, 0u);
    Effects idle = on_tick(app, at_ms(420000, 300000));
    EXPECT_EQ(idle & (FX_SHOW_NOTICE | FX_BEEP | FX_FLASH), FX_SHOW_NOTICE);
    EXPECT_EQ(app->round_state, ROUND_PAUSED);
    EXPECT_EQ(app->notice.kind, NOTICE_IDLE);

    // "Continue" at 10:10: 28 minutes are left, so time is up at 10:38.
    EXPECT_EQ(on_command(app, at_ms(600000), CMD_NOTICE_PRIMARY) & FX_HIDE_NOTICE, FX_HIDE_NOTICE);
    EXPECT_EQ(app->round_state, ROUND_RUNNING);
    EXPECT_EQ(text16(app->title), u"10:00–10:38 — Writing");
    EXPECT_EQ(on_tick(app, at_ms(2279999)) & FX_SHOW_NOTICE, 0u);
    EXPECT_EQ(on_tick(app, at_ms(2280000)) & NOTICE_FIRST_SHOWN, NOTICE_FIRST_SHOWN);
    EXPECT_EQ(app->round_state, ROUND_FINISHED);

    // "Stop": the next-Round reminder comes due two minutes later.
    EXPECT_EQ(on_command(app, at_ms(2290000), CMD_NOTICE_SECONDARY), NOTICE_CLEARED);
    EXPECT_EQ(app->notice.kind, NOTICE_NEXT_ROUND);
    on_click(app, at_ms(2300000), CTL_PROJECT);
    on_click(app, at_ms(2300000), CTL_LIST_ROW + 2);
    EXPECT_EQ(app->current_project_id, 2);
    EXPECT_EQ(on_tick(app, at_ms(2409999)) & FX_SHOW_NOTICE, 0u);
    EXPECT_EQ(on_tick(app, at_ms(2410000)) & NOTICE_FIRST_SHOWN, NOTICE_FIRST_SHOWN);

    // Space at 10:40:20 starts the next Round; R finishes it ten minutes later.
    EXPECT_EQ(on_key(app, at_ms(2420000), KEY_TOGGLE) & (NOTICE_CLEARED | FX_TITLE), NOTICE_CLEARED | FX_TITLE);
    EXPECT_EQ(text16(app->title), u"10:40–11:10 — Reading");
    EXPECT_EQ(on_key(app, at_ms(3020500), KEY_FINISH) & FX_TITLE, FX_TITLE);
    EXPECT_EQ(app->round_state, ROUND_IDLE);
    EXPECT_EQ(text16(app->title), u"Quorimo");

    // Stats: expand Writing and move its Round to Reading.
    ClockSample later = at_ms(3030000);
    EXPECT_EQ(on_click(app, later, CTL_TAB_STATS), FX_REPAINT);
    ASSERT_EQ(app->stats.row_count, 2);
    EXPECT_EQ(app->stats.rows[0].project_id, 1);
    EXPECT_EQ(on_click(app, later, CTL_STATS_NAME + 0), FX_REPAINT);
    ASSERT_EQ(app->stats.round_row_count, 1);
    EXPECT_EQ(on_click(app, later, CTL_STATS_NAME + 1), FX_REPAINT);
    EXPECT_EQ(app->list_kind, LIST_REASSIGN + 1);
    EXPECT_EQ(on_click(app, later, CTL_LIST_ROW + 2), FX_REPAINT);
    ASSERT_EQ(app->stats.row_count, 1);
    EXPECT_EQ(app->stats.rows[0].project_id, 2);
    EXPECT_EQ(app->stats.rows[0].seconds, 2400);
    EXPECT_EQ(app->stats.round_row_count, 2);  // Reading is expanded to show the moved Round

    // Delete Reading, the selected project: the selection becomes No project
    // and Reading's time still shows under its name.
    on_click(app, later, CTL_TAB_TIMER);
    on_click(app, later, CTL_PROJECT);
    EXPECT_EQ(on_click(app, later, CTL_LIST_DELETE + 2), FX_REPAINT);
    EXPECT_EQ(app->confirm_kind, CONFIRM_DELETE_PROJECT);
    EXPECT_EQ(on_click(app, later, CTL_CONFIRM_OK) & FX_REPAINT, FX_REPAINT);
    EXPECT_EQ(app->current_project_id, 0);
    on_click(app, later, CTL_TAB_STATS);
    ASSERT_EQ(app->stats.row_count, 1);
    EXPECT_EQ(text16(app->stats.rows[0].name), u"Reading");

    EXPECT_EQ(file("rounds.csv"),
              "start,end,seconds,project_id\n"
              "2024-05-01T10:00:00,2024-05-01T10:38:00,1800,2\n"
              "2024-05-01T10:40:20,2024-05-01T10:50:20,600,2\n");
    EXPECT_EQ(file("projects.csv"), "id,name,deleted\n1,Writing,0\n2,Reading,1\n");
    EXPECT_EQ(file("settings.ini"),
              "minutes=30\nidle=1\nidle_minutes=5\nremind=1\nremind_key=848\nproject=0\nscale=1.000\ncountup=0\n"
              "history_view=0\nhistory_project=-1\n");
    EXPECT_EQ(list_file_names(folder.path), (std::vector<std::string>{"projects.csv", "rounds.csv", "settings.ini"}));
}
