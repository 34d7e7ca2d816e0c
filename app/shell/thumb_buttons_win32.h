// The taskbar thumbnail's buttons (Start/Pause and Finish): added whenever
// the taskbar button is made ("TaskbarButtonCreated"), updated when the
// Round's state changes; their clicks come as WM_COMMAND with THBN_CLICKED
// and the button's CommandId. Every call goes through platform/thumb_bar.h;
// one the taskbar refuses costs nothing else and waits for the next
// "TaskbarButtonCreated".
#pragma once
#include "state/app_state.h"

// Adds the buttons as the state shows them now to the taskbar interface the
// state holds; `thumb_added` says whether the taskbar took them.
void add_thumb_buttons(AppState* app);

// Gives the taskbar the buttons of the Round's state now, when they are
// added and the state changed since.
void update_thumb_buttons(AppState* app);

// Gives the taskbar the buttons anew, their icons drawn at the window's DPI
// now, when they are added; after a change of DPI.
void redraw_thumb_buttons(AppState* app);
