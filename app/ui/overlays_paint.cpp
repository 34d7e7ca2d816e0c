// The overlays' contents and looks, portable: gathering from the state
// record, the ordered drawing list both layers share, and its software
// fills. The list is drawn over everything of the tab, the edit frame over
// the list row it edits, and the box over both.
#include "ui/overlays_paint.h"

#include "state/state_queries.h"
#include "text/text_format.h"
#include "text/wide_text.h"
#include "ui/paint.h"

namespace {

// These two edits sit in a row of the project list; the range edits have date fields of their own.
bool is_name_edit(int32_t edit_kind) { return edit_kind == EDIT_NEW_PROJECT || edit_kind == EDIT_RENAME_PROJECT; }

// Rows the project list shows, whichever list is open now: a name edit
// always sits in a row of the project list.
int32_t project_list_rows(const ProjectTable* projects) {
    // The count starts at entry 0 and not at the scroll position, so it gives the height of the
    // list's window: with a limit of 8, twelve entries give 8 and five give 5.
    ListWalk walk = list_walk_from(projects, LIST_PROJECT, 0);
    int32_t rows = 0;
    while (rows < LIST_VISIBLE_ROWS && next_list_entry(&walk, nullptr) != ENTRY_NONE) rows++;
    return rows;
}

// Copies the visible window of the open list, then picks the row that shows the rename and delete
// cells. It relies on the row fields being -1 already, as gather_overlays_snapshot sets them.
void gather_list(const AppState* app, OverlaySnapshot* out) {
    out->list_open = 1;
    out->list_kind = app->list_kind;
    int32_t selected_id = list_current_value(app, app->list_kind);
    int32_t visible = 0;
    // The walk begins at the scroll position, so row 0 of the snapshot is the first visible entry,
    // and all row numbers stored here count from there.
    ListWalk walk = list_walk_from(&app->projects, app->list_kind, app->list_scroll);
    while (visible < LIST_VISIBLE_ROWS) {
        const char16_t* text = nullptr;
        int32_t id = next_list_entry(&walk, &text);
        if (id == ENTRY_NONE) break;
        ListRowSnapshot* row = &out->list_rows[visible];
        row->id = id;
        text_copy(row->text, PROJECT_NAME_CAPACITY, text ? text : u"");
        // The test for a negative selected_row keeps the first match, should two entries carry the
        // same id. A selected entry scrolled out of view leaves it at -1.
        if (id == selected_id && out->selected_row < 0) out->selected_row = visible;
        if (id == ENTRY_NEW_PROJECT) out->new_row = visible;
        visible++;
    }
    out->list_visible = visible;
    if (app->list_kind == LIST_PROJECT) {
        // The keyboard's focused entry shows its cells as the hovered one does.
        int32_t focused = app->focus_control;
        bool keyboard = app->focus_ring && focused >= CTL_LIST_ROW && focused < CTL_OPTION_ROW;
        // The keyboard's row goes first, then the hovered one, then the selected one. The hover
        // counts from the start of the list and is shifted to the window: entry 7 at scroll 5 is
        // row 2.
        int32_t d = keyboard               ? control_index(focused)
                    : app->list_hover >= 0 ? app->list_hover - app->list_scroll
                                           : out->selected_row;
        // The candidate may be -1 or lie outside the window, so the range is checked before the
        // row is read. Entries with ids of 0 or below are no real projects and get no cells.
        if (d >= 0 && d < visible && out->list_rows[d].id > 0) out->action_row = d;
    }
}

// Fills in the texts of the box for each kind. The final branch takes every kind other than the
// two for quitting and reads delete_project_id, so a new kind needs a branch of its own before it.
void gather_confirm(const AppState* app, OverlaySnapshot* out) {
    out->confirm_kind = app->confirm_kind;
    text_copy(out->confirm_cancel_label, CONFIRM_LABEL_CAPACITY, u"Cancel");
    if (app->confirm_kind == CONFIRM_QUIT) {
        text_copy(out->confirm_title, CONFIRM_TITLE_CAPACITY, u"Quit Quorimo");
        text_copy(out->confirm_body, CONFIRM_BODY_CAPACITY,
                  u"A Round is in progress \u2014 quit? Minutes done are saved.");
        text_copy(out->confirm_ok_label, CONFIRM_LABEL_CAPACITY, u"Quit");
    } else if (app->confirm_kind == CONFIRM_QUIT_UNSAVED) {
        text_copy(out->confirm_title, CONFIRM_TITLE_CAPACITY, u"Round not saved");
        (void)format_text(out->confirm_body, CONFIRM_BODY_CAPACITY, u"%d %ls can't be saved: %ls.",
                          (int)app->pending.count, app->pending.count == 1 ? u"Round" : u"Rounds",
                          pending_reason_text(app->pending.reason));
        text_copy(out->confirm_ok_label, CONFIRM_LABEL_CAPACITY, u"Try again");
        // Replaces the "Cancel" copied at the top, so that copy has to stay ahead of the branches.
        text_copy(out->confirm_cancel_label, CONFIRM_LABEL_CAPACITY, u"Quit anyway");
    } else {
        text_copy(out->confirm_title, CONFIRM_TITLE_CAPACITY, u"Delete project");
        // A body that does not fit keeps the part that fits.
        (void)format_text(out->confirm_body, CONFIRM_BODY_CAPACITY, u"Delete '%ls'? Its stats are kept.",
                          project_name_of(&app->projects, app->delete_project_id));
        text_copy(out->confirm_ok_label, CONFIRM_LABEL_CAPACITY, u"Delete");
    }
}

// A cursor over the caller's array, which it does not own. The order of the entries is the drawing
// order: later ones cover earlier ones.
struct OpList {
    OverlayOp* ops;
    int32_t count;
};

// Once the array is full, this and the other two add functions drop the operation silently, so the
// last and topmost parts would go missing first. OVERLAY_OP_CAPACITY must grow with any new
// operations.
void add_fill(OpList* list, Rect rect, Color color) {
    if (list->count >= OVERLAY_OP_CAPACITY) return;
    list->ops[list->count++] = {OVERLAY_FILL, rect, color, 0, 0, nullptr, 0, 0};
}

// The operation holds the pointer to the text, not a copy, so the snapshot has to outlive the list
// of operations.
void add_text(OpList* list, Rect rect, const char16_t* text, Color color, int32_t font, int32_t align) {
    if (list->count >= OVERLAY_OP_CAPACITY) return;
    list->ops[list->count++] = {OVERLAY_TEXT, rect, color, font, align, text, 0, 0};
}

// The back colour travels along because drawing a mark first repaints its whole cell.
void add_mark(OpList* list, Rect rect, int32_t mark, Color color, Color back) {
    if (list->count >= OVERLAY_OP_CAPACITY) return;
    list->ops[list->count++] = {OVERLAY_MARK, rect, color, 0, 0, nullptr, mark, back};
}

void list_ops(const Layout* layout, const OverlaySnapshot* snapshot, OpList* list) {
    int32_t visible = snapshot->list_visible;
    Rect outer = list_rect(layout, snapshot->list_kind, visible);
    // The border is one larger rectangle that the rows then cover, leaving a line of one pixel
    // visible on each side at any scale.
    add_fill(list, {outer.left - 1, outer.top - 1, outer.right + 1, outer.bottom + 1}, COLOR_LINE);
    int32_t w = layout->list_action_width;
    for (int32_t k = 0; k < visible; k++) {
        Rect row = list_row_rect(layout, snapshot->list_kind, visible, k);
        add_fill(list, row, k == snapshot->selected_row ? COLOR_LINE : COLOR_PANEL);
        int32_t text_right = row.right;
        if (k == snapshot->action_row) {
            // This must be the same colour as the row's own fill, or the cells would show up as
            // patches beside the text.
            Color back = k == snapshot->selected_row ? COLOR_LINE : COLOR_PANEL;
            add_mark(list, {row.right - 2 * w, row.top, row.right - w, row.bottom}, MARK_RENAME, COLOR_TEXT_DIM, back);
            add_mark(list, {row.right - w, row.top, row.right, row.bottom}, MARK_DELETE, COLOR_TEXT_DIM, back);
            // The text gives way to the two cells, so a long name is shortened before them instead
            // of running underneath.
            text_right = row.right - 2 * w;
        }
        // With one pixel per design unit, a row from 0 to 300 and cells 30 wide, the text runs
        // from 10 to 232, or to 292 on a row without cells.
        Rect text_rect = {row.left + px_from_design(layout, 10), row.top, text_right - px_from_design(layout, 8),
                          row.bottom};
        add_text(list, text_rect, snapshot->list_rows[k].text, k == snapshot->new_row ? COLOR_ACCENT : COLOR_TEXT,
                 OVERLAY_FONT_BODY, OVERLAY_ALIGN_ELLIPSIS);
    }
}

// Draws the frame as a larger fill with the field's background on top, so the second fill must
// follow the first. What remains visible is a rim as wide as the gap, in the error colour while
// the entry is invalid.
void edit_frame_ops(const Layout* layout, const OverlaySnapshot* snapshot, OpList* list) {
    Rect field = snapshot->edit_field;
    int32_t g = px_from_design(layout, EDIT_FRAME_UNITS);
    add_fill(list, {field.left - g, field.top - g, field.right + g, field.bottom + g},
             snapshot->edit_invalid ? COLOR_ERROR : COLOR_ACCENT);
    add_fill(list, field, COLOR_BG);
}

// Title and body are placed from the top of the box, the buttons by the layout. Each fill comes
// before the text that lies on it, since the order of the list is the order of drawing.
void confirm_ops(const Layout* layout, const OverlaySnapshot* snapshot, OpList* list) {
    Rect box = layout->confirm_rect;
    Rect ok = layout->confirm_ok_rect;
    Rect cancel = layout->confirm_cancel_rect;
    int32_t border = px_from_design(layout, 1);
    int32_t inset = px_from_design(layout, 16);
    add_fill(list, {box.left - border, box.top - border, box.right + border, box.bottom + border}, COLOR_LINE);
    add_fill(list, box, COLOR_PANEL);
    // With one pixel per design unit and the box's top at 100, the title covers 114 to 140 and the
    // body starts at 148.
    int32_t title_top = box.top + px_from_design(layout, 14);
    Rect title = {box.left + inset, title_top, box.right - inset, title_top + px_from_design(layout, 26)};
    add_text(list, title, snapshot->confirm_title, COLOR_TEXT, OVERLAY_FONT_TITLE, OVERLAY_ALIGN_LEFT);
    // The body gets whatever height is left between the title and the buttons, less a gap on both
    // sides, and its text wraps within that.
    Rect body = {box.left + inset, title.bottom + px_from_design(layout, 8), box.right - inset,
                 ok.top - px_from_design(layout, 8)};
    add_text(list, body, snapshot->confirm_body, COLOR_TEXT_DIM, OVERLAY_FONT_BODY, OVERLAY_ALIGN_WRAP);
    add_fill(list, ok, COLOR_ACCENT);
    add_fill(list, cancel, COLOR_LINE);
    add_text(list, ok, snapshot->confirm_ok_label, COLOR_BG, OVERLAY_FONT_BODY, OVERLAY_ALIGN_CENTRE);
    add_text(list, cancel, snapshot->confirm_cancel_label, COLOR_TEXT, OVERLAY_FONT_BODY, OVERLAY_ALIGN_CENTRE);
}

}  // namespace

void gather_overlays_snapshot(const AppState* app, OverlaySnapshot* out) {
    *out = OverlaySnapshot{};
    // The cleared record holds 0 in these fields, which would mean the first row, so "none" has to
    // be set explicitly. This must happen before gather_list, which tests and fills them.
    out->selected_row = -1;
    out->new_row = -1;
    out->action_row = -1;
    out->edit_row = -1;
    if (app->list_open) gather_list(app, out);

    out->edit_kind = app->edit_kind;
    if (app->edit_kind != EDIT_NONE) {
        out->edit_invalid = app->edit_invalid ? 1 : 0;
        const Layout* layout = &app->layout;
        if (app->edit_kind == EDIT_RANGE_FROM) {
            out->edit_field = layout->from_rect;
        } else if (app->edit_kind == EDIT_RANGE_TO) {
            out->edit_field = layout->to_rect;
        } else if (is_name_edit(app->edit_kind)) {
            // The edited row counts from the start of the list, while the rectangles count from
            // the first visible row, hence the subtraction.
            out->edit_row = app->edit_row - app->list_scroll;
            // The frame goes round the field: within its row, so it never
            // covers the row above or below.
            Rect row = list_row_rect(layout, LIST_PROJECT, project_list_rows(&app->projects), out->edit_row);
            int32_t g = px_from_design(layout, EDIT_FRAME_UNITS);
            // The inset equals the rim that edit_frame_ops adds outside the field, so both cancel
            // out: for a row from 100 to 130 and a rim of 2, the field is 102 to 128 and the frame
            // 100 to 130.
            out->edit_field = Rect{row.left + g, row.top + g, row.right - g, row.bottom - g};
        }
    }

    if (app->confirm_kind != CONFIRM_NONE) gather_confirm(app, out);
}

int32_t overlay_ops(const Layout* layout, const OverlaySnapshot* snapshot, OverlayOp* out) {
    // The caller's array must have room for OVERLAY_OP_CAPACITY entries, as the add functions
    // check against that number alone. The three calls below run from the lowest layer to the
    // topmost.
    OpList list = {out, 0};
    // A list without visible rows draws nothing, not even its border.
    if (snapshot->list_open && snapshot->list_visible > 0) list_ops(layout, snapshot, &list);
    if (snapshot->edit_kind != EDIT_NONE) edit_frame_ops(layout, snapshot, &list);
    if (snapshot->confirm_kind != CONFIRM_NONE) confirm_ops(layout, snapshot, &list);
    return list.count;
}

// Draws one mark onto a canvas whose top left corner lies at (dx, dy) in window coordinates;
// subtracting them moves the cell into the canvas. The sizes scale with unit.
void render_overlay_mark(Canvas* canvas, const OverlayOp* op, int32_t dx, int32_t dy, float unit) {
    Rect r = {op->rect.left - dx, op->rect.top - dy, op->rect.right - dx, op->rect.bottom - dy};
    fill_canvas_rect(canvas, r, op->back);
    float cx = (float)(r.left + r.right) * 0.5f, cy = (float)(r.top + r.bottom) * 0.5f;
    // Half the mark's extent: the cross spans 8 units each way around the centre of the cell,
    // whatever the cell's size.
    float e = 4.0f * unit;
    if (op->mark == MARK_DELETE) {
        draw_line(canvas->pixels, canvas->width, canvas->height, cx - e, cy - e, cx + e, cy + e, 1.4f * unit,
                  op->color);
        draw_line(canvas->pixels, canvas->width, canvas->height, cx - e, cy + e, cx + e, cy - e, 1.4f * unit,
                  op->color);
        return;
    }
    // The pencil's body from the top right down to its point at the bottom left.
    draw_line(canvas->pixels, canvas->width, canvas->height, cx + 0.8f * e, cy - 0.8f * e, cx - 0.35f * e,
              cy + 0.35f * e, 2.4f * unit, op->color);
    // Three corners as x, y pairs, the point first. With e at 4 and the centre at 0 they are (-4,
    // 4), (-2.6, 0.2) and (-0.2, 2.6); the body's line ends at (-1.4, 1.4), midway between the
    // last two, so the tip joins it.
    float tip[6] = {cx - e, cy + e, cx - 0.65f * e, cy + 0.05f * e, cx - 0.05f * e, cy + 0.65f * e};
    fill_round_triangle(canvas->pixels, canvas->width, canvas->height, tip, 0.3f * unit, op->color);
}

// Draws the fills and marks of the shared list in order and passes over its text operations, which
// belong to the text layer.
void render_overlays_software(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas) {
    OverlayOp ops[OVERLAY_OP_CAPACITY];
    int32_t count = overlay_ops(&app->layout, &snapshot->overlays, ops);
    // Opaque, like the GDI brush that draws the same rectangles later.
    for (int32_t i = 0; i < count; i++) {
        if (ops[i].kind == OVERLAY_FILL) fill_canvas_rect(canvas, ops[i].rect, ops[i].color);
        // No offset is needed here, as this canvas uses the same coordinates as the layout.
        if (ops[i].kind == OVERLAY_MARK) render_overlay_mark(canvas, &ops[i], 0, 0, app->layout.unit);
    }
}
