// The effect applier: turns the Effects mask a handler returned into
// window-system calls for the main window, always in one fixed order, and
// then re-arms the app's one wake-up timer. It also owns what those calls
// need: the global hotkey, the taskbar progress with the window property
// "state", the inline EDIT control with its subclass procedure and colours,
// and the startup entry's write side. Windows only; the handles in AppState
// are the real HWND, HFONT, HBRUSH, WNDPROC and ITaskbarList3* here.
#pragma once
#include <cstdint>

#include "platform/win32_api.h"

#include "state/app_state.h"

constexpr int32_t HOTKEY_ID = 1;            // the one global hotkey of the main window
constexpr uint32_t WAKE_TIMER_ID = 1;       // the one timer of the main window
constexpr int32_t MIN_TIMER_DELAY_MS = 10;  // a due wake-up still waits this long
// The main window's property that tells other programs the Round state.
constexpr char16_t ROUND_STATE_PROPERTY[] = u"state";

// Carries out `effects` for `shell_handles.main_window` in this order: hotkey,
// taskbar progress, window to front, title, inline edit close and open,
// startup entry, repaint (whole, else only what a tick changed), popup
// show, hide, reminders confirmation and refresh, beep, flash or stop
// flashing, minimize, mouse capture, destroy; then, unless the window was
// destroyed, re-arms WAKE_TIMER_ID for next_wakeup_delay (at least
// MIN_TIMER_DELAY_MS; killed when there is no next wake-up). Before the
// steps, a notice to be shown is held back while the shell says the user
// may not be interrupted (hold_notice_while_quiet). Apply even 0
// after any message that may have changed what the timer depends on. May be
// entered again from the messages its own calls send (focus moves, window
// destruction). Every step that needs the time, and the re-arming, reads it
// from `sample`, the one the handler decided on; the form without it takes
// one.
void apply_effects(AppState* app, Effects effects, ClockSample sample);
void apply_effects(AppState* app, Effects effects);

// Sets the main window's property "state" to progress_state (0..3, as the
// property's handle value), and, when the taskbar interface exists, the
// taskbar button's progress: none while idle, normal while running, paused,
// and a full error bar once finished, with progress_permille of 1000.
void update_taskbar_progress(AppState* app);

// The main window received the registered "TaskbarButtonCreated" message,
// which comes again after every restart of Explorer: creates a new taskbar
// interface (in-process TaskbarList, ITaskbarList3) and releases the one it
// replaces, staying without one when that fails, then
// update_taskbar_progress. COM must be initialised on the thread.
void on_taskbar_button_created(AppState* app);

// Destroys the inline edit and its font, giving the keyboard focus back to
// the main window; nothing when no edit exists. edit_window is cleared
// before the focus moves, so the edit's loss of focus is not taken for the
// user leaving it.
void close_edit_window(AppState* app);

// Creates edit_brush and edit_invalid_brush in the two background colours
// that inline_edit_colors sets; they live as long as the process.
void create_inline_edit_brushes();

// The main window's answer to WM_CTLCOLOREDIT from the inline edit: sets the
// text and background colours on the edit's device context `dc` (an HDC)
// and returns the brush to paint with (an HBRUSH): edit_invalid_brush while
// the text is marked rejected, else edit_brush.
HBRUSH inline_edit_colors(const AppState* app, HDC dc);
