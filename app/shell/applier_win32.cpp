// The effect applier: every window-system side effect of the app happens
// here, one step per Effects bit in the fixed order of EFFECT_STEPS, and
// the wake-up timer is re-armed after every mask. The steps read and write
// only AppState; nothing here decides what the state should become beyond
// what the step names (the decisions are the handlers'). Results of the
// title, repaint, beep and flash calls are ignored: none of them can be
// helped by the app.
#include "platform/win32_api.h"
#include "platform/win32_text.h"

#include <shobjidl.h>

#include "shell/applier_win32.h"
#include "data/option_table.h"
#include "data/settings_file.h"
#include "data/startup_entry.h"
#include "engine/inline_edit_field.h"
#include "engine/input_handlers.h"
#include "engine/notice_text.h"
#include "engine/reminders.h"
#include "engine/wakeup_schedule.h"
#include "shell/clipboard_win32.h"
#include "shell/paint_text_win32.h"
#include "shell/paint_win32.h"
#include "platform/accessible_server_win32.h"
#include "platform/high_contrast_win32.h"
#include "platform/shell_state.h"
#include "platform/system_calls_win32.h"
#include "shell/jump_list_win32.h"
#include "shell/popup_window_win32.h"
#include "shell/shell_handles_win32.h"
#include "shell/thumb_buttons_win32.h"
#include "shell/tray_icon_win32.h"
#include "text/wide_text.h"
#include "ui/paint.h"
#include "ui/history_paint.h"
#include "ui/table_text.h"

namespace {

// The taskbar's class and interface, spelled out so that the static link
// needs no GUID library (whose whole table would come in for these two).
const CLSID TASKBAR_LIST_CLASS = {0x56FDF344, 0xFD6D, 0x11D0, {0x95, 0x8A, 0x00, 0x60, 0x97, 0xC9, 0xA0, 0x90}};
const IID TASKBAR_LIST3_INTERFACE = {0xEA1AFB91, 0x9E28, 0x4B86, {0x90, 0xE9, 0x9E, 0x9F, 0x8A, 0x5E, 0xEF, 0xAF}};

constexpr DWORD EXECUTABLE_PATH_CAPACITY = 260;

// Inline edit colours, as COLORREF: light text on the window background,
// or on the rejection red while the text is marked rejected.
constexpr COLORREF EDIT_TEXT_COLOR = colorref_from_color(COLOR_TEXT);
constexpr COLORREF EDIT_BACKGROUND = colorref_from_color(COLOR_BG);
constexpr COLORREF EDIT_INVALID_BACKGROUND = colorref_from_color(COLOR_EDIT_ERROR_BG);

LRESULT CALLBACK edit_subclass_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

enum EditFocus {
    EDIT_FOCUS_TO_MAIN,     // the main window takes the focus, which would go with the edit
    EDIT_FOCUS_LEFT_ALONE,  // the focus went to another program and stays there
};
void destroy_edit_window(AppState* app, EditFocus focus);

// Steps --------------------------------------------------------------------
// Each step gets the mask being applied; a step may add bits for the steps
// after it (the hotkey step adds FX_REPAINT).

void reregister_hotkey(AppState* app, Effects* effects, ClockSample) {
    HWND window = shell_handles.main_window;
    int32_t code = app->capturing_shortcut ? 0 : app->settings.option_values[OPT_REMIND_KEY];
    UnregisterHotKey(window, HOTKEY_ID);
    bool failed = false;
    if (code != 0) {
        UINT modifiers = MOD_NOREPEAT;
        if (code & SHORTCUT_CTRL) modifiers |= MOD_CONTROL;
        if (code & SHORTCUT_ALT) modifiers |= MOD_ALT;
        if (code & SHORTCUT_SHIFT) modifiers |= MOD_SHIFT;
        failed = !RegisterHotKey(window, HOTKEY_ID, modifiers, static_cast<UINT>(code & 0xFF));
    }
    // Only a change repaints: the Options tab shows or drops its message.
    if ((failed ? 1 : 0) != app->hotkey_failed) {
        app->hotkey_failed = failed ? 1 : 0;
        *effects |= FX_REPAINT;
    }
}

void push_progress(AppState* app, Effects*, ClockSample) { update_taskbar_progress(app); }

// The icon shows the progress and the tooltip the project, which the title names.
void push_tray_icon(AppState* app, Effects*, ClockSample sample) { update_tray_icon(app, sample); }

void push_thumb_buttons(AppState* app, Effects*, ClockSample) { update_thumb_buttons(app); }

void bring_forward(AppState*, Effects*, ClockSample) {
    HWND window = shell_handles.main_window;
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    // Windows refuses the foreground to a background process (after an
    // unlock or a resume it usually is one): the taskbar button flashes
    // instead until the user comes to the window.
    if (!platform_set_foreground_window(window)) platform_flash_taskbar_button(window, TASKBAR_FLASH_UNTIL_FOREGROUND);
}

void set_title(AppState* app, Effects*, ClockSample) {
    SetWindowTextW(shell_handles.main_window, as_wchar(app->title));
}

void close_edit(AppState* app, Effects*, ClockSample) { close_edit_window(app); }

// Creation failure leaves no control while the state still says an edit is
// open; the next closing effect clears the state.
// A single-line edit draws its text at its top: it gets the height of one
// line of `font`, in the middle of its field, so the text sits where the
// field's other texts sit.
Rect edit_rect_in(Rect field, HFONT font) {
    TEXTMETRICW metrics = {};
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = dc != nullptr ? SelectObject(dc, font) : nullptr;
    bool measured = dc != nullptr && GetTextMetricsW(dc, &metrics);
    if (dc != nullptr) {
        SelectObject(dc, previous);
        ReleaseDC(nullptr, dc);
    }
    int32_t height = field.bottom - field.top;
    int32_t line = measured ? static_cast<int32_t>(metrics.tmHeight) : height;
    if (line >= height) return field;
    int32_t top = field.top + (height - line) / 2;
    return Rect{field.left, top, field.right, top + line};
}

void open_edit(AppState* app, Effects*, ClockSample) {
    if (app->edit_kind == EDIT_NONE) {
        close_edit_window(app);
        return;
    }
    InlineEditField field;
    inline_edit_field(app, &field);
    close_edit_window(app);  // one edit at a time: an older one goes first
    HWND main = shell_handles.main_window;
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (field.centred ? ES_CENTER : 0);
    HFONT font = create_ui_font(field.font_height, FONT_WEIGHT_NORMAL);
    Rect place = edit_rect_in(field.rect, font);
    HWND edit =
        CreateWindowExW(0, L"EDIT", as_wchar(field.text), style, place.left, place.top, place.right - place.left,
                        place.bottom - place.top, main, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (edit == nullptr) {
        DeleteObject(font);
        return;
    }
    shell_handles.edit_window = edit;
    shell_handles.edit_font = font;
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(field.limit), 0);
    // The subclass procedure finds the state through the control itself.
    SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(app));
    LONG_PTR base = SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit_subclass_proc));
    shell_handles.edit_base_proc = reinterpret_cast<WNDPROC>(base);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
}

// A new font before the old one goes, so the control never holds a deleted
// one; the control itself stays, with its text and selection.
void place_edit(AppState* app, Effects*, ClockSample) {
    HWND edit = shell_handles.edit_window;
    if (edit == nullptr) return;
    InlineEditField field;
    inline_edit_field(app, &field);
    HFONT font = create_ui_font(field.font_height, FONT_WEIGHT_NORMAL);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (shell_handles.edit_font != nullptr) DeleteObject(shell_handles.edit_font);
    shell_handles.edit_font = font;
    Rect place = edit_rect_in(field.rect, font);
    SetWindowPos(edit, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(edit, nullptr, TRUE);
}

void apply_startup_option(AppState* app, Effects*, ClockSample) {
    int32_t* option = &app->settings.option_values[OPT_AUTOSTART];
    if (*option) {
        wchar_t path[EXECUTABLE_PATH_CAPACITY];
        DWORD length = GetModuleFileNameW(nullptr, path, EXECUTABLE_PATH_CAPACITY);
        // A path of 260 characters or more cannot be started from the entry.
        if (length >= 1 && length < EXECUTABLE_PATH_CAPACITY) {
            write_startup_entry(as_char16(path));
        }
    } else {
        remove_startup_entry();
    }
    // Whatever happened, the option shows what the registry now says.
    *option = read_autostart();
}

void repaint(AppState*, Effects*, ClockSample) {
    request_whole_repaint(shell_handles.main_window);
    // What is drawn anew may read anew: the focus, a name, a state.
    announce_accessible_changes(shell_handles.main_window);
    if (shell_handles.edit_window != nullptr) InvalidateRect(shell_handles.edit_window, nullptr, TRUE);
}

void repaint_tick(AppState* app, Effects* effects, ClockSample sample) {
    if ((*effects & FX_REPAINT) != 0) return;  // the whole frame is drawn anyway
    // A tick that moves only the time changes nothing a reader is told of:
    // the time is read out on demand. Anything else it changed is.
    if (!request_tick_repaint(shell_handles.main_window, app, sample))
        announce_accessible_changes(shell_handles.main_window);
}

void show_pending_notice(AppState* app) {
    PopupText text;
    compose_notice(app, &text);
    show_popup(app, shell_handles.main_window, &text);
}

void show_notice(AppState* app, Effects*, ClockSample) { show_pending_notice(app); }

void hide_notice(AppState*, Effects*, ClockSample) { hide_popup(); }

void show_toggle_notice(AppState* app, Effects*, ClockSample) {
    if (app->toggle_notice_until_ms == 0) return;
    PopupText text;
    compose_toggle_notice(app, &text);
    show_popup(app, shell_handles.main_window, &text);
}

void refresh_notice(AppState* app, Effects*, ClockSample) {
    if (app->notice.shown && !app->notice_waiting) {
        show_pending_notice(app);
    } else {
        hide_popup();
    }
}

void beep(AppState*, Effects*, ClockSample) { MessageBeep(MB_ICONINFORMATION); }

// Flashing wins when a mask asks for both.
void flash(AppState*, Effects* effects, ClockSample) {
    platform_flash_taskbar_button(shell_handles.main_window,
                                  (*effects & FX_FLASH) ? TASKBAR_FLASH_UNTIL_STOPPED : TASKBAR_FLASH_STOP);
}

void minimize(AppState*, Effects*, ClockSample) { ShowWindow(shell_handles.main_window, SW_MINIMIZE); }

void capture_mouse(AppState*, Effects*, ClockSample) { SetCapture(shell_handles.main_window); }

// The clipboard takes the text only whole; a failure leaves it as it was.
void copy_table(AppState* app, Effects*, ClockSample sample) {
    TableText table{};
    bool composed = app->tab == TAB_HISTORY
                        ? compose_history_table_text(&app->history, history_filter_name(app), &table)
                        : compose_stats_table_text(&app->stats, day_number_of(sample.wall), &table);
    if (composed) {
        put_text_on_clipboard(shell_handles.main_window, table.text, table.length);
    }
    free_table_text(&table);
}

void destroy(AppState*, Effects*, ClockSample) { DestroyWindow(shell_handles.main_window); }

struct EffectStep {
    Effects bits;  // the step runs when any of these is set
    void (*run)(AppState* app, Effects* effects, ClockSample sample);
};

// The order in which a mask is carried out, whatever order its bits were set in.
constexpr EffectStep EFFECT_STEPS[] = {
    {FX_HOTKEY, reregister_hotkey},
    {FX_PROGRESS, push_progress},
    {FX_PROGRESS | FX_TITLE, push_tray_icon},
    {FX_PROGRESS, push_thumb_buttons},
    {FX_BRING_FORWARD, bring_forward},
    {FX_TITLE, set_title},
    {FX_CLOSE_EDIT, close_edit},
    {FX_EDIT, open_edit},
    {FX_PLACE_EDIT, place_edit},
    {FX_AUTOSTART, apply_startup_option},
    {FX_REPAINT, repaint},
    {FX_REPAINT_TICK, repaint_tick},
    {FX_SHOW_NOTICE, show_notice},
    {FX_HIDE_NOTICE, hide_notice},
    {FX_TOGGLE_NOTICE, show_toggle_notice},  // after show and hide: the confirmation stays on top
    {FX_REFRESH_NOTICE, refresh_notice},
    {FX_BEEP, beep},
    {FX_FLASH | FX_STOP_FLASH, flash},
    {FX_MINIMIZE, minimize},
    {FX_CAPTURE, capture_mouse},
    {FX_COPY_TABLE, copy_table},
    {FX_DESTROY, destroy},  // last: nothing may touch the window after it
};

constexpr Effects bits_with_a_step() {
    Effects bits = 0;
    for (const EffectStep& step : EFFECT_STEPS) bits |= step.bits;
    return bits;
}
static_assert(bits_with_a_step() == FX_ALL, "a step for every effect bit, and no step for a bit that is none");

void rearm_wake_timer(AppState* app, ClockSample sample) {
    HWND window = shell_handles.main_window;
    int32_t delay = next_wakeup_delay(app, sample);
    // Arming a timer replaces the one of the same id, so it is killed only
    // when nothing is due: the app then sleeps until input.
    if (delay < 0) {
        KillTimer(window, WAKE_TIMER_ID);
        return;
    }
    if (delay < MIN_TIMER_DELAY_MS) delay = MIN_TIMER_DELAY_MS;
    set_coalescable_timer(window, WAKE_TIMER_ID, static_cast<uint32_t>(delay),
                          static_cast<uint32_t>(next_wakeup_tolerance(app, sample)));
}

// Inline edit ----------------------------------------------------------------

// Whether the focus, going to `gaining`, stays with a window of the app (its
// one UI thread); none or another thread's window is another program.
bool focus_stays_in_app(HWND gaining) {
    return gaining != nullptr && GetWindowThreadProcessId(gaining, nullptr) == GetCurrentThreadId();
}

// close_edit_window, or with the focus left where it went.
void destroy_edit_window(AppState*, EditFocus focus) {
    if (shell_handles.edit_window == nullptr) return;
    HWND edit = shell_handles.edit_window;
    shell_handles.edit_window = nullptr;
    if (focus == EDIT_FOCUS_TO_MAIN) SetFocus(shell_handles.main_window);
    DestroyWindow(edit);
    if (shell_handles.edit_font != nullptr) DeleteObject(shell_handles.edit_font);
    shell_handles.edit_font = nullptr;
}

void read_edit_text(HWND edit, char16_t (&text)[INLINE_EDIT_READ_CAPACITY]) {
    text[0] = 0;
    GetWindowTextW(edit, as_wchar(text), INLINE_EDIT_READ_CAPACITY);
}

// Enter commits, Esc cancels, and leaving the edit commits a date or cancels
// a name. A message for an edit that is no longer the current one (it is
// being closed) only goes to the control's own procedure.
LRESULT CALLBACK edit_subclass_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    AppState* app = reinterpret_cast<AppState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    WNDPROC base = shell_handles.edit_base_proc;
    if (window != shell_handles.edit_window) return CallWindowProcW(base, window, message, wparam, lparam);
    switch (message) {
    case WM_CHAR:
        if (wparam == VK_RETURN || wparam == VK_ESCAPE) return 0;  // no beep for these keys
        break;
    case WM_KEYDOWN:
        if (wparam == VK_RETURN || wparam == VK_ESCAPE) {
            char16_t text[INLINE_EDIT_READ_CAPACITY];
            read_edit_text(window, text);
            Effects effects = wparam == VK_RETURN ? commit_edit(app, take_clock_sample(), text) : end_inline_edit(app);
            apply_effects(app, effects);
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        char16_t text[INLINE_EDIT_READ_CAPACITY];
        read_edit_text(window, text);
        Effects effects = on_edit_focus_lost(app, take_clock_sample(), text);
        // The focus another program took stays there: handing it to the main
        // window would activate the app again behind the user's back.
        if (!focus_stays_in_app(reinterpret_cast<HWND>(wparam))) destroy_edit_window(app, EDIT_FOCUS_LEFT_ALONE);
        apply_effects(app, effects);
        // Closing destroyed this control: nothing may reach it any more.
        if (window != shell_handles.edit_window) return 0;
        break;
    }
    default: break;
    }
    return CallWindowProcW(base, window, message, wparam, lparam);
}

}  // namespace

void apply_effects(AppState* app, Effects effects, ClockSample sample) {
    effects = hold_notice_while_quiet(app, effects, platform_notification_state);
    for (const EffectStep& step : EFFECT_STEPS) {
        if (effects & step.bits) step.run(app, &effects, sample);
    }
    if (effects & FX_DESTROY) return;
    rearm_wake_timer(app, sample);
}

void apply_effects(AppState* app, Effects effects) { apply_effects(app, effects, take_clock_sample()); }

void update_taskbar_progress(AppState* app) {
    HWND window = shell_handles.main_window;
    // Other programs read the Round state from this property.
    SetPropW(window, as_wchar(ROUND_STATE_PROPERTY),
             reinterpret_cast<HANDLE>(static_cast<intptr_t>(app->progress_state)));
    ITaskbarList3* taskbar = shell_handles.taskbar_list;
    if (taskbar == nullptr) return;
    TBPFLAG flag;
    switch (app->progress_state) {
    case ROUND_RUNNING: flag = TBPF_NORMAL; break;
    case ROUND_PAUSED: flag = TBPF_PAUSED; break;
    case ROUND_FINISHED: flag = TBPF_ERROR; break;  // a full red bar after time's up
    default: flag = TBPF_NOPROGRESS; break;
    }
    taskbar->SetProgressState(window, flag);
    if (app->progress_state != ROUND_IDLE)
        taskbar->SetProgressValue(window, static_cast<ULONGLONG>(app->progress_permille), 1000);
}

void on_taskbar_button_created(AppState* app) {
    // The message comes again whenever Explorer restarted: the object made
    // for the old taskbar talks to nothing, so a new one replaces it (made
    // before the old one is released, so the two are never the same).
    ITaskbarList3* taskbar = nullptr;
    if (FAILED(CoCreateInstance(TASKBAR_LIST_CLASS, nullptr, CLSCTX_INPROC_SERVER, TASKBAR_LIST3_INTERFACE,
                                reinterpret_cast<void**>(&taskbar)))) {
        taskbar = nullptr;
    } else if (FAILED(taskbar->HrInit())) {  // must succeed before the first use
        taskbar->Release();
        taskbar = nullptr;
    }
    if (shell_handles.taskbar_list != nullptr) shell_handles.taskbar_list->Release();
    shell_handles.taskbar_list = taskbar;
    update_taskbar_progress(app);
    add_thumb_buttons(app);  // the new taskbar button has none
    write_jump_list(app);
}

void close_edit_window(AppState* app) { destroy_edit_window(app, EDIT_FOCUS_TO_MAIN); }

void create_inline_edit_brushes() {
    shell_handles.edit_brush = CreateSolidBrush(EDIT_BACKGROUND);
    shell_handles.edit_invalid_brush = CreateSolidBrush(EDIT_INVALID_BACKGROUND);
}

HBRUSH inline_edit_colors(const AppState* app, HDC dc) {
    // Under a high-contrast theme the edit takes the theme's own colours;
    // a rejected text shows as selected text does.
    if (high_contrast_colors() != nullptr) {
        int background = app->edit_invalid ? COLOR_HIGHLIGHT : COLOR_WINDOW;
        SetTextColor(dc, GetSysColor(app->edit_invalid ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(background));
        return GetSysColorBrush(background);
    }
    SetTextColor(dc, EDIT_TEXT_COLOR);
    SetBkColor(dc, app->edit_invalid ? EDIT_INVALID_BACKGROUND : EDIT_BACKGROUND);
    return app->edit_invalid ? shell_handles.edit_invalid_brush : shell_handles.edit_brush;
}
