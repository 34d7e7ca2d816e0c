// What the user does in the main window, turned into state changes: clicks
// (already mapped to a ControlId by the hit test), the four keys the window
// knows, the wheel, pointer moves, the tab switch, the commit of the inline
// edit and the WM_COMMAND ids. The window has one modal layer at a time,
// and every handler checks them in one order: shortcut capture, the
// confirmation box, the inline edit, an open drop-down list, then the tab's
// own content. Handlers return the effects for the applier and never touch
// a window.
#pragma once
#include <cstdint>

#include "state/app_state.h"

// The keys that reach the handlers; the window procedure swallows the rest.
enum KeyAction {
    KEY_TOGGLE = 1,    // Space
    KEY_FINISH = 2,    // R
    KEY_ESCAPE = 3,    // Esc
    KEY_NEXT_TAB = 4,  // Tab with Ctrl held
    // Focus keys: they show the focus ring and act on the focused control.
    KEY_NEXT_CONTROL = 5,      // Tab
    KEY_PREVIOUS_CONTROL = 6,  // Shift+Tab
    KEY_ACTIVATE = 7,          // Enter (and Space while the ring shows)
    KEY_UP = 8,
    KEY_DOWN = 9,
    KEY_LEFT = 10,
    KEY_RIGHT = 11,
    KEY_PAGE_UP = 12,
    KEY_PAGE_DOWN = 13,
    KEY_HOME = 14,
    KEY_END = 15,
    // The notice popup never takes the focus: its buttons answer these keys
    // in the main window.
    KEY_NOTICE_PRIMARY = 16,    // Ctrl+1
    KEY_NOTICE_SECONDARY = 17,  // Ctrl+2
    KEY_COPY = 18,              // Ctrl+C: the table shown, to the clipboard
};

// A left-button press on control `id`. Any click ends a shortcut capture
// (a click on the shortcut field only ends it); the confirmation box takes
// only its two buttons; an open inline edit takes nothing; an open list
// takes its rows and closes on a click anywhere else; then the control of
// the current tab acts. Inactive controls give 0.
Effects on_click(AppState* app, ClockSample sample, int32_t id);

// A KeyAction. Esc closes the confirmation box or the open list, else
// minimizes; the other keys act only when neither is open and no inline
// edit is. Until the focus ring shows, Space toggles the Round; once it
// shows, Space and Enter act on the focused control; the focus keys are
// on_focus_key's. Ctrl+1 and Ctrl+2 press the shown notice's buttons;
// Ctrl+C on the Stats and History tabs copies what they show.
Effects on_key(AppState* app, ClockSample sample, int32_t action);

// A focus key (KEY_NEXT_CONTROL .. KEY_END): shows the ring, then moves the
// focus through the current layer, activates the focused control as a click
// would (a list opened from it takes the focus to its current entry; a
// closed list or box gives the focus back to its opener), or steps what the
// focused control holds: the arrows walk a list's entries and the Stats
// lines (scrolling them), step an option's value, move between tabs, and
// collapse (Left) or expand (Right) a project line; Page Up/Down move six
// list entries, eight Stats lines or five value steps; Home and End go to
// the first and last.
Effects on_focus_key(AppState* app, ClockSample sample, int32_t action);

// A left-button press on `id` (before its click is handled): the ring hides
// and the focus moves to `id` when it takes the focus. FX_REPAINT when the
// ring was showing.
Effects on_pointer_press(AppState* app, int32_t id);

// A CommandId sent to the main window by the popup, the global hotkey, the
// installer or any other program; 0 for any other id.
Effects on_command(AppState* app, ClockSample sample, int32_t id);

// Shows tab `tab` and closes an open list. The Stats tab opens collapsed,
// at the top and freshly computed; leaving it frees its arrays.
Effects switch_tab(AppState* app, ClockSample sample, int32_t tab);

// Whether `id` is a row, rename cell or delete cell of the open list
// (100..159).
bool is_list_control(int32_t id);

// Opens list `kind` (LIST_PROJECT, LIST_PERIOD or LIST_REASSIGN + Stats
// line) with its current value in view: at the bottom row when the list must
// scroll for it, the first entry when no entry holds it.
Effects open_list(AppState* app, int32_t kind);

// Commits the inline edit's `text` (none counts as empty). Accepted: the
// new project is added, selected and saved, the renamed project saved, or
// the custom range date stored (not saved to disk); the edit and the list
// close. Rejected: edit_invalid is set and the edit stays open
// (FX_REPAINT only).
Effects commit_edit(AppState* app, ClockSample sample, const char16_t* text);

// The wheel turned by `delta` (positive: away from the user) over control
// `id`: scrolls the open list, steps the Options value under the pointer
// (away raises it) or scrolls the Stats table, one entry or line per
// message. 0 while the confirmation box or an inline edit is open.
Effects on_wheel(AppState* app, ClockSample sample, int32_t id, int32_t delta);

// The pointer moved to client point (x, y) with no drag in progress: tracks
// the hovered entry of the open project list, which shows its rename and
// delete cells. FX_REPAINT when the hovered entry changed.
Effects on_pointer_move(AppState* app, ClockSample sample, int32_t x, int32_t y);

// Activates control `id` as a press of Enter on it would (a screen
// reader's default action): the focus moves to it, the click acts, and a
// list or box opened or closed moves the focus as for Enter. 0 for a
// control that is not usable now.
Effects activate_control(AppState* app, ClockSample sample, int32_t id);

// What a screen reader's select asks of control `id`: with `take_selection`
// a tab is switched to as a press would; otherwise (the focus, or a Stats
// line, whose selection is the focus) the focus moves to `id`, FX_REPAINT.
// 0 for a control that does not take the focus now.
Effects select_control(AppState* app, ClockSample sample, int32_t id, bool take_selection);
