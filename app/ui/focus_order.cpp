// Tab order of the main window, layer by layer, read from the same facts as
// the hit test (list entries, the Stats table, the option table), so that
// every control a click reaches is also reached by Tab.
#include "ui/focus_order.h"

#include "data/option_table.h"
#include "data/stats_model.h"
#include "state/list_entries.h"
#include "state/state_queries.h"
#include "ui/hit_test.h"
#include "ui/history_paint.h"

namespace {

struct OrderBuilder {
    int32_t* out;
    int32_t count;
    void add(int32_t id) {
        // Entries beyond the capacity are dropped, so the fixed arrays in is_focusable and
        // step_focus cannot be overrun and `count` stays a valid length.
        if (count < FOCUS_ORDER_CAPACITY) out[count++] = id;
    }
};

void add_list_controls(const AppState* app, OrderBuilder* order) {
    int32_t visible = list_visible_rows(app);
    for (int32_t row = 0; row < visible; row++) {
        order->add(CTL_LIST_ROW + row);
        // The control ids carry the row's place on screen, while the entry is looked up with the
        // scroll offset added. Entries for which list_entry gives 0 or less get the row stop
        // alone.
        if (app->list_kind == LIST_PROJECT && list_entry(app, app->list_scroll + row, nullptr) > 0) {
            order->add(CTL_LIST_RENAME + row);
            order->add(CTL_LIST_DELETE + row);
        }
    }
}

void add_stats_controls(const AppState* app, OrderBuilder* order) {
    order->add(CTL_PERIOD);
    // The same test hit_test applies to the date fields, so Tab and the mouse agree on when they
    // exist. Both dates share one condition, so testing the first covers the second.
    if (is_control_active(app, CTL_RANGE_FROM)) {
        order->add(CTL_RANGE_FROM);
        order->add(CTL_RANGE_TO);
    }
    // Lines left from the scroll position to the end of both row groups. With 5 rows, 2 round rows
    // and a scroll of 3, four lines remain and get stops 0 to 3; when none remain the loop adds
    // nothing.
    int32_t lines = app->stats.row_count + app->stats.round_row_count - app->stats.scroll;
    for (int32_t i = 0; i < lines && i < STATS_VISIBLE_LINES; i++) order->add(CTL_STATS_NAME + i);
}

// The chart is one tab stop: the arrows move between its bars or cells.
void add_history_controls(const AppState* app, OrderBuilder* order) {
    for (int32_t v = 0; v < LAYOUT_HISTORY_VIEWS; v++) order->add(CTL_HISTORY_VIEW + v);
    order->add(CTL_HISTORY_FILTER);
    order->add(CTL_HISTORY_PREVIOUS);
    order->add(CTL_HISTORY_NEXT);
    if (app->history.bar_count == 0) return;
    int32_t bar = history_bar_of_control(app->focus_control);
    order->add(CTL_HISTORY_BAR + (bar >= 0 && bar < app->history.bar_count ? bar : history_chart_entry(app)));
}

// A row that may not change now is no tab stop, as a disabled control is not.
void add_options_controls(const AppState* app, OrderBuilder* order) {
    for (int32_t row = 0; row < OPTION_COUNT; row++) {
        if (!is_option_enabled(app, row)) continue;
        // The minus goes in before the value and the plus after it, so Tab moves through a number
        // row from left to right.
        if (option_table[row].kind == OPTION_NUMBER) order->add(CTL_OPTION_MINUS + row);
        order->add(CTL_OPTION_ROW + row);
        if (option_table[row].kind == OPTION_NUMBER) order->add(CTL_OPTION_PLUS + row);
    }
}

int32_t index_in(const int32_t* order, int32_t count, int32_t id) {
    for (int32_t i = 0; i < count; i++) {
        if (order[i] == id) return i;
    }
    return -1;
}

}  // namespace

int32_t focus_order(const AppState* app, int32_t* out) {
    OrderBuilder order = {out, 0};
    if (app->capturing_shortcut || app->edit_kind != EDIT_NONE) return 0;
    if (app->confirm_kind != CONFIRM_NONE) {
        order.add(CTL_CONFIRM_OK);
        order.add(CTL_CONFIRM_CANCEL);
        return order.count;
    }
    if (app->list_open) {
        add_list_controls(app, &order);
        return order.count;
    }
    for (int32_t tab = 0; tab < TAB_COUNT; tab++) order.add(TAB_CONTROLS[tab]);
    if (app->tab == TAB_TIMER) {
        order.add(CTL_PROJECT);
        order.add(CTL_COUNT_MODE);
        order.add(CTL_START_PAUSE);
        order.add(CTL_FINISH);
    } else if (app->tab == TAB_STATS) {
        add_stats_controls(app, &order);
    } else if (app->tab == TAB_HISTORY) {
        add_history_controls(app, &order);
    } else if (app->tab == TAB_OPTIONS) {
        add_options_controls(app, &order);
    }
    // Last, as it sits in the bottom-right corner: the arrows scale the UI.
    order.add(CTL_SCALE_GRIP);
    return order.count;
}

bool is_focusable(const AppState* app, int32_t id) {
    int32_t order[FOCUS_ORDER_CAPACITY];
    // The order is rebuilt from the state on each call, so the answer follows a change of tab,
    // layer or option at once and there is no cached list to keep current.
    return index_in(order, focus_order(app, order), id) >= 0;
}

int32_t step_focus(const AppState* app, int32_t from, int32_t step) {
    int32_t order[FOCUS_ORDER_CAPACITY];
    int32_t count = focus_order(app, order);
    if (count == 0) return CTL_NONE;
    int32_t at = index_in(order, count, from);
    // The focus may be on a control that has since left the order, such as one from a closed list;
    // stepping then enters at the end that suits the direction.
    if (at < 0) return step > 0 ? order[0] : order[count - 1];
    // The remainder of a negative number is negative in C++, so `count` is added before the second
    // remainder. With 8 controls, going back from 0 gives -1, then 7; going forward from 7 gives
    // 0.
    return order[((at + step) % count + count) % count];
}

bool focus_rect_of(const AppState* app, int32_t id, Rect* out) {
    const Layout* layout = &app->layout;
    int32_t i = control_index(id);
    int32_t family = id >= CTL_LIST_ROW ? id - i : id;
    if (history_bar_of_control(id) >= 0)
        return history_bar_rect(layout, &app->history, history_bar_of_control(id), out);
    if (tab_of_control(id) >= 0) {
        *out = layout->tab_rects[tab_of_control(id)];
        return true;
    }
    if (history_view_of_control(id) >= 0) {
        *out = layout->history_view_rects[history_view_of_control(id)];
        return true;
    }
    switch (family) {
    case CTL_START_PAUSE: *out = layout->start_button; return true;
    case CTL_FINISH: *out = layout->finish_button; return true;
    case CTL_PROJECT: *out = layout->project_rect; return true;
    case CTL_COUNT_MODE: *out = layout->time_rect; return true;
    case CTL_PERIOD: *out = layout->period_rect; return true;
    case CTL_HISTORY_FILTER: *out = layout->history_filter_rect; return true;
    case CTL_HISTORY_PREVIOUS: *out = layout->history_previous_rect; return true;
    case CTL_HISTORY_NEXT: *out = layout->history_next_rect; return true;
    case CTL_RANGE_FROM: *out = layout->from_rect; return true;
    case CTL_RANGE_TO: *out = layout->to_rect; return true;
    case CTL_CONFIRM_OK: *out = layout->confirm_ok_rect; return true;
    case CTL_CONFIRM_CANCEL: *out = layout->confirm_cancel_rect; return true;
    case CTL_SCALE_GRIP: *out = layout->grip_rect; return true;
    case CTL_OPTION_ROW:
        *out = option_table[i].kind == OPTION_TOGGLE ? layout->option_row_rects[i] : layout->option_value_rects[i];
        return true;
    case CTL_OPTION_MINUS: *out = layout->option_minus_rects[i]; return true;
    case CTL_OPTION_PLUS: *out = layout->option_plus_rects[i]; return true;
    case CTL_STATS_NAME: {
        int32_t top = layout->table_top + i * layout->table_row_height;
        *out = Rect{0, top, layout->client_width, top + layout->table_row_height};
        return true;
    }
    default: break;
    }
    if (family < CTL_LIST_ROW || family > CTL_LIST_DELETE || !app->list_open) return false;
    Rect row = list_row_rect(layout, app->list_kind, list_visible_rows(app), i);
    int32_t action = layout->list_action_width;
    if (family == CTL_LIST_RENAME) row = Rect{row.right - 2 * action, row.top, row.right - action, row.bottom};
    if (family == CTL_LIST_DELETE) row = Rect{row.right - action, row.top, row.right, row.bottom};
    *out = row;
    return true;
}

int32_t focus_ring_edges(const AppState* app, Rect* out) {
    Rect r;
    if (!app->focus_ring || !is_focusable(app, app->focus_control) || !focus_rect_of(app, app->focus_control, &r))
        return 0;
    return focus_ring_edges_in(r, px_from_design(&app->layout, 2), out);
}

int32_t history_chart_entry(const AppState* app) {
    DayNumber today = app->tables_today;
    for (int32_t i = 0; i < app->history.bar_count; i++)
        if (app->history.bars[i].first_day <= today && today <= app->history.bars[i].last_day) return i;
    return 0;
}
