// The inline edit's control as the state asks for it (where it sits, what
// it starts with, how much it takes, its font) and what the user's ways of
// leaving it do to the state: Esc cancels, and losing the focus commits a
// date but cancels a name. Enter commits through commit_edit. The Win32
// control and its subclass procedure that call these live in
// shell/applier_win32.cpp.
#pragma once
#include <cstdint>

#include "data/projects_table.h"
#include "layout/layout.h"
#include "state/app_state.h"

constexpr int32_t INLINE_EDIT_NAME_LIMIT = 40;  // characters of a project name
constexpr int32_t INLINE_EDIT_DATE_LIMIT = 10;  // characters of "YYYY-MM-DD"
constexpr float INLINE_EDIT_FONT_SIZE = 14.0f;  // design units
// The control's text is read into this many units (47 characters and the
// terminator): more than either limit, so a pasted overlong text is judged
// as it is instead of being cut to something valid.
constexpr int32_t INLINE_EDIT_READ_CAPACITY = 48;

struct InlineEditField {
    Rect rect;                             // client pixels of the main window
    char16_t text[PROJECT_NAME_CAPACITY];  // the text it opens with
    int32_t limit;                         // INLINE_EDIT_DATE_LIMIT or INLINE_EDIT_NAME_LIMIT
    int32_t centred;                       // 0/1: the dates are centred
    int32_t font_height;                   // pixels: R(14)
};

// The control for the open edit (`edit_kind` not EDIT_NONE). The dates sit
// in their Stats fields and open with the custom range's day; a name sits in
// the project list's row `edit_row` (as the list is scrolled now) and opens
// with the renamed project's name ("No project" when it is gone) or empty.
void inline_edit_field(AppState* app, InlineEditField* out);

// Closes the open edit and the list it covers without committing: Esc in
// the edit, and every other way out besides a commit goes through here.
// FX_CLOSE_EDIT | FX_REPAINT, or 0 when no edit is open.
Effects end_inline_edit(AppState* app);

// A press in the main window outside the edit, before the focus leaves the
// edit: a name is cancelled as its loss of focus would, but the project list
// it sits in stays open, so that the press then goes to what was on screen
// when it went down (another entry, or the outside of the list, which only
// closes it) and never to a control under the list. A date edit is left to
// its loss of focus, which commits it. FX_CLOSE_EDIT | FX_REPAINT when a
// name edit was open, else 0.
Effects end_name_edit_for_press(AppState* app);

// The edit lost the keyboard focus holding `text`: a date is committed and,
// when it is rejected, dropped (the edit closes either way); a name is
// cancelled, since a name is committed only by Enter. 0 when no edit is open.
Effects on_edit_focus_lost(AppState* app, ClockSample sample, const char16_t* text);
