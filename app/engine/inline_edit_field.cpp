// The inline edit's placement and its two ways out besides Enter. Every way
// out clears edit_kind, edit_invalid and list_open together, so the state
// never shows a rejection mark or a list without an edit over it.
#include "engine/inline_edit_field.h"

#include "data/local_time.h"
#include "engine/input_handlers.h"
#include "engine/round_view.h"
#include "state/list_entries.h"
#include "text/wide_text.h"

namespace {

bool is_date_edit(int32_t kind) { return kind == EDIT_RANGE_FROM || kind == EDIT_RANGE_TO; }
bool is_name_edit(int32_t kind) { return kind == EDIT_NEW_PROJECT || kind == EDIT_RENAME_PROJECT; }

}  // namespace

void inline_edit_field(AppState* app, InlineEditField* out) {
    const Layout* layout = &app->layout;
    Rect field;
    out->text[0] = 0;
    if (app->edit_kind == EDIT_RANGE_FROM) {
        field = layout->from_rect;
        format_date(out->text, app->stats.range_from);
    } else if (app->edit_kind == EDIT_RANGE_TO) {
        field = layout->to_rect;
        format_date(out->text, app->stats.range_to);
    } else {
        int32_t rows = list_entry_count(app);
        if (rows > LIST_VISIBLE_ROWS) rows = LIST_VISIBLE_ROWS;
        field = list_row_rect(layout, LIST_PROJECT, rows, app->edit_row - app->list_scroll);
        if (app->edit_kind == EDIT_RENAME_PROJECT)
            text_copy(out->text, PROJECT_NAME_CAPACITY, project_name_of(&app->projects, app->rename_project_id));
    }
    out->rect = edit_rect(layout, field, true);
    bool date = is_date_edit(app->edit_kind);
    out->limit = date ? INLINE_EDIT_DATE_LIMIT : INLINE_EDIT_NAME_LIMIT;
    out->centred = date ? 1 : 0;
    out->font_height = px_from_design(layout, INLINE_EDIT_FONT_SIZE);
}

Effects end_inline_edit(AppState* app) {
    if (app->edit_kind == EDIT_NONE) return 0;
    app->edit_kind = EDIT_NONE;
    app->edit_invalid = 0;
    app->list_open = 0;
    return FX_CLOSE_EDIT | FX_REPAINT;
}

Effects end_name_edit_for_press(AppState* app) {
    if (!is_name_edit(app->edit_kind)) return 0;
    int32_t list_open = app->list_open;
    Effects effects = end_inline_edit(app);
    app->list_open = list_open;
    return effects;
}

Effects on_edit_focus_lost(AppState* app, ClockSample sample, const char16_t* text) {
    if (is_date_edit(app->edit_kind)) {
        Effects effects = commit_edit(app, sample, text);
        // A rejected date is dropped rather than left open behind the focus.
        if (app->edit_kind != EDIT_NONE) effects |= end_inline_edit(app);
        return effects;
    }
    if (is_name_edit(app->edit_kind)) return end_inline_edit(app);
    return 0;
}
