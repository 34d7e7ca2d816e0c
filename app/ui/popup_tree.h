// What the notice popup shows screen readers: an alert named by the
// notice's title with its body and its two buttons, placed as the popup
// draws them. The buttons' actions are the commands a click posts; their
// shortcuts are the main window's keys for them.
#pragma once
#include "platform/accessible_tree.h"
#include "state/app_state.h"

// The popup's tree for `text` at `dpi` into `out`.
void describe_popup(int32_t dpi, const PopupText* text, AccessibleTree* out);
