// The main window procedure: one road for every message that can change
// state. It takes a clock sample, asks hit_test what a pointer message
// points at, calls one handler and gives its Effects to the applier, which
// also re-arms the wake-up timer; that is why even a 0 mask is applied
// after messages that may have moved the timer's schedule. The procedure
// itself decides nothing that a handler could decide.
#include "platform/win32_api.h"
#include <windowsx.h>
#include <shobjidl.h>
#include <wtsapi32.h>

#include <cstring>

#include "shell/main_window_win32.h"

#include "engine/cursor_choice.h"
#include "engine/drags.h"
#include "engine/inline_edit_field.h"
#include "engine/input_handlers.h"
#include "engine/main_window_events.h"
#include "engine/stats_refresh.h"
#include "engine/round_keeping.h"
#include "engine/round_machine.h"
#include "engine/round_view.h"
#include "engine/shortcut_capture.h"
#include "engine/start_up.h"
#include "layout/layout.h"
#include "platform/system_calls_win32.h"
#include "shell/app_icon_win32.h"
#include "shell/applier_win32.h"
#include "shell/cursor_choice_win32.h"
#include "shell/paint_win32.h"
#include "shell/remote_server_win32.h"
#include "shell/screen_changes_win32.h"
#include "shell/shell_handles_win32.h"
#include "shell/thumb_buttons_win32.h"
#include "shell/tray_icon_win32.h"
#include "shell/window_size_win32.h"
#include "platform/accessible_server_win32.h"
#include "platform/dpi_change_win32.h"
#include "platform/high_contrast_win32.h"
#include "ui/hit_test.h"
#include "ui/main_window_tree.h"

namespace {

// Display on and off come as this power setting (GUID_CONSOLE_DISPLAY_STATE);
// spelled out so that no GUID library has to define it.
const GUID DISPLAY_STATE_SETTING = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

constexpr LPARAM READER_TAKE_SELECTION = 2;  // SELFLAG_TAKESELECTION

// The screen readers' view: the tree of the state as it is now, the default
// action of a node, which is what Enter on its control does, and select.
void describe_for_readers(void* context, AccessibleTree* tree) {
    describe_main_window(static_cast<const AppState*>(context), take_clock_sample(), tree);
}
void act_for_readers(void*, int32_t id) {
    HWND window = shell_handles.main_window;
    PostMessageW(window, READER_ACT_MESSAGE, static_cast<WPARAM>(id), 0);
}
void select_for_readers(void*, int32_t id, int32_t flags) {
    HWND window = shell_handles.main_window;
    PostMessageW(window, READER_SELECT_MESSAGE, static_cast<WPARAM>(id), static_cast<LPARAM>(flags));
}
AccessibleSource reader_source = {nullptr, describe_for_readers, act_for_readers, select_for_readers};

// A high-contrast theme may have come or gone, or changed its colours.
void refresh_contrast(AppState* app, HWND window) {
    refresh_high_contrast();
    redraw_tray_icon(app);
    request_whole_repaint(window);
    if (shell_handles.popup_window != nullptr) InvalidateRect(shell_handles.popup_window, nullptr, FALSE);
}

#ifdef QUORIMO_COUNT_WAKEUPS
// Measurement build only (quorimo_measure): the window properties "wakeups"
// and "paints" count the deliveries of the wake-up timer and of WM_PAINT.
void count_in_property(HWND window, const wchar_t* name) {
    uintptr_t count = reinterpret_cast<uintptr_t>(GetPropW(window, name));
    SetPropW(window, name, reinterpret_cast<HANDLE>(count + 1));
}
#endif

AppState* app_of(HWND window) { return reinterpret_cast<AppState*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

void resize_window_for_client(AppState* app, HWND window, int32_t width, int32_t height) {
    int32_t outer_width, outer_height;
    window_size_for_client(&app->layout, width, height, &outer_width, &outer_height);
    SetWindowPos(window, nullptr, 0, 0, outer_width, outer_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// One sample for the whole tick: the handler, the notification-area icon,
// the repaint and the next wake-up all see the same moment.
void on_wake_timer(AppState* app) {
    ClockSample sample = take_clock_sample();
    apply_effects(app, on_tick(app, sample), sample);
}

LRESULT on_size(AppState* app, WPARAM kind, LPARAM lparam) {
    if (kind == SIZE_MINIMIZED) {
        apply_effects(app, on_visibility(app, take_clock_sample(), 0));
        // Nothing of the app is needed while it sits on the taskbar.
        SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
        return 0;
    }
    if (kind != SIZE_RESTORED && kind != SIZE_MAXIMIZED) return 0;
    apply_effects(app, on_client_resized(app, LOWORD(lparam), HIWORD(lparam)));
    apply_effects(app, on_visibility(app, take_clock_sample(), 1));
    return 0;
}

LRESULT on_key_down(AppState* app, WPARAM vk, LPARAM lparam) {
    if (app->capturing_shortcut) {
        apply_effects(app, on_shortcut_key(app, static_cast<int32_t>(vk), current_modifiers()));
        return 0;
    }
    int32_t action = key_action_of(static_cast<int32_t>(vk), current_modifiers());
    // A held key repeats (bit 30: the key was already down); only moving
    // keys may repeat, never one that presses something.
    if ((lparam & (1 << 30)) != 0 && !is_repeatable_key(action)) return 0;
    int32_t width, height;
    // The grip's keys resize the window; its WM_SIZE takes the new layout over.
    if (scale_key_client_size(app, action, &width, &height)) {
        resize_window_for_client(app, shell_handles.main_window, width, height);
        return 0;
    }
    if (action != 0) apply_effects(app, on_key(app, take_clock_sample(), action));
    return 0;  // every other key is swallowed
}

LRESULT on_command_message(AppState* app, WPARAM wparam, LPARAM lparam) {
    // A thumbnail button's click carries its CommandId.
    if (HIWORD(wparam) == THBN_CLICKED) lparam = 0;
    if (lparam != 0) {
        // Only the inline edit is a child; of its notifications only a
        // change of text matters.
        bool from_edit = reinterpret_cast<HWND>(lparam) == shell_handles.edit_window;
        if (from_edit && HIWORD(wparam) == EN_CHANGE) apply_effects(app, on_edit_changed(app));
        return 0;
    }
    int32_t id = LOWORD(wparam);
    if (id == CMD_QUIT) remember_window_position(app);
    apply_effects(app, on_command(app, take_clock_sample(), id));
    return 0;
}

LRESULT on_mouse_move(AppState* app, HWND window, LPARAM lparam) {
    int32_t x = GET_X_LPARAM(lparam);
    int32_t y = GET_Y_LPARAM(lparam);
    if (app->grip_dragging) {
        int32_t width, height, max_width, max_height;
        largest_client_on_monitor(app, &max_width, &max_height);
        // The WM_SIZE of the resize takes the new layout over.
        if (grip_drag_client_size(app, x, y, max_width, max_height, &width, &height))
            resize_window_for_client(app, window, width, height);
        return 0;
    }
    if (GetCapture() == window) {
        apply_effects(app, move_value_drag(app, take_clock_sample(), y));
    } else {
        apply_effects(app, on_pointer_move(app, take_clock_sample(), x, y));
    }
    return 0;
}

LRESULT on_left_button_down(AppState* app, HWND window, LPARAM lparam) {
    // The press acts on what was on screen when it went down, so it is
    // hit-tested before anything closes: a name edit is ended first with its
    // list kept for the press; then taking the focus lets an open date edit
    // commit before the click is handled.
    int32_t x = GET_X_LPARAM(lparam);
    int32_t y = GET_Y_LPARAM(lparam);
    int32_t id = hit_test(app, x, y);
    apply_effects(app, end_name_edit_for_press(app));
    SetFocus(window);
    apply_effects(app, on_pointer_press(app, id));
    if (id == CTL_SCALE_GRIP) {
        apply_effects(app, start_grip_drag(app, x, y));
        return 0;
    }
    apply_effects(app, on_click(app, take_clock_sample(), id));
    apply_effects(app, start_value_drag(app, id, y));
    return 0;
}

LRESULT on_mouse_wheel(AppState* app, HWND window, WPARAM wparam, LPARAM lparam) {
    POINT point = {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ScreenToClient(window, &point);
    int32_t id = hit_test(app, point.x, point.y);
    apply_effects(app, on_wheel(app, take_clock_sample(), id, GET_WHEEL_DELTA_WPARAM(wparam)));
    return 0;
}

LRESULT on_power_broadcast(AppState* app, WPARAM kind, LPARAM lparam) {
    int32_t event = 0;
    if (kind == PBT_APMSUSPEND) {
        event = SYS_SUSPEND;
    } else if (kind == PBT_APMRESUMEAUTOMATIC) {
        event = SYS_RESUME;
    } else if (kind == PBT_POWERSETTINGCHANGE && lparam != 0) {
        const POWERBROADCAST_SETTING* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lparam);
        if (IsEqualGUID(setting->PowerSetting, DISPLAY_STATE_SETTING) && setting->DataLength >= sizeof(DWORD)) {
            DWORD value;
            memcpy(&value, setting->Data, sizeof(value));
            // 2 is a dimmed display, which changes nothing.
            if (value == 0) event = SYS_DISPLAY_OFF;
            if (value == 1) event = SYS_DISPLAY_ON;
        }
    }
    if (event != 0) apply_effects(app, on_system_event(app, take_clock_sample(), event));
    return TRUE;
}

LRESULT on_session_change(AppState* app, WPARAM kind) {
    int32_t event = kind == WTS_SESSION_LOCK ? SYS_LOCK : kind == WTS_SESSION_UNLOCK ? SYS_UNLOCK : 0;
    if (event != 0) apply_effects(app, on_system_event(app, take_clock_sample(), event));
    return 0;
}

LRESULT on_dpi_change(AppState* app, HWND window, WPARAM wparam, LPARAM lparam) {
    int32_t dpi;
    RECT suggested;
    if (!read_dpi_change(wparam, lparam, &dpi, &suggested)) return 0;
    Effects effects = on_dpi_changed(app, dpi);
    int32_t width, height;
    window_size_at_dpi(dpi, app->settings.scale, &width, &height);
    apply_effects(app, effects);
    update_window_icon(window, app->layout.dpi);
    redraw_tray_icon(app);
    redraw_thumb_buttons(app);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    request_whole_repaint(window);
    return 0;
}

// Sent before WM_DPICHANGED: the size answered is the one that follows, so
// a drag between monitors does not flip between two sizes.
LRESULT on_dpi_scaled_size(const AppState* app, WPARAM wparam, LPARAM lparam) {
    int32_t dpi;
    SIZE* size;
    if (!read_dpi_scaled_size(wparam, lparam, &dpi, &size)) return FALSE;
    int32_t width, height;
    window_size_at_dpi(dpi, app->settings.scale, &width, &height);
    size->cx = width;
    size->cy = height;
    return TRUE;
}

}  // namespace

void register_system_notifications(HWND window) {
    register_session_notifications(window);
    RegisterPowerSettingNotification(window, &DISPLAY_STATE_SETTING, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void remember_window_position(AppState* app) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(shell_handles.main_window, &placement)) return;
    store_window_position(app, placement.rcNormalPosition.left, placement.rcNormalPosition.top);
}

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        AppState* created = static_cast<AppState*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        // The applier works on main_window; messages sent while the window
        // is being created may already reach it.
        shell_handles.main_window = window;
        reader_source.context = created;
        attach_accessible_source(window, &reader_source);
        return DefWindowProcW(window, message, wparam, lparam);
    }
    AppState* app = app_of(window);
    if (app == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    if (app->taskbar_button_msg != 0 && message == app->taskbar_button_msg) {
        on_taskbar_button_created(app);
        return 0;
    }
    if (app->taskbar_created_msg != 0 && message == app->taskbar_created_msg) {
        add_tray_icon(app);  // Explorer started again: its notification area is new
        return 0;
    }
    switch (message) {
    case WM_CLOSE:
        remember_window_position(app);
        apply_effects(app, on_close_request(app, take_clock_sample()));
        return 0;
    case WM_DESTROY:
        remove_tray_icon(app);
        detach_accessible_source(window);
        free_main_frame();
        PostQuitMessage(0);
        return 0;
    case WM_ENDSESSION:
        if (wparam) {
            remember_window_position(app);
            Effects effects = quit_and_save(app, take_clock_sample());
            remove_tray_icon(app);  // the process may end without a WM_DESTROY
            // At a log-off the system ends the process after this and keeps
            // the window. The Restart Manager (an installer, an update)
            // closes only this program and waits for it to go: left alive,
            // it would show a Round that is already logged.
            if (lparam & ENDSESSION_CLOSEAPP) apply_effects(app, effects);
        }
        return 0;
    case WM_GETMINMAXINFO: limit_to_work_area(window, reinterpret_cast<MINMAXINFO*>(lparam)); return 0;
    case WM_DISPLAYCHANGE: keep_windows_on_screen(app); return 0;
    case WM_SETTINGCHANGE:
        if (wparam == SPI_SETWORKAREA) keep_windows_on_screen(app);
        refresh_contrast(app, window);
        return DefWindowProcW(window, message, wparam, lparam);
    case WM_TIMECHANGE: {
        // The title shows wall-clock times of the Round: set again whether
        // or not its text changed. A clock moved to another day also gives
        // the Stats and History tabs that day.
        ClockSample sample = take_clock_sample();
        apply_effects(app, update_title(app, sample) | refresh_on_new_day(app, sample) | FX_TITLE | FX_REPAINT);
        return 0;
    }
    case WM_SIZE: return on_size(app, wparam, lparam);
    case WM_ACTIVATE:
        if (LOWORD(wparam) != WA_INACTIVE) {
            // The user may have closed what held rounds.csv: a good moment to try.
            apply_effects(app, on_activation(app, 1) | retry_pending_now(app, take_clock_sample()));
        } else {
            apply_effects(app, on_activation(app, 0));
        }
        return DefWindowProcW(window, message, wparam, lparam);
    case WM_SETCURSOR:
        if (choose_cursor(app, LOWORD(lparam))) return TRUE;
        return DefWindowProcW(window, message, wparam, lparam);
    case WM_KEYDOWN: return on_key_down(app, wparam, lparam);
    case WM_SYSKEYDOWN:
        if (!app->capturing_shortcut) return DefWindowProcW(window, message, wparam, lparam);
        apply_effects(app, on_shortcut_key(app, static_cast<int32_t>(wparam), current_modifiers()));
        return 0;
    case WM_SYSCHAR:
        // Alt+Space opens the system menu; other Alt+letters would only beep.
        if (wparam == L' ') return DefWindowProcW(window, message, wparam, lparam);
        return 0;
    case WM_COMMAND: return on_command_message(app, wparam, lparam);
    case WM_COPYDATA: return on_remote_request(app, window, wparam, lparam);
    case TRAY_CALLBACK_MESSAGE: return on_tray_notification(app, wparam, lparam);
    case WM_TIMER:
#ifdef QUORIMO_COUNT_WAKEUPS
        if (wparam == WAKE_TIMER_ID) count_in_property(window, L"wakeups");
#endif
        on_wake_timer(app);
        return 0;
    case WM_HOTKEY:
        // Only the window's own hotkey; any program can post WM_HOTKEY.
        if (wparam == HOTKEY_ID) apply_effects(app, on_command(app, take_clock_sample(), CMD_TOGGLE_REMINDERS));
        return 0;
    case WM_CTLCOLOREDIT: return reinterpret_cast<LRESULT>(inline_edit_colors(app, reinterpret_cast<HDC>(wparam)));
    case WM_MOUSEMOVE: return on_mouse_move(app, window, lparam);
    case WM_LBUTTONDOWN: return on_left_button_down(app, window, lparam);
    case WM_LBUTTONUP:
        end_drag(app);
        apply_effects(app, 0);
        ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        end_drag(app);
        apply_effects(app, 0);
        return 0;
    case WM_MOUSEWHEEL: return on_mouse_wheel(app, window, wparam, lparam);
    case WM_POWERBROADCAST: return on_power_broadcast(app, wparam, lparam);
    case WM_WTSSESSION_CHANGE: return on_session_change(app, wparam);
    case WM_GETDPISCALEDSIZE: return on_dpi_scaled_size(app, wparam, lparam);
    case WM_DPICHANGED: return on_dpi_change(app, window, wparam, lparam);
    case WM_EXITSIZEMOVE: remember_window_position(app); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_PAINT:
#ifdef QUORIMO_COUNT_WAKEUPS
        count_in_property(window, L"paints");
#endif
        return on_paint(window, app);
    case WM_GETOBJECT: return answer_get_object(window, wparam, lparam);
    case READER_ACT_MESSAGE:
        apply_effects(app, activate_control(app, take_clock_sample(), static_cast<int32_t>(wparam)));
        return 0;
    case READER_SELECT_MESSAGE: {
        bool take_selection = (lparam & READER_TAKE_SELECTION) != 0;
        apply_effects(app, select_control(app, take_clock_sample(), static_cast<int32_t>(wparam), take_selection));
        return 0;
    }
    case WM_THEMECHANGED: refresh_contrast(app, window); return DefWindowProcW(window, message, wparam, lparam);
    default: return DefWindowProcW(window, message, wparam, lparam);
    }
}
