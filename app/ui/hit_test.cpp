// Hit testing of the main window. Rectangles hold a pixel when it lies in
// [left, right) x [top, bottom); the round buttons test the pixel's centre
// against their inscribed circle, so their square corners do not answer.
#include "ui/hit_test.h"

#include "data/option_table.h"
#include "state/list_entries.h"
#include "ui/history_paint.h"

namespace {

// Maps a point to a visible row of the open list, or to CTL_NONE outside it, which lets hit_test
// go on to the controls around the list.
int32_t hit_open_list(const AppState* app, int32_t x, int32_t y) {
    const Layout* layout = &app->layout;
    int32_t visible = list_visible_rows(app);
    // Also protects the division by the row height below.
    if (visible <= 0 || layout->list_row_height <= 0) return CTL_NONE;
    Rect list = list_rect(layout, app->list_kind, visible);
    if (!rect_contains(list, x, y)) return CTL_NONE;
    // Counts visible rows from the list's top: with rows of 30 pixels starting at y 100, y 165
    // gives row 2.
    int32_t row = (y - list.top) / layout->list_row_height;
    if (app->list_kind != LIST_PROJECT) return CTL_LIST_ROW + row;
    Rect cell = list_row_rect(layout, app->list_kind, visible, row);
    int32_t action = layout->list_action_width;
    // The rightmost cell is tested first, because its points pass the next test too. With a right
    // edge of 200 and an action width of 20, x 180 to 199 is delete and 160 to 179 is rename.
    if (x >= cell.right - action) return CTL_LIST_DELETE + row;
    if (x >= cell.right - 2 * action) return CTL_LIST_RENAME + row;
    return CTL_LIST_ROW + row;
}

Rect grown(Rect rect, int32_t by) { return Rect{rect.left - by, rect.top - by, rect.right + by, rect.bottom + by}; }

// Looks only at the current tab's rectangles and may name a control that cannot be used now;
// hit_test filters the result through is_control_active.
int32_t hit_tab_content(const AppState* app, int32_t x, int32_t y) {
    const Layout* layout = &app->layout;
    if (app->tab == TAB_TIMER) {
        if (circle_contains(layout->start_button, x, y)) return CTL_START_PAUSE;
        if (circle_contains(layout->finish_button, x, y)) return CTL_FINISH;
        if (rect_contains(layout->project_rect, x, y)) return CTL_PROJECT;
        if (rect_contains(layout->time_rect, x, y)) return CTL_COUNT_MODE;
        // The triangle is tiny; it answers a margin around itself too.
        Rect arrow = grown(layout->count_arrow_rect, px_from_design(layout, 8));
        if (rect_contains(arrow, x, y)) return CTL_COUNT_MODE;
    } else if (app->tab == TAB_STATS) {
        if (rect_contains(layout->period_rect, x, y)) return CTL_PERIOD;
        if (rect_contains(layout->from_rect, x, y)) return CTL_RANGE_FROM;
        if (rect_contains(layout->to_rect, x, y)) return CTL_RANGE_TO;
        if (x >= 0 && x < layout->client_width && y >= layout->table_top && layout->table_row_height > 0) {
            int32_t line = (y - layout->table_top) / layout->table_row_height;
            // Space below the last line gives no control, which keeps `line` within the lines the
            // layout has.
            if (line < LAYOUT_STATS_LINES) {
                // date_x splits each line into its name part and its time part.
                return (x < layout->date_x ? CTL_STATS_NAME : CTL_STATS_TIME) + line;
            }
        }
    } else if (app->tab == TAB_HISTORY) {
        for (int32_t v = 0; v < LAYOUT_HISTORY_VIEWS; v++)
            if (rect_contains(layout->history_view_rects[v], x, y)) return CTL_HISTORY_VIEW + v;
        if (rect_contains(layout->history_filter_rect, x, y)) return CTL_HISTORY_FILTER;
        if (rect_contains(layout->history_previous_rect, x, y)) return CTL_HISTORY_PREVIOUS;
        if (rect_contains(layout->history_next_rect, x, y)) return CTL_HISTORY_NEXT;
        int32_t bar = history_bar_at(layout, &app->history, x, y);
        if (bar >= 0) return CTL_HISTORY_BAR + bar;
    } else if (app->tab == TAB_OPTIONS) {
        for (int32_t row = 0; row < OPTION_COUNT; row++) {
            // A toggle answers anywhere in its row. Rows of other kinds answer only on their
            // minus, plus and value rectangles, and the value reports the same CTL_OPTION_ROW
            // family as a toggle does.
            if (option_table[row].kind == OPTION_TOGGLE) {
                if (rect_contains(layout->option_row_rects[row], x, y)) return CTL_OPTION_ROW + row;
                continue;
            }
            if (rect_contains(layout->option_minus_rects[row], x, y)) return CTL_OPTION_MINUS + row;
            if (rect_contains(layout->option_plus_rects[row], x, y)) return CTL_OPTION_PLUS + row;
            if (rect_contains(layout->option_value_rects[row], x, y)) return CTL_OPTION_ROW + row;
        }
    }
    return CTL_NONE;
}

}  // namespace

// Bars and view buttons are recognised by their own helpers before the switch on the control
// family. A bar must also exist in the present span: bar 20 is active in a month but not in a week
// of seven bars.
bool is_control_active(const AppState* app, int32_t id) {
    if (history_bar_of_control(id) >= 0)
        return app->tab == TAB_HISTORY && history_bar_of_control(id) < app->history.bar_count;
    if (history_view_of_control(id) >= 0) return app->tab == TAB_HISTORY;
    switch (control_family(id)) {
    case CTL_START_PAUSE:
    case CTL_FINISH:
    case CTL_PROJECT:
    case CTL_COUNT_MODE: return app->tab == TAB_TIMER;
    case CTL_RANGE_FROM:
    // The two dates can be used only while the period is Custom, although hit_tab_content tests
    // their rectangles in any period.
    case CTL_RANGE_TO: return app->tab == TAB_STATS && app->stats.period == PERIOD_CUSTOM;
    case CTL_PERIOD:
    case CTL_STATS_NAME:
    case CTL_STATS_TIME: return app->tab == TAB_STATS;
    case CTL_HISTORY_PREVIOUS:
    case CTL_HISTORY_NEXT:
    case CTL_HISTORY_FILTER: return app->tab == TAB_HISTORY;
    case CTL_OPTION_ROW:
    case CTL_OPTION_MINUS:
    case CTL_OPTION_PLUS: return app->tab == TAB_OPTIONS;
    // Everything not tied to a tab's content passes, such as the tabs, the grip and the list rows.
    // CTL_NONE passes as well, which does no harm in hit_test because both outcomes are then
    // CTL_NONE.
    default: return true;
    }
}

// Goes from the topmost layer down: confirmation box, open list, grip, tabs, then the tab's
// content. The first match wins, so the order decides who gets a point where rectangles overlap.
int32_t hit_test(const AppState* app, int32_t x, int32_t y) {
    const Layout* layout = &app->layout;
    // The confirmation box is modal: a point outside its two buttons gives nothing, whatever lies
    // beneath.
    if (app->confirm_kind != CONFIRM_NONE) {
        if (rect_contains(layout->confirm_ok_rect, x, y)) return CTL_CONFIRM_OK;
        if (rect_contains(layout->confirm_cancel_rect, x, y)) return CTL_CONFIRM_CANCEL;
        return CTL_NONE;
    }
    // An open list is not modal for the pointer: a point beside it still reaches the control
    // there.
    if (app->list_open) {
        int32_t id = hit_open_list(app, x, y);
        if (id != CTL_NONE) return id;
    }
    int32_t id = CTL_NONE;
    if (rect_contains(layout->grip_rect, x, y)) {
        id = CTL_SCALE_GRIP;
    } else {
        // The loop ends as soon as a tab has set `id`, and the content is tried only if none did.
        for (int32_t i = 0; i < LAYOUT_TAB_COUNT && id == CTL_NONE; i++) {
            if (rect_contains(layout->tab_rects[i], x, y)) id = TAB_CONTROLS[i];
        }
        if (id == CTL_NONE) id = hit_tab_content(app, x, y);
    }
    return is_control_active(app, id) ? id : CTL_NONE;
}
