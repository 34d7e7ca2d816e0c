// Keyboard focus in the main window: moving the focus ring through the
// current layer, activating the focused control through the same road as a
// click, and the keys that step what the focused control holds. The focus
// is settled before every key, so a layer that closed by another road (an
// inline edit's commit, a tab switch, a Round start) never leaves it on a
// control that is gone.
#include "data/option_table.h"
#include "data/stats_model.h"
#include "engine/history_handlers.h"
#include "engine/input_handlers.h"
#include "engine/stats_handlers.h"
#include "state/list_entries.h"
#include "engine/option_changes.h"
#include "ui/focus_order.h"
#include "ui/hit_test.h"
#include "layout/layout.h"

namespace {

constexpr int32_t VALUE_PAGE_STEPS = 5;
constexpr int32_t VALUE_END_STEPS = 1 << 20;  // more than any option's range: clamped to its end

// The focus, or the opener of a layer that closed, or the first control.
int32_t settled_focus(const AppState* app) {
    if (is_focusable(app, app->focus_control)) return app->focus_control;
    if (is_focusable(app, app->focus_return)) return app->focus_return;
    return step_focus(app, CTL_NONE, +1);
}

// After a list opened, its current entry has the focus; after a list or a
// box closed, the control that opened it.
void follow_layers(AppState* app, int32_t before_focus, int32_t was_list_open, int32_t was_confirm) {
    if (app->list_open && !was_list_open) {
        app->focus_return = before_focus;
        int32_t row = list_index_of_value(app, list_current_value(app, app->list_kind)) - app->list_scroll;
        app->focus_control = CTL_LIST_ROW + (row >= 0 && row < LIST_VISIBLE_ROWS ? row : 0);
    } else if (app->confirm_kind != CONFIRM_NONE && !was_confirm) {
        // The safe answer has the focus, as in a system message box.
        app->focus_control = CTL_CONFIRM_CANCEL;
    }
    app->focus_control = settled_focus(app);
}

Effects activate_focused(AppState* app, ClockSample sample) {
    int32_t id = app->focus_control;
    int32_t was_list_open = app->list_open;
    int32_t was_confirm = app->confirm_kind != CONFIRM_NONE;
    Effects effects = on_click(app, sample, id);
    follow_layers(app, id, was_list_open, was_confirm);
    return effects | FX_REPAINT;
}

// Up/Down (and the page and end keys) over an open list: the focused row
// walks the entries and the list scrolls to keep it in view.
Effects move_in_list(AppState* app, int32_t delta) {
    int32_t count = list_entry_count(app);
    if (count == 0) return 0;
    int32_t entry = app->list_scroll + control_index(app->focus_control) + delta;
    if (entry < 0) entry = 0;
    if (entry >= count) entry = count - 1;
    if (entry < app->list_scroll) app->list_scroll = entry;
    if (entry >= app->list_scroll + LIST_VISIBLE_ROWS) app->list_scroll = entry - LIST_VISIBLE_ROWS + 1;
    app->list_scroll = list_scroll_by(app->list_scroll, 0, count);
    app->focus_control = CTL_LIST_ROW + entry - app->list_scroll;
    return FX_REPAINT;
}

Effects move_in_stats(AppState* app, int32_t delta) {
    int32_t lines = app->stats.row_count + app->stats.round_row_count;
    if (lines == 0) return 0;
    int32_t line = app->stats.scroll + control_index(app->focus_control) + delta;
    if (line < 0) line = 0;
    if (line >= lines) line = lines - 1;
    if (line < app->stats.scroll) scroll_stats_table(app, line - app->stats.scroll);
    if (line >= app->stats.scroll + STATS_VISIBLE_LINES)
        scroll_stats_table(app, line - STATS_VISIBLE_LINES + 1 - app->stats.scroll);
    app->focus_control = CTL_STATS_NAME + line - app->stats.scroll;
    return FX_REPAINT;
}

// Left collapses and Right expands a project line; a Round line or a line
// already so stays as it is.
Effects fold_stats_line(AppState* app, ClockSample sample, int32_t expand) {
    int32_t round = -1;
    int32_t row = stats_line_at(&app->stats, app->stats.scroll + control_index(app->focus_control), &round);
    if (row < 0 || round >= 0) return 0;
    if ((is_expanded(&app->stats, app->stats.rows[row].project_id) ? 1 : 0) == expand) return 0;
    return on_stats_line_click(app, sample, app->focus_control);
}

Effects step_focused_value(AppState* app, ClockSample sample, int32_t steps) {
    int32_t row = option_row_of_control(app->focus_control);
    if (row < 0) return 0;
    return step_option(app, sample, row, steps);
}

Effects move_between_tabs(AppState* app, ClockSample sample, int32_t step) {
    int32_t tab = ((tab_of_control(app->focus_control) + step) % TAB_COUNT + TAB_COUNT) % TAB_COUNT;
    Effects effects = switch_tab(app, sample, tab);
    app->focus_control = TAB_CONTROLS[tab];
    return effects;
}

// The signed step of an arrow, page or end key in units of one entry,
// line or value step; 0 for the other keys.
int32_t step_of_key(int32_t action, int32_t page, int32_t end) {
    switch (action) {
    case KEY_UP: return -1;
    case KEY_DOWN: return +1;
    case KEY_PAGE_UP: return -page;
    case KEY_PAGE_DOWN: return +page;
    case KEY_HOME: return -end;
    case KEY_END: return +end;
    default: return 0;
    }
}

Effects step_focused(AppState* app, ClockSample sample, int32_t action) {
    int32_t id = app->focus_control;
    if (app->list_open && is_list_control(id)) {
        return move_in_list(app, step_of_key(action, LIST_VISIBLE_ROWS, VALUE_END_STEPS));
    }
    if (history_bar_of_control(id) >= 0) return on_history_bar_key(app, sample, action);
    if (in_control_family(id, CTL_STATS_NAME)) {
        if (action == KEY_LEFT || action == KEY_RIGHT) return fold_stats_line(app, sample, action == KEY_RIGHT);
        return move_in_stats(app, step_of_key(action, STATS_VISIBLE_LINES, VALUE_END_STEPS));
    }
    if (option_row_of_control(id) >= 0) {
        // Up, Right and Page Up raise a value, as the wheel away from the
        // user does; Home and End go to its least and greatest.
        int32_t steps = action == KEY_RIGHT  ? 1
                        : action == KEY_LEFT ? -1
                        : action == KEY_HOME || action == KEY_END
                            ? step_of_key(action, VALUE_PAGE_STEPS, VALUE_END_STEPS)
                            : -step_of_key(action, VALUE_PAGE_STEPS, VALUE_END_STEPS);
        return step_focused_value(app, sample, steps);
    }
    if (tab_of_control(id) >= 0 && (action == KEY_LEFT || action == KEY_RIGHT)) {
        return move_between_tabs(app, sample, action == KEY_RIGHT ? 1 : -1);
    }
    return 0;
}

}  // namespace

Effects on_focus_key(AppState* app, ClockSample sample, int32_t action) {
    if (app->capturing_shortcut || app->edit_kind != EDIT_NONE) return 0;
    Effects shown = app->focus_ring ? 0 : FX_REPAINT;
    app->focus_ring = 1;
    // The first Tab after nothing had the focus (or after its control went
    // away) only shows where the focus now is.
    bool had_focus = is_focusable(app, app->focus_control);
    bool from_the_end = !had_focus && action == KEY_PREVIOUS_CONTROL && !is_focusable(app, app->focus_return);
    // Shift+Tab with nothing focused starts from the last control, as Tab does from the first.
    app->focus_control = from_the_end ? step_focus(app, CTL_NONE, -1) : settled_focus(app);
    switch (action) {
    case KEY_NEXT_CONTROL:
    case KEY_PREVIOUS_CONTROL:
        if (had_focus) app->focus_control = step_focus(app, app->focus_control, action == KEY_NEXT_CONTROL ? 1 : -1);
        return FX_REPAINT;
    case KEY_ACTIVATE: return activate_focused(app, sample) | shown;
    default: {
        Effects effects = step_focused(app, sample, action);
        app->focus_control = settled_focus(app);
        return effects | shown;
    }
    }
}

Effects on_pointer_press(AppState* app, int32_t id) {
    Effects effects = app->focus_ring ? FX_REPAINT : 0;
    app->focus_ring = 0;
    if (is_focusable(app, id)) {
        app->focus_control = id;
        app->focus_return = id;
    }
    return effects;
}

Effects activate_control(AppState* app, ClockSample sample, int32_t id) {
    if (!is_focusable(app, id) && !is_control_active(app, id)) return 0;
    app->focus_control = id;
    return activate_focused(app, sample);
}

Effects select_control(AppState* app, ClockSample sample, int32_t id, bool take_selection) {
    if (take_selection && id >= CTL_TAB_TIMER && id <= CTL_TAB_OPTIONS) return activate_control(app, sample, id);
    if (!is_focusable(app, id)) return 0;
    app->focus_control = id;
    app->focus_return = id;
    return FX_REPAINT;
}
