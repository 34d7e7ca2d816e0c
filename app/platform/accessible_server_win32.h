// The one IAccessible server of both programs: it answers WM_GETOBJECT for
// a self-drawn window with objects over the window's AccessibleTree, rebuilt
// from the window's state for every question, so a screen reader always
// reads what is drawn now, and it raises the WinEvents for what changed.
// Child ids: 1..n are a node's children in order; a negative id -i names
// the node of identity i anywhere in the tree, which is how the events name
// nested nodes, so an id stays the control's while the tree changes.
// oleacc.dll, which is no KnownDLL, is loaded from the system folder at
// run time; without it the windows answer WM_GETOBJECT as before.
#pragma once
#include "platform/accessible_tree.h"
#include "platform/win32_api.h"

// What a window gives the server: a way to describe itself, to carry out
// the action of a node's default action (what a click on it does) and to
// give a node's control the selection or the focus (accSelect's
// SELFLAG_TAKEFOCUS 1 and SELFLAG_TAKESELECTION 2, one or both; none for a
// window without selectable nodes). act and select are called inside the
// reader's call: they post what they do and return, as a click would be
// queued.
struct AccessibleSource {
    void* context;
    void (*describe)(void* context, AccessibleTree* tree);
    void (*act)(void* context, int32_t action);
    void (*select)(void* context, int32_t action, int32_t flags);
};

// Serves `source` (which must outlive the window) for `window` until
// detach_accessible_source; false when the few slots are taken.
bool attach_accessible_source(HWND window, const AccessibleSource* source);

// Ends the service for `window`; objects a reader still holds answer that
// they are gone. Call on WM_DESTROY.
void detach_accessible_source(HWND window);

// The answer to WM_GETOBJECT: for OBJID_CLIENT of an attached window the
// client object's LRESULT, else DefWindowProcW's.
LRESULT answer_get_object(HWND window, WPARAM wparam, LPARAM lparam);

// Describes `window` afresh and raises EVENT_OBJECT_* for every change since
// the last call: focus, selection, state, name, value (quiet values left
// out) or, for a changed structure, a reorder of the client.
void announce_accessible_changes(HWND window);

// EVENT_SYSTEM_ALERT for the client of `window` (a notice appeared).
void announce_accessible_alert(HWND window);
