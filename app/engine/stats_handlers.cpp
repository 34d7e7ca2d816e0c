// Clicks on the Stats table and the reassignment of a single Round. A table line is found from the scroll position plus the
// visible line, and a Round is known to rounds.csv by its row_index, which
// stays valid while Rounds are appended, so a Round logged while the
// reassign list is open does not misdirect the choice.
#include "engine/stats_handlers.h"

#include "data/rounds_log.h"
#include "data/rounds_summary.h"
#include "data/stats_model.h"
#include "engine/input_handlers.h"
#include "engine/stats_refresh.h"
#include "layout/layout.h"

Effects on_stats_line_click(AppState* app, ClockSample sample, int32_t id) {
    int32_t i = control_index(id);
    bool name_part = control_family(id) == CTL_STATS_NAME;
    int32_t round = -1;
    int32_t row = stats_line_at(&app->stats, app->stats.scroll + i, &round);
    if (row < 0) return 0;
    if (round < 0) {
        int32_t project_id = app->stats.rows[row].project_id;
        set_expanded(&app->stats, project_id, !is_expanded(&app->stats, project_id));
        refresh_stats(app, sample, STATS_KEEP_VIEW);
        return FX_REPAINT;
    }
    if (!name_part) return 0;
    app->reassign_row = app->stats.round_rows[round].row_index;
    app->reassign_project_id = app->stats.round_rows[round].project_id;
    return open_list(app, LIST_REASSIGN + i);
}

Effects reassign_listed_round(AppState* app, ClockSample sample, int32_t project_id) {
    if (project_id < 0 || project_id == app->reassign_project_id) return FX_REPAINT;
    if (app->reassign_row < 0) {
        app->reassign_error = REASSIGN_OF_PENDING_ROUND;
    } else if (app->projects.dir[0] != 0) {
        // The totals are brought in line with the file just before it is
        // rewritten, so that the move is all that tells the two apart.
        sync_rounds_summary(&app->rounds_summary, app->projects.dir);
        // A Round that could not be moved stays where it was, and the
        // Stats tab says why.
        RoundRecord row;
        bool moved = reassign_round(app->projects.dir, app->reassign_row, project_id, &row);
        app->reassign_error = moved ? 0 : platform_last_file_error();
        if (app->reassign_error == FILE_ERROR_NONE && !moved) app->reassign_error = FILE_ERROR_OTHER;
        if (moved) {
            note_round_moved(&app->rounds_summary, app->projects.dir, &row, project_id);
            set_expanded(&app->stats, project_id, true);
        }
    }
    // Recomputed also after a failed rewrite, so the table shows what the file holds.
    refresh_stats(app, sample, STATS_KEEP_VIEW);
    return FX_REPAINT;
}

Effects scroll_stats_table(AppState* app, int32_t step) {
    int32_t lines = app->stats.row_count + app->stats.round_row_count;
    int32_t scroll = app->stats.scroll + step;
    if (scroll > lines - STATS_VISIBLE_LINES) scroll = lines - STATS_VISIBLE_LINES;
    if (scroll < 0) scroll = 0;
    if (scroll == app->stats.scroll) return 0;
    app->stats.scroll = scroll;
    return FX_REPAINT;
}
