// Reads the pointer position for WM_SETCURSOR and sets the shape that the
// portable cursor_for_point chooses.
#include "platform/win32_api.h"

#include "shell/cursor_choice_win32.h"
#include "shell/shell_handles_win32.h"
#include "engine/cursor_choice.h"

bool choose_cursor(const AppState* app, int32_t hit_area) {
    if (hit_area != HTCLIENT) return false;
    POINT point;
    if (!GetCursorPos(&point)) return false;
    if (!ScreenToClient(shell_handles.main_window, &point)) return false;
    // The system cursors are resource ids, not names, so the IDC_ values
    // fit the W call whether or not UNICODE is defined.
    LPCWSTR id;
    switch (cursor_for_point(app, point.x, point.y)) {
    case CURSOR_SIZE_NWSE: id = (LPCWSTR)IDC_SIZENWSE; break;
    case CURSOR_SIZE_NS: id = (LPCWSTR)IDC_SIZENS; break;
    default: return false;
    }
    SetCursor(LoadCursorW(nullptr, id));
    return true;
}
