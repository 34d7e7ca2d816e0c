// The jump list's tasks (engine/jump_tasks.h), written on each
// "TaskbarButtonCreated" until one write of the run was taken or found
// unneeded: after the window is shown, so the shell's objects cost the
// start nothing, and only when the tasks differ from the record of the list
// written last. A write the shell refuses costs nothing else and is tried
// again at the next "TaskbarButtonCreated" or start.
#pragma once
#include "state/app_state.h"

// Writes the tasks for this program and the app's data folder unless
// `jump_list_current` says this run's list is in place; sets it when the
// shell took the list or the record shows it there already.
void write_jump_list(AppState* app);
