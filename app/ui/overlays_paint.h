// Overlays: the open drop-down list, the inline edit's frame and the
// confirmation box, drawn last in every frame over the tab. What they show is
// gathered once per frame into OverlaySnapshot; how they look is one ordered
// list of solid rectangles, texts and marks (overlay_ops), which both layers
// draw from: render_overlays_software fills the rectangles and draws the
// marks into the canvas, and draw_overlays_text (shell/overlays_paint_win32.cpp)
// draws the same rectangles with GDI over the tab's text, then the texts, and
// copies each mark in, drawn by the same rasterizer, in list order.
#pragma once
#include <cstdint>

#include "data/projects_table.h"
#include "layout/layout.h"
#include "raster/raster.h"
#include "state/app_state.h"
#include "state/list_entries.h"

struct PaintSnapshot;

constexpr int32_t CONFIRM_TITLE_CAPACITY = 32;
constexpr float EDIT_FRAME_UNITS = 2.0f;       // the inline edit's frame, round its field
constexpr int32_t CONFIRM_BODY_CAPACITY = 97;  // 96 characters and the terminator
constexpr int32_t CONFIRM_LABEL_CAPACITY = 16;

struct ListRowSnapshot {
    int32_t id;                            // entry value: period, project id, 0 No project, ENTRY_NEW_PROJECT
    char16_t text[PROJECT_NAME_CAPACITY];  // at most 40 characters
};

struct OverlaySnapshot {
    int32_t list_open;
    int32_t list_kind;                             // ListKind
    int32_t list_visible;                          // rows shown, at most LIST_VISIBLE_ROWS
    ListRowSnapshot list_rows[LIST_VISIBLE_ROWS];  // entry list_scroll + k in row k
    int32_t selected_row;                          // visible row of the selected id, -1 for none
    int32_t new_row;                               // visible row of "+ New project", -1 for none
    int32_t action_row;                            // project list: row with rename and delete cells, -1 for none
    int32_t edit_row;                              // visible row of an open name edit, -1 for none
    int32_t edit_kind;                             // EditKind
    int32_t edit_invalid;                          // the last commit was rejected: red frame
    Rect edit_field;                               // the field that the edit frame surrounds, while edit_kind is set
    int32_t confirm_kind;                          // ConfirmKind
    char16_t confirm_title[CONFIRM_TITLE_CAPACITY];
    char16_t confirm_body[CONFIRM_BODY_CAPACITY];
    char16_t confirm_ok_label[CONFIRM_LABEL_CAPACITY];
    char16_t confirm_cancel_label[CONFIRM_LABEL_CAPACITY];
};

// Fills `out` on every frame. The selected id is the Stats period for the
// period list, current_project_id for the project list and
// reassign_project_id for a reassign list; the action row is the hovered
// project, else the selected one, and only a real project (id > 0). Closed
// overlays are left zero apart from the -1 row markers.
void gather_overlays_snapshot(const AppState* app, OverlaySnapshot* out);

// Fonts of the overlay texts (made per paint by the text layer).
enum OverlayFont {
    OVERLAY_FONT_BODY = 0,   // 14, normal
    OVERLAY_FONT_TITLE = 1,  // 16, semibold
};
constexpr int32_t OVERLAY_FONT_SIZES[2] = {14, 16};

// How a text sits in its rectangle.
enum OverlayAlign {
    OVERLAY_ALIGN_LEFT = 0,      // left, vertically centred
    OVERLAY_ALIGN_CENTRE = 1,    // centred both ways
    OVERLAY_ALIGN_ELLIPSIS = 2,  // left, vertically centred, cut with an ellipsis
    OVERLAY_ALIGN_WRAP = 3,      // wrapped at words from the top left
};

enum OverlayOpKind {
    OVERLAY_FILL = 0,  // the solid rectangle `rect` in `color`
    OVERLAY_TEXT = 1,  // `text` in `rect` with `font`, `align` and `color`
    OVERLAY_MARK = 2,  // `mark` in `color`, centred in `rect`, which is filled with `back`
};

// The marks of the project list's action cells, drawn rather than taken
// from a symbol font that not every system has.
enum OverlayMark {
    MARK_RENAME = 0,  // a pencil
    MARK_DELETE = 1,  // a cross
};

struct OverlayOp {
    int32_t kind;  // OverlayOpKind
    Rect rect;
    Color color;
    int32_t font;          // OverlayFont, texts only
    int32_t align;         // OverlayAlign, texts only
    const char16_t* text;  // into the snapshot or static; none for fills and marks
    int32_t mark;          // OverlayMark, marks only
    Color back;            // marks only
};

// Enough for a list of six rows with glyphs, the edit frame and the box.
constexpr int32_t OVERLAY_OP_CAPACITY = 40;

// The overlays of `snapshot` at `layout`, in drawing order (list, edit
// frame, confirmation box), into `out` (OVERLAY_OP_CAPACITY entries).
// Returns the number of operations; 0 when nothing is open.
int32_t overlay_ops(const Layout* layout, const OverlaySnapshot* snapshot, OverlayOp* out);

// Draws the mark op `op` into `canvas`, shifted by (-dx, -dy): its rectangle
// filled with its background, then the mark, with `unit` px per design unit.
void render_overlay_mark(Canvas* canvas, const OverlayOp* op, int32_t dx, int32_t dy, float unit);

// Fills the rectangles of overlay_ops into `canvas`, clipped to it, so the
// software layer alone shows the overlays' shapes. Run last in the software
// layer; the text layer draws the same rectangles again over the tab text.
void render_overlays_software(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas);
