// What the main window shows screen readers: its accessible tree, built
// from the same paint snapshot a frame draws from, so that names, values
// and rectangles are those on screen. A node's action is the ControlId a
// click on it would hit; activate_control (input_handlers.h) carries it out.
#pragma once
#include "platform/accessible_tree.h"
#include "state/app_state.h"

// The tree of the main window at `sample` into `out`:
// - the tab strip (page tabs "Timer", "Stats", "History", "Options", the current one
//   selected) and the current tab as a property page;
// - Timer: the project combo box (value: the project's name), the time
//   ("Time", value the shown text, never announced), the count-direction
//   button, the main button named for what it does now ("Start", "Pause",
//   "Resume"), "Finish" and the note's lines under them (unsaved Rounds and
//   why, or a waiting notice);
// - Stats: the period combo box, the two dates, the table as an outline of
//   its visible lines (name, time as value, expanded or collapsed), the
//   total;
// - History: the view buttons (the shown one checked), the "Projects shown"
//   combo box, the previous and next buttons around the span's name, the
//   chart as a list of its bars or cells, each named with its day or month
//   and figures ("Tuesday, December 15, 2 hours 5 minutes, 4 Rounds"), and
//   the two summary lines;
// - Options: check boxes for the toggles, steppers ("25 min", placed as the
//   value with its "Decrease" and "Increase" buttons), the shortcut field; rows that may not
//   change now are unavailable;
// - then an open list with its entries (the rename and delete cells of
//   real projects inside their entry) and the confirmation box; while one
//   is open, the nodes under it are unavailable and have no action.
// The focused node is the one of focus_control (its action, or the key of a
// stepper), when that control takes the focus now.
void describe_main_window(const AppState* app, ClockSample sample, AccessibleTree* out);
