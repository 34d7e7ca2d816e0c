// The notification-area icon; see tray_icon_win32.h. The picture the shell
// holds is known by its key (picture, ring steps, pixel size, contrast), so
// a wake-up that changes neither it nor the tooltip calls nothing.
#include "platform/win32_api.h"
#include "platform/win32_text.h"

#include <shellapi.h>
#include <windowsx.h>

#include "shell/shell_handles_win32.h"
#include "shell/tray_icon_win32.h"

#include "engine/tray_actions.h"
#include "platform/high_contrast_win32.h"
#include "platform/notify_icon.h"
#include "platform/system_calls_win32.h"
#include "shell/app_icon_win32.h"
#include "shell/main_window_win32.h"
#include "shell/applier_win32.h"
#include "shell/main_window_win32.h"
#include "text/wide_text.h"
#include "ui/tray_view.h"

namespace {

constexpr UINT TRAY_ICON_ID = 1;
constexpr int32_t NO_PICTURE = -1;

NOTIFYICONDATAW icon_data() {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = shell_handles.main_window;
    data.uID = TRAY_ICON_ID;
    return data;
}

int32_t tray_icon_size(const AppState* app) { return system_metric_for_dpi(SM_CXSMICON, app->layout.dpi); }

int32_t picture_key(const TrayView* view, int32_t size) {
    int32_t contrast = high_contrast_colors() != nullptr ? 1 : 0;
    return view->picture | view->ring_steps << 2 | size << 10 | contrast << 20;
}

// Fills the picture and tooltip of the state now into `data`; false when
// the icon could not be made. The shell copies the icon, so the caller
// destroys it after the call.
bool fill_view(AppState* app, ClockSample sample, NOTIFYICONDATAW* data, int32_t* key) {
    TrayView view;
    compose_tray_view(app, sample, &view);
    int32_t size = tray_icon_size(app);
    data->hIcon = make_tray_icon(size, &view);
    if (data->hIcon == nullptr) return false;
    data->uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    data->uCallbackMessage = TRAY_CALLBACK_MESSAGE;
    text_copy(as_char16(data->szTip), TRAY_TIP_CAPACITY, view.tip);
    *key = picture_key(&view, size);
    return true;
}

void remember_shown(AppState* app, const NOTIFYICONDATAW* data, int32_t key) {
    app->tray_picture_key = key;
    text_copy(app->tray_tip, TRAY_TIP_CAPACITY, as_char16(data->szTip));
}

// A click on the icon makes the taskbar the foreground window, so "in
// front" is what the user sees: shown, and the active window or covered by
// no other window but those that stay on top (the taskbar, menus).
bool window_in_front(HWND window) {
    if (IsIconic(window) || !IsWindowVisible(window)) return false;
    if (GetForegroundWindow() == window) return true;
    RECT mine;
    if (!GetWindowRect(window, &mine)) return false;
    for (HWND above = GetWindow(window, GW_HWNDPREV); above != nullptr; above = GetWindow(above, GW_HWNDPREV)) {
        if (!IsWindowVisible(above) || IsIconic(above)) continue;
        if ((GetWindowLongPtrW(above, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) continue;
        RECT theirs, overlap;
        if (GetWindowRect(above, &theirs) && IntersectRect(&overlap, &mine, &theirs)) return false;
    }
    return true;
}

// The menu the Windows way: the window in front first, so that the menu
// closes when the user clicks elsewhere, and a message after it, so that a
// second right click opens it again at once.
int32_t track_tray_menu(AppState* app, int32_t x, int32_t y) {
    TrayMenuItem items[TRAY_MENU_ITEMS];
    compose_tray_menu(app, items);
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return 0;
    for (const TrayMenuItem& item : items) {
        UINT flags = MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED) | (item.checked ? MF_CHECKED : MF_UNCHECKED);
        AppendMenuW(menu, flags, static_cast<UINT_PTR>(item.action), as_wchar(item.label));
        if (item.separator_after) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
    HWND window = shell_handles.main_window;
    SetForegroundWindow(window);
    UINT align = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
    int32_t chosen = static_cast<int32_t>(
        TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | align, x, y, window, nullptr));
    PostMessageW(window, WM_NULL, 0, 0);
    DestroyMenu(menu);
    return chosen;
}

}  // namespace

void add_tray_icon(AppState* app) {
    NOTIFYICONDATAW data = icon_data();
    int32_t key = NO_PICTURE;
    // "TaskbarCreated" also comes when the notification area only changed
    // its DPI: it still holds the icon, which an add would not replace.
    remove_tray_icon(app);
    if (!fill_view(app, take_clock_sample(), &data, &key)) return;
    if (platform_shell_notify_icon(NIM_ADD, &data)) {
        app->tray_added = 1;
        remember_shown(app, &data, key);
        data.uVersion = NOTIFYICON_VERSION_4;
        platform_shell_notify_icon(NIM_SETVERSION, &data);
    }
    DestroyIcon(data.hIcon);
}

void update_tray_icon(AppState* app, ClockSample sample) {
    if (!app->tray_added) return;
    TrayView view;
    compose_tray_view(app, sample, &view);
    if (picture_key(&view, tray_icon_size(app)) == app->tray_picture_key && texts_equal(view.tip, app->tray_tip))
        return;
    NOTIFYICONDATAW data = icon_data();
    int32_t key = NO_PICTURE;
    if (!fill_view(app, sample, &data, &key)) return;
    // A refused change is asked again at the next change.
    if (platform_shell_notify_icon(NIM_MODIFY, &data)) remember_shown(app, &data, key);
    DestroyIcon(data.hIcon);
}

void redraw_tray_icon(AppState* app) {
    app->tray_picture_key = NO_PICTURE;
    update_tray_icon(app, take_clock_sample());
}

void remove_tray_icon(AppState* app) {
    if (!app->tray_added) return;
    NOTIFYICONDATAW data = icon_data();
    platform_shell_notify_icon(NIM_DELETE, &data);
    app->tray_added = 0;
}

LRESULT on_tray_notification(AppState* app, WPARAM wparam, LPARAM lparam) {
    switch (LOWORD(lparam)) {
    case NIN_SELECT: apply_effects(app, on_tray_click(window_in_front(shell_handles.main_window))); break;
    case NIN_KEYSELECT: {
        bool in_front = window_in_front(shell_handles.main_window);
        int32_t double_click_ms = static_cast<int32_t>(GetDoubleClickTime());
        apply_effects(app, on_tray_key_select(app, take_clock_sample(), double_click_ms, in_front));
        break;
    }
    case WM_CONTEXTMENU: {
        int32_t action = track_tray_menu(app, GET_X_LPARAM(wparam), GET_Y_LPARAM(wparam));
        if (action == TRAY_QUIT) remember_window_position(app);
        apply_effects(app, on_tray_action(app, take_clock_sample(), action));
        break;
    }
    default: break;
    }
    return 0;
}
