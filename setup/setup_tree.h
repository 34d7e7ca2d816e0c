// What the setup window shows screen readers: its texts, the install
// folder, the check boxes and the buttons of the current page, placed as
// they are drawn at the window's DPI. A node's action is the SetupControl
// that activate_control carries out.
#pragma once
#include "platform/accessible_tree.h"
#include "setup/setup_keys.h"

// The tree of the page of `setup` at `dpi`, with `title` (the window's) for
// the window, a dialog whose description is the page's heading and body,
// and the focus of `focus`, into `out`: the title and version, the install
// folder (read-only editable text named by its label, its path as the
// value) or the heading and body, check boxes (checked as their options),
// the buttons (the main one the default); each control names its access
// key ("Alt+I"). Every node is keyed by its page, so a reader's object of
// one page answers as gone on the next.
void describe_setup_window(const SetupState* setup, int32_t dpi, const SetupFocus* focus, const char16_t* title,
                           AccessibleTree* out);
