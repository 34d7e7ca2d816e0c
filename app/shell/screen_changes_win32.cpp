// Screen changes; see screen_changes_win32.h.
#include "shell/screen_changes_win32.h"

#include "engine/start_up.h"
#include "platform/system_calls_win32.h"
#include "shell/popup_window_win32.h"
#include "shell/shell_handles_win32.h"
#include "shell/window_size_win32.h"

namespace {

// The work area of the monitor nearest to `window`; false when unknown.
bool work_area_of(HWND window, RECT* out) {
    // The call also yields a DPI, which no caller here needs, so only the rectangle is passed on.
    int32_t dpi;
    return monitor_of_window(window, out, &dpi);
}

}  // namespace

void largest_client_on_monitor(const AppState* app, int32_t* out_width, int32_t* out_height) {
    *out_width = 0;
    *out_height = 0;
    RECT work;
    if (!work_area_of(shell_handles.main_window, &work)) return;
    // Asking for the window size of a 0 x 0 client yields the frame alone. With a work area of
    // 1920 x 1040 and a frame of 16 x 39, the client may be 1904 x 1001.
    int32_t frame_width = 0, frame_height = 0;
    window_size_for_client(&app->layout, 0, 0, &frame_width, &frame_height);
    *out_width = (work.right - work.left) - frame_width;
    *out_height = (work.bottom - work.top) - frame_height;
}

void limit_to_work_area(HWND window, MINMAXINFO* limits) {
    RECT work;
    // Any program can send the message, also without its record.
    if (limits == nullptr || !work_area_of(window, &work)) return;
    limits->ptMaxTrackSize.x = work.right - work.left;
    limits->ptMaxTrackSize.y = work.bottom - work.top;
}

void keep_windows_on_screen(AppState* app) {
    HWND window = shell_handles.main_window;
    RECT outer, work;
    // A minimized window reports a parked position far off the screen, so it is left out of the
    // clamping.
    if (!IsIconic(window) && GetWindowRect(window, &outer) && work_area_of(window, &work)) {
        Rect placed = clamp_to_work_area(Rect{outer.left, outer.top, outer.right, outer.bottom},
                                         Rect{work.left, work.top, work.right, work.bottom});
        // Only the corner counts: SWP_NOSIZE makes the 0, 0 size ignored, and an unchanged corner
        // causes no move.
        if (placed.left != outer.left || placed.top != outer.top)
            SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // This comes after the main window's move, so that the popup is placed against final
    // positions.
    HWND popup = shell_handles.popup_window;
    if (popup != nullptr && IsWindowVisible(popup)) show_popup(app, shell_handles.popup_owner, &app->popup_text);
}
