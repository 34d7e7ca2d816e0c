// The setup program's window: a fixed-size dark dialog of 400 x 276 design
// units that shows one page of the state record, paints every frame itself
// (the shapes of setup_paint.h, then GDI text over them, then one blit) and
// runs the install or uninstall action from its main button. Geometry and
// decisions come from setup_layout.h; this file only turns messages into
// those calls and their results into Win32 calls. Outside observers read
// the current page from the window property "page".
#include "setup/setup_win32.h"

#include <windowsx.h>

#include "platform/offscreen_bitmap_win32.h"
#include "platform/system_calls_win32.h"
#include "platform/accessible_server_win32.h"
#include "platform/dpi_change_win32.h"
#include "platform/high_contrast_win32.h"
#include "platform/win32_text.h"
#include "platform/shell_state.h"
#include "setup/setup_action_thread_win32.h"
#include "setup/setup_command_line.h"
#include "setup/setup_keys.h"
#include "setup/setup_layout.h"
#include "setup/setup_operations.h"
#include "setup/setup_paint.h"
#include "setup/setup_text_win32.h"
#include "setup/setup_tree.h"
#include "setup/setup_window.h"
#include "shared/program_names.h"
#include "text/wide_text.h"

namespace {

constexpr wchar_t PAGE_PROPERTY[] = L"page";
constexpr DWORD WINDOW_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int32_t ICON_RESOURCE = 1;

// The one window of the program and what it keeps besides the state record.
struct SetupWindow {
    SetupState* setup;
    HWND window;
    int32_t dpi;
    SetupPointer pointer;
    HFONT fonts[SETUP_FONT_COUNT];
    SetupFocus focus;
};

SetupWindow setup_window = {nullptr, nullptr, 96, {SC_NONE, SC_NONE}, {}, {SC_NONE, 0, -1}};

// A screen reader's default action, carried out in the window's own
// message order once the reader's call has returned.
constexpr UINT READER_ACTIVATE_MESSAGE = WM_APP + 1;

// The outer size that gives the client 400 x 276 design units at the
// window's DPI; the window keeps its place.
void fit_window_to_dpi(SetupWindow* w) {
    int32_t width = 0, height = 0;
    setup_client_size(w->dpi, &width, &height);
    RECT rect = {0, 0, width, height};
    window_rect_for_client_at_dpi(&rect, WINDOW_STYLE, w->dpi);
    SetWindowPos(w->window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void centre_on_work_area(HWND window) {
    RECT work, outer;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) || !GetWindowRect(window, &outer)) return;
    int32_t width = outer.right - outer.left;
    int32_t height = outer.bottom - outer.top;
    SetWindowPos(window, nullptr, (work.left + work.right - width) / 2, (work.top + work.bottom - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void publish_page(const SetupWindow* w) {
    SetPropW(w->window, PAGE_PROPERTY, reinterpret_cast<HANDLE>(static_cast<intptr_t>(w->setup->page)));
}

// Every change of what the window shows comes here: the focus follows a new
// page, and screen readers hear what changed.
void repaint(SetupWindow* w) {
    settle_setup_focus(w->setup->page, &w->focus);
    InvalidateRect(w->window, nullptr, FALSE);
    announce_accessible_changes(w->window);
}

void draw_focus_ring(const SetupWindow* w, HDC dc) {
    Rect edges[4];
    int32_t count = setup_focus_edges(w->setup, &w->focus, w->dpi, edges);
    HBRUSH brush = count > 0 ? CreateSolidBrush(colorref_of(COLOR_TEXT)) : nullptr;
    if (brush == nullptr) return;
    for (int32_t i = 0; i < count; i++) {
        RECT edge = {edges[i].left, edges[i].top, edges[i].right, edges[i].bottom};
        FillRect(dc, &edge, brush);
    }
    DeleteObject(brush);
}

// The whole client area, drawn off screen and copied in one blit. Nothing
// is drawn when the bitmap cannot be had (or the client area is empty).
void paint(SetupWindow* w) {
    PAINTSTRUCT paint_info;
    HDC dc = BeginPaint(w->window, &paint_info);
    RECT client;
    GetClientRect(w->window, &client);
    int32_t width = client.right;
    int32_t height = client.bottom;
    OffscreenBitmap frame;
    if (make_offscreen_bitmap(dc, width, height, &frame)) {
        paint_setup_canvas(Canvas{frame.pixels, width, height}, w->setup, w->dpi, w->pointer.hover);
        GdiFlush();
        SetBkMode(frame.dc, TRANSPARENT);
        draw_setup_texts(frame.dc, w->setup, w->dpi, w->fonts, w->focus.cues != 0);
        draw_focus_ring(w, frame.dc);
        show_in_high_contrast(&frame, 0, 0, width, height);
        BitBlt(dc, 0, 0, width, height, frame.dc, 0, 0, SRCCOPY);
        free_offscreen_bitmap(&frame);
    }
    EndPaint(w->window, &paint_info);
}

// The installed app, with no arguments, in its own folder; not waited for.
void start_app(const SetupState* setup) {
    char16_t command_line[SETUP_PATH_CAPACITY + 3] = {};
    if (!append_quoted_argument(command_line, SETUP_PATH_CAPACITY + 3, setup->app_path)) return;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (CreateProcessW(as_wchar(setup->app_path), as_wchar(command_line), nullptr, nullptr, FALSE, 0, nullptr,
                       as_wchar(setup->install_dir), &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

// The action runs on its own thread (setup_action_thread_win32.h) while the
// window shows PAGE_WORKING with its moving bar and answers every message;
// a request to close meanwhile is kept until the action has ended, so that
// an install or uninstall is never cut off half-way.
SetupActionThread action_thread = {};
bool close_after_action = false;
// A number apart from READER_ACTIVATE_MESSAGE: sharing it, a reader's press
// during the action would be taken for its end (the window would then wait
// for the thread and stop answering), and a done message that came after
// the action had ended would press the first check box.
constexpr UINT WM_ACTION_DONE = WM_APP + 2;
static_assert(WM_ACTION_DONE != READER_ACTIVATE_MESSAGE, "the action's message is not a reader's press");
constexpr UINT_PTR WORKING_TIMER = 1;
constexpr UINT WORKING_TIMER_MS = 40;
// How long the end of the session may wait for the action, which then
// stops waiting and retrying: well within the time Windows gives a program
// after WM_ENDSESSION.
constexpr uint32_t SESSION_END_WAIT_MS = 3000;

bool action_running() { return action_thread.thread != nullptr; }

void begin_action(SetupWindow* w) {
    SetupState* setup = w->setup;
    bool confirmed = setup->page == PAGE_APP_RUNNING;
    if (!start_action_thread(&action_thread, setup, confirmed, w->window, WM_ACTION_DONE)) {
        // Without a thread the action runs here, as in silent mode.
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
        run_setup_action(setup, confirmed);
        publish_page(w);
        repaint(w);
        return;
    }
    setup->page = PAGE_WORKING;
    setup->heading = setup->uninstall_mode ? TEXT_UNINSTALLING_HEADING : TEXT_INSTALLING_HEADING;
    setup->body = TEXT_WORKING_BODY;
    setup->working_phase = 0;
    platform_block_shutdown(w->window,
                            setup->uninstall_mode ? TEXT_UNINSTALL_SHUTDOWN_REASON : TEXT_INSTALL_SHUTDOWN_REASON);
    SetTimer(w->window, WORKING_TIMER, WORKING_TIMER_MS, nullptr);
    publish_page(w);
    repaint(w);
}

void end_action(SetupWindow* w) {
    KillTimer(w->window, WORKING_TIMER);
    finish_action_thread(&action_thread, w->setup);
    platform_block_shutdown(w->window, nullptr);
    publish_page(w);
    repaint(w);
    if (close_after_action) DestroyWindow(w->window);
}

// The messages that the running action changes; true when `message` was
// one of them and is handled, with its result in `result`.
bool on_action_message(SetupWindow* w, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    if (message == WM_ACTION_DONE && action_running()) {
        end_action(w);
        *result = 0;
        return true;
    }
    if (!action_running()) return false;
    switch (message) {
    case WM_TIMER:
        if (wparam != WORKING_TIMER) return false;
        if (action_thread_ended(&action_thread)) {
            end_action(w);
        } else {
            w->setup->working_phase++;
            repaint(w);
        }
        *result = 0;
        return true;
    case WM_CLOSE:
        close_after_action = true;
        *result = 0;
        return true;
    case WM_QUERYENDSESSION:
        *result = FALSE;  // ask to wait: the install or uninstall is not done yet
        return true;
    case WM_ENDSESSION:
        // The session ends anyway: the action ends with its step under way,
        // within a bounded time, before Windows ends the process.
        if (wparam != FALSE) {
            end_setup_action_soon();
            if (action_thread_ends_within(&action_thread, SESSION_END_WAIT_MS)) end_action(w);
        }
        *result = 0;
        return true;
    case WM_SETCURSOR:
        if (LOWORD(lparam) != HTCLIENT) return false;
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_APPSTARTING)));
        *result = TRUE;
        return true;
    default: return false;
    }
}

void carry_out(SetupWindow* w, int32_t control) {
    switch (activate_control(w->setup, control)) {
    case STEP_REPAINT: repaint(w); break;
    case STEP_CLOSE: DestroyWindow(w->window); break;
    case STEP_RUN: begin_action(w); break;
    case STEP_OPEN_APP:
        start_app(w->setup);
        DestroyWindow(w->window);
        break;
    default: break;
    }
}

// Keys and screen readers ---------------------------------------------------

void take_key_answer(SetupWindow* w, SetupKeyAnswer answer) {
    if (answer.repaint) repaint(w);
    if (answer.activate != SC_NONE) carry_out(w, answer.activate);
}

// A key's auto-repeat (bit 30 of lParam: the key was already down) only
// moves the focus; it never presses a button.
bool is_repeat(LPARAM lparam) { return (lparam & (1 << 30)) != 0; }

LRESULT on_key_down(SetupWindow* w, WPARAM wparam, LPARAM lparam) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    take_key_answer(w, setup_key_down(w->setup, &w->focus, static_cast<int32_t>(wparam), shift, is_repeat(lparam)));
    return 0;
}

// Alt+letter (and the letter alone, as in a dialog) reaches its control;
// other Alt keys keep their system meaning (Alt+Space, Alt+F4).
LRESULT on_character(SetupWindow* w, UINT message, WPARAM wparam, LPARAM lparam) {
    SetupKeyAnswer answer = setup_access_key(w->setup, &w->focus, static_cast<char16_t>(wparam), is_repeat(lparam));
    if (!answer.repaint && message == WM_SYSCHAR) return DefWindowProcW(w->window, message, wparam, lparam);
    take_key_answer(w, answer);
    return 0;
}

// Pressing Alt shows the access keys and the focus, as in a dialog.
LRESULT on_system_key_down(SetupWindow* w, WPARAM wparam, LPARAM lparam) {
    if (wparam == VK_MENU && !w->focus.cues) {
        w->focus.cues = 1;
        repaint(w);
    }
    return DefWindowProcW(w->window, WM_SYSKEYDOWN, wparam, lparam);
}

void describe_for_readers(void* context, AccessibleTree* tree) {
    const SetupWindow* w = static_cast<const SetupWindow*>(context);
    wchar_t title[64] = {};
    GetWindowTextW(w->window, title, 64);
    describe_setup_window(w->setup, w->dpi, &w->focus, as_char16(title), tree);
}
void act_for_readers(void* context, int32_t control) {
    const SetupWindow* w = static_cast<const SetupWindow*>(context);
    PostMessageW(w->window, READER_ACTIVATE_MESSAGE, static_cast<WPARAM>(control), 0);
}
const AccessibleSource reader_source = {&setup_window, describe_for_readers, act_for_readers, nullptr};

// ----------------------------------------------------------------------------

int32_t control_at(const SetupWindow* w, LPARAM lparam) {
    return hit_control(w->setup->page, w->dpi, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
}

LRESULT on_dpi_changed(SetupWindow* w, WPARAM wparam, LPARAM lparam) {
    RECT suggested;
    if (!read_dpi_change(wparam, lparam, &w->dpi, &suggested)) return 0;
    create_setup_fonts(w->fonts, w->dpi);
    SetWindowPos(w->window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    fit_window_to_dpi(w);
    repaint(w);
    return 0;
}

LRESULT CALLBACK setup_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    SetupWindow* w = &setup_window;
    if (w->window != window) return DefWindowProcW(window, message, wparam, lparam);
    LRESULT action_result = 0;
    if (on_action_message(w, message, wparam, lparam, &action_result)) return action_result;
    switch (message) {
    case WM_PAINT: paint(w); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE:
        if (pointer_moved(&w->pointer, control_at(w, lparam))) {
            TRACKMOUSEEVENT track = {};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = window;
            TrackMouseEvent(&track);
            repaint(w);
        }
        return 0;
    case WM_MOUSELEAVE:
        pointer_left(&w->pointer);
        repaint(w);
        return 0;
    case WM_LBUTTONDOWN: {
        int32_t control = control_at(w, lparam);
        button_down(&w->pointer, control);
        SetCapture(window);
        // The mouse hides the keyboard cues; the focus goes where it pressed.
        w->focus.cues = 0;
        if (control != SC_NONE) w->focus.control = control;
        repaint(w);
        return 0;
    }
    case WM_LBUTTONUP: {
        int32_t control = button_up(&w->pointer, control_at(w, lparam));
        ReleaseCapture();
        carry_out(w, control);
        return 0;
    }
    case WM_KEYDOWN: return on_key_down(w, wparam, lparam);
    case WM_SYSKEYDOWN: return on_system_key_down(w, wparam, lparam);
    case WM_CHAR:
    case WM_SYSCHAR: return on_character(w, message, wparam, lparam);
    case WM_GETOBJECT: return answer_get_object(window, wparam, lparam);
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
        refresh_high_contrast();
        repaint(w);
        return DefWindowProcW(window, message, wparam, lparam);
    case READER_ACTIVATE_MESSAGE: carry_out(w, static_cast<int32_t>(wparam)); return 0;
    case WM_DPICHANGED: return on_dpi_changed(w, wparam, lparam);
    case WM_DESTROY:
        detach_accessible_source(window);
        RemovePropW(window, PAGE_PROPERTY);
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

bool register_class(HINSTANCE instance) {
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = setup_window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(ICON_RESOURCE), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    window_class.hIconSm =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(ICON_RESOURCE), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    window_class.lpszClassName = as_wchar(SETUP_WINDOW_CLASS);
    return RegisterClassExW(&window_class) != 0;
}

}  // namespace

bool run_setup_window(SetupState* setup, int32_t show_command) {
    SetupWindow* w = &setup_window;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    w->setup = setup;
    w->pointer = SetupPointer{SC_NONE, SC_NONE};
    w->focus = SetupFocus{SC_NONE, 0, -1};
    // A reader hears the page's main button from the start, as in a dialog.
    settle_setup_focus(setup->page, &w->focus);
    if (!register_class(instance)) return false;
    const wchar_t* title = setup->uninstall_mode ? L"Uninstall Quorimo" : L"Quorimo Setup";
    // Messages sent during creation get the default handling: the window
    // procedure knows its window only once CreateWindowExW returned.
    HWND window = CreateWindowExW(0, as_wchar(SETUP_WINDOW_CLASS), title, WINDOW_STYLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                  100, 100, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return false;
    w->window = window;
    attach_accessible_source(window, &reader_source);
    // The record's address, as the app's window keeps its own, so that a
    // test driver can read the options the window shows.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(setup));
    w->dpi = dpi_of_window(window);
    if (w->dpi <= 0) w->dpi = SETUP_DESIGN_DPI;
    create_setup_fonts(w->fonts, w->dpi);
    fit_window_to_dpi(w);
    ask_for_dark_title_bar(window);
    centre_on_work_area(window);
    publish_page(w);
    ShowWindow(window, show_command);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The loop ends only by the window's destruction, which waits for the
    // action; should it end otherwise, the action still ends first.
    finish_action_thread(&action_thread, setup);
    delete_setup_fonts(w->fonts);
    w->window = nullptr;
    return true;
}
