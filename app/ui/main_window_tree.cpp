// The main window's accessible tree, node by node in reading order. Every
// text comes from the paint snapshot or the tables the painting uses, and
// every rectangle from the layout, so the tree never says or places what
// the frame does not.
#include "ui/main_window_tree.h"

#include "data/option_table.h"
#include "layout/layout.h"
#include "state/list_entries.h"
#include "state/state_queries.h"
#include "text/text_format.h"
#include "ui/focus_order.h"
#include "ui/paint.h"

namespace {

// The focusable bit doubles as the mark of a control: make_inert turns unavailable just the nodes
// that carry it, so a control added without it would still look usable under an open list or box.
constexpr uint32_t CONTROL = STATE_FOCUSABLE;

// Returns the new node's index, which callers pass on as the parent of further nodes or to the
// set_accessible functions. A caller that indexes tree->nodes with it must rule out a negative
// result first, as describe_timer does.
int32_t add(AccessibleTree* tree, int32_t parent, int32_t role, const char16_t* name, uint32_t states, Rect r) {
    return add_accessible_node(tree, parent, role, name, states, r.left, r.top, r.right, r.bottom);
}

// A control node that a click on `id` answers.
int32_t add_control(AccessibleTree* tree, int32_t parent, int32_t role, const char16_t* name, uint32_t states, Rect r,
                    int32_t id, const char16_t* verb) {
    // Callers pass only the extra states; the focusable bit is added here, so 0 means a plain
    // usable control. An unavailable control keeps its id and verb, and loses them only in
    // make_inert.
    int32_t node = add(tree, parent, role, name, states | CONTROL, r);
    set_accessible_action(tree, node, id, verb);
    return node;
}

// The name tells what a press does next, not the current state: a running Round reads "Pause".
// Every state other than running or paused falls through to "Start".
const char16_t* main_button_name(const AppState* app) {
    if (app->round_state == ROUND_RUNNING) return u"Pause";
    if (app->round_state == ROUND_PAUSED) return u"Resume";
    return u"Start";
}

// Nodes are added in reading order, so moving a call changes the order in which a screen reader
// meets the controls. The project and the time keep a fixed name and carry the changing text as
// their value.
void describe_timer(const AppState* app, const PaintSnapshot* snapshot, AccessibleTree* tree, int32_t page) {
    const Layout* layout = &app->layout;
    // One list_open flag serves all lists, so the kind must match too; otherwise opening another
    // list would report this box as expanded.
    bool project_list = app->list_open && app->list_kind == LIST_PROJECT;
    int32_t project = add_control(tree, page, ROLE_COMBO_BOX, u"Project",
                                  STATE_HAS_POPUP | (project_list ? STATE_EXPANDED : STATE_COLLAPSED),
                                  layout->project_rect, CTL_PROJECT, u"Open");
    set_accessible_value(tree, project, snapshot->project_name);
    int32_t time = add(tree, page, ROLE_STATIC_TEXT, u"Time", STATE_READ_ONLY, layout->time_rect);
    set_accessible_value(tree, time, snapshot->time_text);
    // This writes straight into the node array, so an index below zero has to be kept out. The
    // flag keeps the steadily changing time from being announced at each change.
    if (time >= 0) tree->nodes[time].quiet_value = 1;
    // Like the main button, this one is named for the result of the press: while counting up it
    // offers "Count down".
    add_control(tree, page, ROLE_PUSH_BUTTON, snapshot->countup ? u"Count down" : u"Count up", 0,
                layout->count_arrow_rect, CTL_COUNT_MODE, u"Press");
    add_control(tree, page, ROLE_PUSH_BUTTON, main_button_name(app), 0, layout->start_button, CTL_START_PAUSE,
                u"Press");
    // Finish stays in the tree with no Round in progress, marked unavailable, so the nodes after
    // it do not shift when a Round starts or ends.
    add_control(tree, page, ROLE_PUSH_BUTTON, u"Finish", round_in_progress(app) ? 0 : STATE_UNAVAILABLE,
                layout->finish_button, CTL_FINISH, u"Press");
    // Unsaved Rounds and their reason: the one sign of them in the window.
    for (int32_t k = 0; k < 2; k++) {
        // An empty line gets no node, since a nameless text would only be a dead stop for the
        // reader.
        if (snapshot->note_lines[k][0] != 0)
            add(tree, page, ROLE_STATIC_TEXT, snapshot->note_lines[k], STATE_READ_ONLY, layout->note_rects[k]);
    }
}

// Builds one outline item per visible line, then the total as a sibling of the outline. Projects
// and their Rounds are all direct children of the outline; only the name and the fold state tell
// them apart.
void describe_stats_table(const AppState* app, const StatsSnapshot* stats, AccessibleTree* tree, int32_t page) {
    const Layout* layout = &app->layout;
    // A negative count becomes 0, which leaves the body rectangle empty rather than upside down
    // and skips the loop and the total.
    int32_t lines = stats->visible > 0 ? stats->visible : 0;
    Rect body = {0, layout->table_top, layout->client_width, layout->table_top + lines * layout->table_row_height};
    int32_t outline = add(tree, page, ROLE_OUTLINE, u"Projects", 0, body);
    for (int32_t i = 0; i < lines; i++) {
        const StatsLineSnapshot* line = &stats->lines[i];
        int32_t top = layout->table_top + i * layout->table_row_height;
        Rect r = {0, top, layout->client_width, top + layout->table_row_height};
        char16_t name[ACCESSIBLE_NAME_CAPACITY];
        if (line->is_round) {
            // A Round's line puts its date first, because the name alone would not tell it from
            // other Rounds of the same name.
            format_text(name, ACCESSIBLE_NAME_CAPACITY, u"%ls, %ls", line->date_text, line->name);
        } else {
            format_text(name, ACCESSIBLE_NAME_CAPACITY, u"%ls", line->name);
        }
        // A Round has nothing to unfold, so it gets neither fold state; a project line always has
        // exactly one of the two.
        uint32_t fold = line->is_round ? 0 : line->expanded ? STATE_EXPANDED : STATE_COLLAPSED;
        // The table's selection is its focused line.
        if (app->focus_control == CTL_STATS_NAME + i) fold |= STATE_SELECTED;
        // The verb follows the same three cases as the fold state above and must change together
        // with it, or the spoken action would contradict the state.
        const char16_t* verb = line->is_round ? u"Reassign" : line->expanded ? u"Collapse" : u"Expand";
        int32_t item =
            add_control(tree, outline, ROLE_OUTLINE_ITEM, name, fold | STATE_SELECTABLE, r, CTL_STATS_NAME + i, verb);
        set_accessible_value(tree, item, line->time_text);
    }
    // With no lines there is nothing to add up, so the total is left out altogether.
    if (lines > 0) {
        int32_t total = add(tree, page, ROLE_STATIC_TEXT, stats->total_name, STATE_READ_ONLY, layout->table_total_rect);
        set_accessible_value(tree, total, stats->total_time);
    }
}

// The order is period, dates, table with its total, then the note if it has text. Everything shown
// comes from the stats part of the snapshot; app supplies the layout, the open list and the focus.
void describe_stats(const AppState* app, const PaintSnapshot* snapshot, AccessibleTree* tree, int32_t page) {
    const Layout* layout = &app->layout;
    const StatsSnapshot* stats = &snapshot->stats;
    bool period_list = app->list_open && app->list_kind == LIST_PERIOD;
    int32_t period = add_control(tree, page, ROLE_COMBO_BOX, STATS_PERIOD_LABEL,
                                 STATE_HAS_POPUP | (period_list ? STATE_EXPANDED : STATE_COLLAPSED),
                                 layout->period_rect, CTL_PERIOD, u"Open");
    set_accessible_value(tree, period, stats->period_name);
    // Both dates stay in the tree for every period, since they are still shown, but they are
    // usable only for the custom one, the same rule as is_control_active.
    uint32_t dates = stats->custom ? 0 : STATE_UNAVAILABLE;
    int32_t from = add_control(tree, page, ROLE_EDITABLE_TEXT, STATS_FROM_LABEL, dates, layout->from_rect,
                               CTL_RANGE_FROM, u"Edit");
    set_accessible_value(tree, from, stats->from_text);
    int32_t to =
        add_control(tree, page, ROLE_EDITABLE_TEXT, STATS_TO_LABEL, dates, layout->to_rect, CTL_RANGE_TO, u"Edit");
    set_accessible_value(tree, to, stats->to_text);
    describe_stats_table(app, stats, tree, page);
    if (stats->note[0] != 0) add(tree, page, ROLE_STATIC_TEXT, stats->note, STATE_READ_ONLY, layout->stats_note_rect);
}

// Indexed by view, then 0 for the step back and 1 for the step forward. The rows must keep the
// order of the view values, and a new view needs its own row, or its names would be null pointers.
const char16_t* const HISTORY_STEP_NAMES[HISTORY_VIEW_COUNT][2] = {
    {u"Previous week", u"Next week"}, {u"Previous month", u"Next month"}, {u"Previous year", u"Next year"}};

// The chart's bars are the only rectangles here taken from the snapshot rather than the layout,
// because their number and places depend on the data shown.
void describe_history(const AppState* app, const PaintSnapshot* snapshot, AccessibleTree* tree, int32_t page) {
    const Layout* layout = &app->layout;
    const HistorySnapshot* history = &snapshot->history;
    for (int32_t v = 0; v < HISTORY_VIEW_COUNT; v++)
        add_control(tree, page, ROLE_PUSH_BUTTON, history_view_names[v], v == history->view ? STATE_CHECKED : 0,
                    layout->history_view_rects[v], CTL_HISTORY_VIEW + v, u"Press");
    bool filter_list = app->list_open && app->list_kind == LIST_HISTORY_FILTER;
    int32_t filter = add_control(tree, page, ROLE_COMBO_BOX, u"Projects shown",
                                 STATE_HAS_POPUP | (filter_list ? STATE_EXPANDED : STATE_COLLAPSED),
                                 layout->history_filter_rect, CTL_HISTORY_FILTER, u"Open");
    set_accessible_value(tree, filter, history->filter_name);
    // The view indexes HISTORY_STEP_NAMES, so a value outside the table is read as the week
    // instead of reaching past its end.
    int32_t view = history->view >= 0 && history->view < HISTORY_VIEW_COUNT ? history->view : HISTORY_WEEK;
    add_control(tree, page, ROLE_PUSH_BUTTON, HISTORY_STEP_NAMES[view][0], 0, layout->history_previous_rect,
                CTL_HISTORY_PREVIOUS, u"Press");
    add(tree, page, ROLE_STATIC_TEXT, history->span_name, STATE_READ_ONLY, layout->history_span_rect);
    add_control(tree, page, ROLE_PUSH_BUTTON, HISTORY_STEP_NAMES[view][1], 0, layout->history_next_rect,
                CTL_HISTORY_NEXT, u"Press");
    // The bars become children of this node, so its index has to be at hand before the loop. The
    // summary lines that follow go back to the page as parent.
    int32_t chart = add(tree, page, ROLE_LIST, u"History", 0, layout->history_chart_rect);
    for (int32_t i = 0; i < history->bar_count; i++)
        add_control(tree, chart, ROLE_LIST_ITEM, history->bars[i].spoken, STATE_SELECTABLE, history->bars[i].rect,
                    CTL_HISTORY_BAR + i, u"Show in Stats");
    for (int32_t line = 0; line < 2; line++)
        add(tree, page, ROLE_STATIC_TEXT, history->summary[line], STATE_READ_ONLY, layout->history_summary_rects[line]);
}

// Each row's kind picks its shape: one check box, a stepper of three nodes, or one button for the
// shortcut. Rows that may not change now stay listed, and every node of such a row is marked
// unavailable.
void describe_options(const AppState* app, const PaintSnapshot* snapshot, AccessibleTree* tree, int32_t page) {
    const Layout* layout = &app->layout;
    const OptionsSnapshot* options = &snapshot->options;
    for (int32_t row = 0; row < OPTION_COUNT; row++) {
        const OptionRowSnapshot* shown = &options->rows[row];
        uint32_t enabled = shown->enabled ? 0 : STATE_UNAVAILABLE;
        if (shown->kind == OPTION_TOGGLE) {
            uint32_t checked = shown->value ? STATE_CHECKED : 0;
            add_control(tree, page, ROLE_CHECK_BUTTON, shown->label, checked | enabled, layout->option_row_rects[row],
                        CTL_OPTION_ROW + row, shown->value ? u"Uncheck" : u"Check");
        } else if (shown->kind == OPTION_NUMBER) {
            // The stepper is the value with its two buttons, and the focus
            // ring's value stop.
            int32_t value =
                add(tree, page, ROLE_SPIN_BUTTON, shown->label, enabled | CONTROL, layout->option_value_rects[row]);
            // The stepper's value node has no action, since only its two buttons answer clicks.
            // The key set next carries the row's id instead, and through it describe_main_window
            // finds this node when the row has the focus.
            set_accessible_value(tree, value, shown->value_text);
            set_accessible_key(tree, value, CTL_OPTION_ROW + row);
            add_control(tree, value, ROLE_PUSH_BUTTON, u"Decrease", enabled, layout->option_minus_rects[row],
                        CTL_OPTION_MINUS + row, u"Press");
            add_control(tree, value, ROLE_PUSH_BUTTON, u"Increase", enabled, layout->option_plus_rects[row],
                        CTL_OPTION_PLUS + row, u"Press");
        } else {
            // Any kind that is neither toggle nor number lands here and shows the one shortcut
            // text of the whole snapshot, so a second row of such a kind would repeat it.
            int32_t field = add_control(tree, page, ROLE_PUSH_BUTTON, shown->label, enabled,
                                        layout->option_value_rects[row], CTL_OPTION_ROW + row, u"Change");
            set_accessible_value(tree, field, shortcut_field_text(options));
        }
    }
}

// The names for the project, period and filter lists match those of their combo boxes, so a list
// is recognisable as belonging to the box that opened it. Any other kind gets the last name.
const char16_t* list_name(int32_t list_kind) {
    if (list_kind == LIST_PROJECT) return u"Project";
    if (list_kind == LIST_PERIOD) return STATS_PERIOD_LABEL;
    if (list_kind == LIST_HISTORY_FILTER) return u"Projects shown";
    return u"Move the Round to";
}

// The list hangs off the root, not the page, and its entries are numbered from the first visible
// row, not from the start of the data. It must be added after make_inert, or its own entries would
// lose their actions.
void describe_list(const AppState* app, const OverlaySnapshot* overlays, AccessibleTree* tree) {
    const Layout* layout = &app->layout;
    int32_t visible = overlays->list_visible;
    int32_t list = add(tree, 0, ROLE_LIST, list_name(app->list_kind), 0, list_rect(layout, app->list_kind, visible));
    set_accessible_key(tree, list, app->list_kind);
    int32_t action = layout->list_action_width;
    for (int32_t row = 0; row < visible; row++) {
        const ListRowSnapshot* shown = &overlays->list_rows[row];
        Rect r = list_row_rect(layout, app->list_kind, visible, row);
        uint32_t selected = row == overlays->selected_row ? STATE_SELECTED : 0;
        int32_t item = add_control(tree, list, ROLE_LIST_ITEM, shown->text, selected | STATE_SELECTABLE, r,
                                   CTL_LIST_ROW + row, u"Choose");
        // Only real projects, whose ids are above 0, can be renamed or deleted. Painting shows
        // these cells on one row at a time, while the tree offers them on every project, so they
        // can be reached without hovering.
        if (app->list_kind != LIST_PROJECT || shown->id <= 0) continue;
        // The two cells share the right end of the row: with a right edge of 300 and an action
        // width of 30, Rename covers 240 to 270 and Delete 270 to 300.
        add_control(tree, item, ROLE_PUSH_BUTTON, u"Rename", 0,
                    Rect{r.right - 2 * action, r.top, r.right - action, r.bottom}, CTL_LIST_RENAME + row, u"Press");
        add_control(tree, item, ROLE_PUSH_BUTTON, u"Delete", 0, Rect{r.right - action, r.top, r.right, r.bottom},
                    CTL_LIST_DELETE + row, u"Press");
    }
}

// Like the list, the box is a child of the root and is added after make_inert, so its two buttons
// stay usable. The body text takes the whole box as its rectangle, as the layout has none of its
// own for it.
void describe_confirm(const AppState* app, const OverlaySnapshot* overlays, AccessibleTree* tree) {
    const Layout* layout = &app->layout;
    int32_t box = add(tree, 0, ROLE_DIALOG, overlays->confirm_title, 0, layout->confirm_rect);
    add(tree, box, ROLE_STATIC_TEXT, overlays->confirm_body, STATE_READ_ONLY, layout->confirm_rect);
    add_control(tree, box, ROLE_PUSH_BUTTON, overlays->confirm_ok_label, 0, layout->confirm_ok_rect, CTL_CONFIRM_OK,
                u"Press");
    add_control(tree, box, ROLE_PUSH_BUTTON, overlays->confirm_cancel_label, 0, layout->confirm_cancel_rect,
                CTL_CONFIRM_CANCEL, u"Press");
}

// An open list or box takes every click (a click beside a list only closes
// it): what lies under them is shown but cannot act.
void make_inert(AccessibleTree* tree) {
    // Node 0 is the window itself and stays as it is. The loop touches every other node present at
    // the time of the call, which is why the overlays are added afterwards.
    for (int32_t i = 1; i < tree->count; i++) {
        tree->nodes[i].action = ACCESSIBLE_NO_ACTION;
        tree->nodes[i].default_action[0] = 0;
        // Plain texts lack the focusable bit and so stay readable as before; only controls are
        // marked unavailable.
        if ((tree->nodes[i].states & STATE_FOCUSABLE) != 0) tree->nodes[i].states |= STATE_UNAVAILABLE;
    }
}

}  // namespace

// The steps depend on their order: gather the snapshot, add tabs, page and grip, make them inert
// if an overlay is open, add the overlays, and look for the focus last, when all nodes exist.
void describe_main_window(const AppState* app, ClockSample sample, AccessibleTree* out) {
    PaintSnapshot snapshot;
    gather_paint_snapshot(app, sample, &snapshot);
    // The tab indexes TAB_LABELS and chooses the page, so an unknown value falls back to the Timer
    // for both.
    int32_t tab = snapshot.tab >= 0 && snapshot.tab < TAB_COUNT ? snapshot.tab : TAB_TIMER;
    const Layout* layout = &app->layout;
    begin_accessible_tree(out, ROLE_CLIENT, u"Quorimo", layout->client_width, layout->client_height);
    Rect strip = {0, 0, layout->client_width, layout->tab_rects[0].bottom};
    int32_t tabs = add(out, 0, ROLE_PAGE_TAB_LIST, u"Tabs", 0, strip);
    for (int32_t i = 0; i < TAB_COUNT; i++) {
        uint32_t selected = tab == i ? STATE_SELECTED : 0;
        add_control(out, tabs, ROLE_PAGE_TAB, TAB_LABELS[i], selected | STATE_SELECTABLE, layout->tab_rects[i],
                    TAB_CONTROLS[i], u"Switch");
    }
    // The page takes all the space below the tab strip, down to the bottom of the window.
    Rect body = {0, strip.bottom, layout->client_width, layout->client_height};
    int32_t page = add(out, 0, ROLE_PROPERTY_PAGE, TAB_LABELS[tab], 0, body);
    // Each tab's page is its own element, so what a page holds is never
    // taken for what another held.
    set_accessible_key(out, page, CTL_TAB_TIMER + tab);
    if (tab == TAB_STATS) {
        describe_stats(app, &snapshot, out, page);
    } else if (tab == TAB_HISTORY) {
        describe_history(app, &snapshot, out, page);
    } else if (tab == TAB_OPTIONS) {
        describe_options(app, &snapshot, out, page);
    } else {
        describe_timer(app, &snapshot, out, page);
    }
    char16_t percent[ACCESSIBLE_VALUE_CAPACITY];
    // Adding 0.5 before the cut to a whole number rounds to the nearest percent: a scale of 1.337
    // gives 134.2 and reads "134 %".
    format_text(percent, ACCESSIBLE_VALUE_CAPACITY, u"%d %%", static_cast<int>(layout->scale * 100.0f + 0.5f));
    // The grip is added without an action, so the focus search below has to recognise it by its
    // index.
    int32_t grip = add(out, 0, ROLE_GRIP, u"Size", CONTROL, layout->grip_rect);
    set_accessible_value(out, grip, percent);
    // The order matters here: run after the overlays were added, this would disable the very
    // entries and buttons the user has to answer.
    if (snapshot.overlays.list_open || snapshot.overlays.confirm_kind != CONFIRM_NONE) make_inert(out);
    if (snapshot.overlays.list_open) describe_list(app, &snapshot.overlays, out);
    if (snapshot.overlays.confirm_kind != CONFIRM_NONE) describe_confirm(app, &snapshot.overlays, out);
    // When the focus control cannot take the focus now, no node is marked as focused.
    if (!is_focusable(app, app->focus_control)) return;
    // The first match in tree order wins and ends the search. A control is found by its action, a
    // stepper by its key.
    for (int32_t i = 1; i < out->count; i++) {
        const AccessibleNode* node = &out->nodes[i];
        bool stands_for = node->action == app->focus_control || node->key == app->focus_control;
        if (stands_for || (app->focus_control == CTL_SCALE_GRIP && i == grip)) {
            set_accessible_focus(out, i);
            return;
        }
    }
}
