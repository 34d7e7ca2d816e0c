// The end-to-end test driver: a console program that runs beside the app
// under Wine and does what the system and other programs do to it. It finds
// the app's window by its class and "dir" property, posts commands, session
// and power notifications, reads the "state" property, the title, the
// popup and the app's state record (read from the app's memory through the
// pointer the window keeps, with the same struct layout as this build), and
// takes screenshots of the screen. The scenario scripts give the real
// mouse and keyboard input through the X display; this driver tells them
// where to click, from the layout computed here at the DPI they name.
//
//   quorimo_e2e_driver --dir TEXT [--dpi N] STEP...
// Each STEP runs in order; the first that fails prints "e2e_driver: ..." to
// stderr and ends the driver with exit code 1. Waiting steps poll every
// 20 ms until their condition holds or their timeout (ms) runs out.
#include "platform/win32_api.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/round_machine.h"
#include "layout/layout.h"
#include "raster/png_encode.h"
#include "shell/instance_window_win32.h"
#include "state/app_state.h"
#include "support/gdi_bitmap_win32.h"
#include "ui/history_paint.h"
#include "ui/popup_layout.h"

namespace {

constexpr DWORD POLL_MS = 20;
constexpr int32_t DEFAULT_WINDOW_WAIT_MS = 10000;

struct Target {
    uint32_t hash;
    int32_t dpi;  // the DPI that click positions are computed for
    HWND window;
    HANDLE process;
};

[[noreturn]] void fail(const char* what, const std::string& detail = std::string()) {
    fprintf(stderr, "e2e_driver: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    fflush(stderr);
    exit(1);
}

std::string utf8_of(const wchar_t* text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::string();
    std::string result(static_cast<size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], size, nullptr, nullptr);
    return result;
}

std::string utf8_of(const char16_t* text) { return utf8_of(reinterpret_cast<const wchar_t*>(text)); }

std::wstring wide_of(const std::string& text) {
    int count = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(count > 0 ? static_cast<size_t>(count) : 1, L'\0');
    if (count > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], count);
    wide.resize(wide.size() - 1);
    return wide;
}

void print_line(const std::string& line) {
    fwrite(line.data(), 1, line.size(), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

// Polls `condition` until it holds (true) or `timeout_ms` passed (false).
template <typename Condition>
bool wait_for(int32_t timeout_ms, Condition condition) {
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(POLL_MS);
    }
}

HWND find_app_window(uint32_t hash) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"QuorimoWnd", nullptr)) != nullptr) {
        if (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetPropW(window, L"dir"))) == hash) return window;
    }
    return nullptr;
}

// The app's window, waited for on first use; the process handle is opened
// then, so its exit code stays readable after it ends.
HWND window_of(Target* target, int32_t timeout_ms = DEFAULT_WINDOW_WAIT_MS) {
    if (target->window != nullptr && IsWindow(target->window)) return target->window;
    if (!wait_for(timeout_ms, [&] { return (target->window = find_app_window(target->hash)) != nullptr; })) {
        fail("no QuorimoWnd window with this dir property");
    }
    DWORD process_id = 0;
    GetWindowThreadProcessId(target->window, &process_id);
    if (target->process == nullptr) {
        target->process = OpenProcess(PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION |
                                          PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE,
                                      FALSE, process_id);
    }
    return target->window;
}

DWORD process_id_of(HWND window) {
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    return process_id;
}

// A copy of the app's state record. Its handles and pointers mean nothing
// here; its numbers and texts are what the app holds.
AppState read_app_state(Target* target) {
    HWND window = window_of(target);
    AppState state;
    memset(&state, 0, sizeof(state));
    void* address = reinterpret_cast<void*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    SIZE_T read = 0;
    if (address == nullptr || target->process == nullptr ||
        !ReadProcessMemory(target->process, address, &state, sizeof(state), &read) || read != sizeof(state)) {
        fail("cannot read the app's state record");
    }
    return state;
}

// Sends `message` with `record` (`size` bytes) placed in the app's own
// memory, as the system passes its records, and reads the record back
// into `record`. False when the app could not be reached; `answer` is the
// message's result.
bool send_with_record(Target* target, UINT message, WPARAM wparam, void* record, SIZE_T size, LRESULT* answer) {
    HWND window = window_of(target);
    void* remote = VirtualAllocEx(target->process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote == nullptr) return false;
    DWORD_PTR result = 0;
    bool sent = WriteProcessMemory(target->process, remote, record, size, nullptr) &&
                SendMessageTimeoutW(window, message, wparam, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000,
                                    &result) &&
                ReadProcessMemory(target->process, remote, record, size, nullptr);
    VirtualFreeEx(target->process, remote, 0, MEM_RELEASE);
    *answer = static_cast<LRESULT>(result);
    return sent;
}

struct Field {
    const char* name;
    int64_t (*read)(const AppState* app);
};

const Field FIELDS[] = {
    {"round_state", [](const AppState* a) -> int64_t { return a->round_state; }},
    {"tray_added", [](const AppState* a) -> int64_t { return a->tray_added; }},
    {"tray_picture_key", [](const AppState* a) -> int64_t { return a->tray_picture_key; }},
    {"round_length_ms", [](const AppState* a) -> int64_t { return a->round_length_ms; }},
    // Counted so far, as the app would count it now: the monotonic tick is
    // the same clock in every process.
    {"counted_now_ms", [](const AppState* a) -> int64_t { return counted_now_ms(a, take_clock_sample()); }},
    {"current_project_id", [](const AppState* a) -> int64_t { return a->current_project_id; }},
    {"notice_kind", [](const AppState* a) -> int64_t { return a->notice.kind; }},
    {"notice_shown", [](const AppState* a) -> int64_t { return a->notice.shown; }},
    {"notice_waiting", [](const AppState* a) -> int64_t { return a->notice_waiting; }},
    {"tab", [](const AppState* a) -> int64_t { return a->tab; }},
    {"list_open", [](const AppState* a) -> int64_t { return a->list_open; }},
    {"list_kind", [](const AppState* a) -> int64_t { return a->list_kind; }},
    {"list_scroll", [](const AppState* a) -> int64_t { return a->list_scroll; }},
    {"edit_kind", [](const AppState* a) -> int64_t { return a->edit_kind; }},
    {"layout_dpi", [](const AppState* a) -> int64_t { return a->layout.dpi; }},
    {"confirm_kind", [](const AppState* a) -> int64_t { return a->confirm_kind; }},
    {"window_visible", [](const AppState* a) -> int64_t { return a->window_visible; }},
    {"system_paused", [](const AppState* a) -> int64_t { return a->system_paused; }},
    {"session_locked", [](const AppState* a) -> int64_t { return a->session_locked; }},
    {"stats_period", [](const AppState* a) -> int64_t { return a->stats.period; }},
    {"stats_row_count", [](const AppState* a) -> int64_t { return a->stats.row_count; }},
    {"stats_round_row_count", [](const AppState* a) -> int64_t { return a->stats.round_row_count; }},
    {"stats_unreadable_lines", [](const AppState* a) -> int64_t { return a->stats.unreadable_lines; }},
    {"minutes", [](const AppState* a) -> int64_t { return a->settings.option_values[OPT_MINUTES]; }},
    {"remind", [](const AppState* a) -> int64_t { return a->settings.option_values[OPT_REMIND]; }},
    {"remind_key", [](const AppState* a) -> int64_t { return a->settings.option_values[OPT_REMIND_KEY]; }},
    {"hotkey_failed", [](const AppState* a) -> int64_t { return a->hotkey_failed; }},
    {"has_data_dir", [](const AppState* a) -> int64_t { return a->projects.dir[0] != 0; }},
    {"project_count", [](const AppState* a) -> int64_t { return a->projects.count; }},
    {"idle", [](const AppState* a) -> int64_t { return a->settings.option_values[OPT_IDLE]; }},
    {"focus_control", [](const AppState* a) -> int64_t { return a->focus_control; }},
    {"focus_ring", [](const AppState* a) -> int64_t { return a->focus_ring; }},
    {"pending_count", [](const AppState* a) -> int64_t { return a->pending.count; }},
    {"pending_reason", [](const AppState* a) -> int64_t { return a->pending.reason; }},
    {"pending_file_current", [](const AppState* a) -> int64_t { return a->pending.file_current; }},
    {"stats_total_seconds", [](const AppState* a) -> int64_t { return a->stats.total.seconds; }},
    {"stats_range_from", [](const AppState* a) -> int64_t { return a->stats.range_from; }},
    {"stats_range_to", [](const AppState* a) -> int64_t { return a->stats.range_to; }},
    {"history_view", [](const AppState* a) -> int64_t { return a->history.view; }},
    {"history_project", [](const AppState* a) -> int64_t { return a->history.project_id; }},
    {"history_span_first", [](const AppState* a) -> int64_t { return a->history.span_first; }},
    {"history_bar_count", [](const AppState* a) -> int64_t { return a->history.bar_count; }},
    {"history_total_seconds", [](const AppState* a) -> int64_t { return a->history.total_seconds; }},
};

const Field* field_named(const std::string& name) {
    for (const Field& field : FIELDS) {
        if (name == field.name) return &field;
    }
    fail("unknown field", name);
}

HWND popup_of(HWND app_window) {
    DWORD process_id = process_id_of(app_window);
    HWND popup = nullptr;
    while ((popup = FindWindowExW(nullptr, popup, L"QuorimoPopup", nullptr)) != nullptr) {
        if (process_id_of(popup) == process_id) return popup;
    }
    return nullptr;
}

std::string popup_description(Target* target) {
    HWND popup = popup_of(window_of(target));
    if (popup == nullptr || !IsWindowVisible(popup)) return "hidden";
    RECT rect;
    GetWindowRect(popup, &rect);
    AppState state = read_app_state(target);
    char size[48];
    snprintf(size, sizeof(size), "visible %ldx%ld ", rect.right - rect.left, rect.bottom - rect.top);
    return size + utf8_of(state.popup_text.title) + "|" + utf8_of(state.popup_text.body) + "|" +
           utf8_of(state.popup_text.button1) + "|" + utf8_of(state.popup_text.button2);
}

std::string title_of(HWND window) {
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return utf8_of(title);
}

int32_t number_of(const std::string& text) {
    char* end = nullptr;
    long value = strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != 0) fail("not a number", text);
    return static_cast<int32_t>(value);
}

Rect centre_cell(Rect rect, int32_t from_right, int32_t width) {
    return Rect{rect.right - from_right, rect.top, rect.right - from_right + width, rect.bottom};
}

// The rectangle of a control named by the arguments at `args[*index]`
// (advanced past them), in client pixels of the layout at `dpi`, scale 1.
Rect control_rect(const std::vector<std::string>& args, size_t* index, int32_t dpi) {
    Layout layout;
    compute_layout(&layout, dpi, 1.0f);
    auto next = [&]() -> std::string {
        if (*index >= args.size()) fail("missing argument of a control");
        return args[(*index)++];
    };
    std::string name = next();
    if (name == "tab") return layout.tab_rects[number_of(next())];
    if (name == "start") return layout.start_button;
    if (name == "finish") return layout.finish_button;
    if (name == "project") return layout.project_rect;
    if (name == "time") return layout.time_rect;
    if (name == "grip") return layout.grip_rect;
    if (name == "confirm-ok") return layout.confirm_ok_rect;
    if (name == "confirm-cancel") return layout.confirm_cancel_rect;
    if (name == "period") return layout.period_rect;
    if (name == "from") return layout.from_rect;
    if (name == "to") return layout.to_rect;
    if (name == "option-value") return layout.option_value_rects[number_of(next())];
    if (name == "option-row") return layout.option_row_rects[number_of(next())];
    if (name == "option-minus") return layout.option_minus_rects[number_of(next())];
    if (name == "option-plus") return layout.option_plus_rects[number_of(next())];
    if (name == "stats-name" || name == "stats-time") {
        int32_t line = number_of(next());
        int32_t top = layout.table_top + line * layout.table_row_height;
        if (name == "stats-name") return Rect{layout.name_x, top, layout.date_x, top + layout.table_row_height};
        return Rect{layout.date_x, top, layout.client_width, top + layout.table_row_height};
    }
    if (name == "history-view") return layout.history_view_rects[number_of(next())];
    if (name == "history-filter") return layout.history_filter_rect;
    if (name == "history-previous") return layout.history_previous_rect;
    if (name == "history-next") return layout.history_next_rect;
    // Bar i of the Week view (7 columns) or of the Year view (12).
    if (name == "history-week-bar") return history_column_rect(&layout, 7, number_of(next()));
    if (name == "history-year-bar") return history_column_rect(&layout, 12, number_of(next()));
    if (name == "list-row") {
        int32_t kind = number_of(next());
        int32_t visible = number_of(next());
        int32_t row = number_of(next());
        Rect rect = list_row_rect(&layout, kind, visible, row);
        // Left of the rename and delete cells of the project list.
        rect.right -= 2 * layout.list_action_width;
        return rect;
    }
    if (name == "list-rename" || name == "list-delete") {
        int32_t visible = number_of(next());
        int32_t row = number_of(next());
        Rect rect = list_row_rect(&layout, LIST_PROJECT, visible, row);
        int32_t cell = layout.list_action_width;
        return centre_cell(rect, name == "list-rename" ? 2 * cell : cell, cell);
    }
    fail("unknown control", name);
}

void post(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!PostMessageW(window, message, wparam, lparam)) fail("PostMessage failed");
}

// Copies the screen rectangle `from` into `pixels` (width `stride`) at (x, y).
bool grab(RECT from, std::vector<uint32_t>* pixels, int32_t stride, int32_t x, int32_t y) {
    int32_t width = from.right - from.left;
    int32_t height = from.bottom - from.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    OffscreenBitmap copy;
    bool ok = make_offscreen_bitmap(nullptr, width, height, &copy);
    if (ok) {
        ok = BitBlt(copy.dc, 0, 0, width, height, screen, from.left, from.top, SRCCOPY) != 0;
        GdiFlush();
        for (int32_t row = 0; ok && row < height; row++) {
            const uint32_t* source = copy.pixels + static_cast<size_t>(row) * width;
            for (int32_t column = 0; column < width; column++) {
                (*pixels)[static_cast<size_t>(y + row) * stride + x + column] = source[column] & 0xFFFFFF;
            }
        }
    }
    free_offscreen_bitmap(&copy);
    ReleaseDC(nullptr, screen);
    return ok;
}

// The main window's client area as the screen shows it, with the popup
// beside it when it is visible.
void screenshot(Target* target, const std::string& path) {
    HWND window = window_of(target);
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    RECT main_rect = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    RECT popup_rect = {0, 0, 0, 0};
    HWND popup = popup_of(window);
    if (popup != nullptr && IsWindowVisible(popup)) GetWindowRect(popup, &popup_rect);
    constexpr int32_t GAP = 8;
    int32_t main_width = main_rect.right - main_rect.left;
    int32_t popup_width = popup_rect.right - popup_rect.left;
    int32_t width = main_width + (popup_width > 0 ? GAP + popup_width : 0);
    int32_t height = main_rect.bottom - main_rect.top;
    if (popup_rect.bottom - popup_rect.top > height) height = popup_rect.bottom - popup_rect.top;
    if (width <= 0 || height <= 0) fail("nothing to take a screenshot of");
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0x404040);
    if (!grab(main_rect, &pixels, width, 0, 0)) fail("cannot copy the screen");
    if (popup_width > 0 && !grab(popup_rect, &pixels, width, main_width + GAP, 0)) fail("cannot copy the popup");
    if (!write_png(path.c_str(), pixels.data(), width, height)) fail("cannot write", path);
}

// A plain window of another program at (left, top), 320 x 200, in front
// and active, kept alive with its messages until `lifetime_ms` passed: the
// place where keys go that the app should see only as global shortcuts.
void show_other_window(int32_t left, int32_t top, int32_t lifetime_ms) {
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    window_class.lpszClassName = L"QuorimoE2EOtherApp";
    RegisterClassExW(&window_class);
    HWND window = CreateWindowExW(0, window_class.lpszClassName, L"Another app", WS_OVERLAPPEDWINDOW | WS_VISIBLE, left,
                                  top, 320, 200, nullptr, nullptr, window_class.hInstance, nullptr);
    if (window == nullptr) fail("cannot create the other window");
    SetForegroundWindow(window);
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(lifetime_ms);
    while (GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    DestroyWindow(window);
}

// Wine's own notification area ("Wine System Tray", shown when the display
// has no tray of its own): it draws its icons itself, in square slots from
// the left of its client area, and hides while it holds none.
HWND wine_tray_window() { return FindWindowW(nullptr, L"Wine System Tray"); }

void usage() {
    fail(
        "usage: quorimo_e2e_driver --dir TEXT [--dpi N] STEP...\n"
        "  wait-window MS | wait-gone MS | wait-exit MS (prints the exit code)\n"
        "  post-command ID | post-close | post-syscommand ID | post-session CODE | post-power CODE\n"
        "  expect-state N MS | expect-field NAME VALUE MS | expect-field-min NAME VALUE MS\n"
        "  print-field NAME | print-property NAME\n"
        "  print-title | expect-title-contains TEXT MS\n"
        "  print-popup | print-popup-point 1|2 | expect-popup TITLE MS | expect-popup-hidden MS\n"
        "  print-point CONTROL... | print-client | expect-foreground MS | expect-iconic 0|1 MS\n"
        "  expect-other-in-front MS | expect-window-count N | expect-all-window-count N | print-short-path PATH\n"
        "  screenshot PATH | show-other-window LEFT TOP MS\n"
        "  load-library NAME | close-class CLASS MS | post-message|send-message MSG WPARAM LPARAM | set-title TEXT\n"
        "  expect-dpi-scaled-size DPI | send-dpi-changed DPI | print-edit-text\n"
        "  place-window|place-popup X Y WIDTH HEIGHT | expect-on-screen MS | expect-popup-on-screen MS\n"
        "  hold-file PATH HELD RELEASE MS | kill-app | print-clipboard\n"
        "  expect-tray-shown 0|1 MS | print-tray-icon-point");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Lines end in LF for the scripts that read them, not CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++) args.push_back(utf8_of(argv[i]));
    Target target = {};
    target.dpi = 96;
    size_t i = 0;
    bool have_dir = false;
    while (i + 1 < args.size() && (args[i] == "--dir" || args[i] == "--dpi")) {
        if (args[i] == "--dpi") {
            target.dpi = number_of(args[i + 1]);
        } else {
            std::u16string dir;
            for (wchar_t unit : std::wstring(argv[i + 2])) dir.push_back(static_cast<char16_t>(unit));
            target.hash = instance_hash_of(dir.c_str());
            have_dir = true;
        }
        i += 2;
    }
    if (!have_dir) usage();
    auto next = [&]() -> std::string {
        if (i >= args.size()) usage();
        return args[i++];
    };
    while (i < args.size()) {
        std::string step = next();
        if (step == "wait-window") {
            window_of(&target, number_of(next()));
        } else if (step == "wait-gone") {
            int32_t timeout = number_of(next());
            if (!wait_for(timeout, [&] { return find_app_window(target.hash) == nullptr; })) {
                fail("the window is still there");
            }
        } else if (step == "wait-exit") {
            int32_t timeout = number_of(next());
            window_of(&target);
            if (target.process == nullptr) fail("cannot open the app's process");
            if (WaitForSingleObject(target.process, static_cast<DWORD>(timeout)) != WAIT_OBJECT_0) {
                fail("the app did not end");
            }
            DWORD code = 0;
            GetExitCodeProcess(target.process, &code);
            print_line(std::to_string(code));
        } else if (step == "expect-window-count" || step == "expect-all-window-count") {
            // Main windows of this instance's data folder, or of any, however many processes made them.
            bool all = step == "expect-all-window-count";
            int32_t expected = number_of(next());
            int32_t seen = 0;
            HWND window = nullptr;
            while ((window = FindWindowExW(nullptr, window, L"QuorimoWnd", nullptr)) != nullptr) {
                if (all || static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetPropW(window, L"dir"))) == target.hash)
                    seen++;
            }
            if (seen != expected) fail("windows", std::to_string(seen) + " instead of " + std::to_string(expected));
        } else if (step == "print-short-path") {
            std::string path = next();
            std::wstring wide = wide_of(path);
            wchar_t short_path[MAX_PATH];
            DWORD length = GetShortPathNameW(wide.c_str(), short_path, MAX_PATH);
            if (length == 0 || length >= MAX_PATH) fail("no short name for", path);
            print_line(utf8_of(short_path));
        } else if (step == "post-command") {
            post(window_of(&target), WM_COMMAND, static_cast<WPARAM>(number_of(next())), 0);
        } else if (step == "post-close") {
            post(window_of(&target), WM_CLOSE, 0, 0);
        } else if (step == "post-syscommand") {
            post(window_of(&target), WM_SYSCOMMAND, static_cast<WPARAM>(number_of(next())), 0);
        } else if (step == "post-session") {
            post(window_of(&target), WM_WTSSESSION_CHANGE, static_cast<WPARAM>(number_of(next())), 0);
        } else if (step == "post-power") {
            post(window_of(&target), WM_POWERBROADCAST, static_cast<WPARAM>(number_of(next())), 0);
        } else if (step == "expect-state") {
            int32_t expected = number_of(next());
            int32_t timeout = number_of(next());
            HWND window = window_of(&target);
            intptr_t seen = -1;
            if (!wait_for(timeout, [&] {
                    seen = reinterpret_cast<intptr_t>(GetPropW(window, L"state"));
                    return seen == expected;
                })) {
                fail("state property", std::to_string(seen) + " instead of " + std::to_string(expected));
            }
        } else if (step == "expect-field") {
            const Field* field = field_named(next());
            int64_t expected = number_of(next());
            int32_t timeout = number_of(next());
            int64_t seen = 0;
            if (!wait_for(timeout, [&] {
                    AppState state = read_app_state(&target);
                    seen = field->read(&state);
                    return seen == expected;
                })) {
                fail(field->name, std::to_string(seen) + " instead of " + std::to_string(expected));
            }
        } else if (step == "expect-field-min") {
            const Field* field = field_named(next());
            int64_t minimum = number_of(next());
            int32_t timeout = number_of(next());
            int64_t seen = 0;
            if (!wait_for(timeout, [&] {
                    AppState state = read_app_state(&target);
                    seen = field->read(&state);
                    return seen >= minimum;
                })) {
                fail(field->name, std::to_string(seen) + " is below " + std::to_string(minimum));
            }
        } else if (step == "print-field") {
            const Field* field = field_named(next());
            AppState state = read_app_state(&target);
            print_line(std::to_string(field->read(&state)));
        } else if (step == "print-property") {
            // A window property of the app's window, as the number its handle value holds.
            std::string name = next();
            std::wstring wide(name.begin(), name.end());
            uintptr_t value = reinterpret_cast<uintptr_t>(GetPropW(window_of(&target), wide.c_str()));
            print_line(std::to_string(value));
        } else if (step == "print-clipboard") {
            // As another program pastes it: the text, its CR LF line ends too.
            std::string text;
            if (OpenClipboard(nullptr)) {
                HANDLE data = GetClipboardData(CF_UNICODETEXT);
                const wchar_t* units = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
                if (units != nullptr) text = utf8_of(units);
                if (units != nullptr) GlobalUnlock(data);
                CloseClipboard();
            }
            fwrite(text.data(), 1, text.size(), stdout);
            fflush(stdout);
        } else if (step == "print-title") {
            print_line(title_of(window_of(&target)));
        } else if (step == "expect-title-contains") {
            std::string text = next();
            int32_t timeout = number_of(next());
            HWND window = window_of(&target);
            std::string seen;
            if (!wait_for(timeout, [&] { return (seen = title_of(window)).find(text) != std::string::npos; })) {
                fail("title", "\"" + seen + "\" has no \"" + text + "\"");
            }
        } else if (step == "print-popup") {
            print_line(popup_description(&target));
        } else if (step == "expect-popup") {
            std::string title = next();
            int32_t timeout = number_of(next());
            std::string seen;
            if (!wait_for(timeout, [&] {
                    seen = popup_description(&target);
                    size_t start = seen.find(' ', 8);
                    return seen.rfind("visible ", 0) == 0 && start != std::string::npos &&
                           seen.compare(start + 1, title.size() + 1, title + "|") == 0;
                })) {
                fail("popup", seen + " instead of " + title);
            }
        } else if (step == "expect-popup-hidden") {
            int32_t timeout = number_of(next());
            std::string seen;
            if (!wait_for(timeout, [&] { return (seen = popup_description(&target)) == "hidden"; })) {
                fail("popup still shown", seen);
            }
        } else if (step == "print-point") {
            Rect rect = control_rect(args, &i, target.dpi);
            POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            ClientToScreen(window_of(&target), &point);
            print_line(std::to_string(point.x) + " " + std::to_string(point.y));
        } else if (step == "print-popup-point") {
            int32_t button = number_of(next());
            HWND popup = popup_of(window_of(&target));
            if (popup == nullptr || !IsWindowVisible(popup)) fail("no popup to click");
            AppState state = read_app_state(&target);
            // The DPI the scenario expects, not GetDpiForWindow: Wine may
            // answer 96 for another process's window on its first run in a
            // fresh prefix.
            PopupLayout layout = layout_popup(target.dpi, &state.popup_text);
            Rect rect = button == 1 ? layout.button1_rect : layout.button2_rect;
            RECT place;
            GetWindowRect(popup, &place);
            print_line(std::to_string(place.left + (rect.left + rect.right) / 2) + " " +
                       std::to_string(place.top + (rect.top + rect.bottom) / 2));
        } else if (step == "expect-tray-shown") {
            bool expected = number_of(next()) != 0;
            int32_t timeout = number_of(next());
            if (!wait_for(timeout, [&] {
                    HWND tray = wine_tray_window();
                    return (tray != nullptr && IsWindowVisible(tray)) == expected;
                })) {
                fail(expected ? "the notification area shows no icon" : "the notification area still shows an icon");
            }
        } else if (step == "print-tray-icon-point") {
            // The middle of the first slot, in screen coordinates.
            HWND tray = wine_tray_window();
            if (tray == nullptr) fail("no notification area");
            RECT client;
            GetClientRect(tray, &client);
            POINT middle = {client.bottom / 2, client.bottom / 2};
            ClientToScreen(tray, &middle);
            print_line(std::to_string(middle.x) + " " + std::to_string(middle.y));
        } else if (step == "print-client") {
            HWND window = window_of(&target);
            RECT client;
            GetClientRect(window, &client);
            print_line(std::to_string(client.right) + " " + std::to_string(client.bottom) + " " +
                       std::to_string(GetDpiForWindow(window)));
        } else if (step == "expect-foreground") {
            int32_t timeout = number_of(next());
            HWND window = window_of(&target);
            if (!wait_for(timeout, [&] { return GetForegroundWindow() == window && !IsIconic(window); })) {
                fail("the app's window is not in front");
            }
        } else if (step == "expect-other-in-front") {
            int32_t timeout = number_of(next());
            if (!wait_for(timeout, [&] {
                    HWND other = FindWindowW(L"QuorimoE2EOtherApp", nullptr);
                    return other != nullptr && GetForegroundWindow() == other;
                })) {
                fail("the other window is not in front");
            }
        } else if (step == "expect-iconic") {
            int32_t expected = number_of(next());
            int32_t timeout = number_of(next());
            HWND window = window_of(&target);
            if (!wait_for(timeout, [&] { return (IsIconic(window) ? 1 : 0) == expected; })) {
                fail(expected ? "the window is not minimized" : "the window is minimized");
            }
        } else if (step == "show-other-window") {
            int32_t left = number_of(next());
            int32_t top = number_of(next());
            show_other_window(left, top, number_of(next()));
        } else if (step == "post-message" || step == "send-message") {
            // Any message, as the system would post or send it: MSG WPARAM
            // LPARAM. Some (WM_SETTINGCHANGE) can only be sent.
            UINT message = static_cast<UINT>(number_of(next()));
            WPARAM wparam = static_cast<WPARAM>(number_of(next()));
            LPARAM lparam = static_cast<LPARAM>(number_of(next()));
            if (step == "post-message") {
                post(window_of(&target), message, wparam, lparam);
            } else if (!SendMessageTimeoutW(window_of(&target), message, wparam, lparam, SMTO_ABORTIFHUNG, 5000,
                                            nullptr)) {
                fail("SendMessageTimeout failed");
            }
        } else if (step == "expect-dpi-scaled-size") {
            // WM_GETDPISCALEDSIZE for DPI: the answer is the window's frame
            // at that DPI around the layout's client area there, at the
            // app's scale; or, for a DPI no screen has, declined.
            int32_t dpi = number_of(next());
            HWND window = window_of(&target);
            RECT outer;
            GetWindowRect(window, &outer);
            SIZE size = {outer.right - outer.left, outer.bottom - outer.top};
            LRESULT answer = 0;
            if (!send_with_record(&target, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dpi), &size, sizeof size, &answer))
                fail("WM_GETDPISCALEDSIZE could not be sent");
            std::string answered = answer ? std::to_string(size.cx) + "x" + std::to_string(size.cy) : "declined";
            std::string expected = "declined";
            if (dpi >= 48 && dpi <= 960) {
                Layout layout;
                compute_layout(&layout, dpi, read_app_state(&target).settings.scale);
                RECT frame = {0, 0, layout.client_width, layout.client_height};
                AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE, 0,
                                         static_cast<UINT>(dpi));
                expected = std::to_string(frame.right - frame.left) + "x" + std::to_string(frame.bottom - frame.top);
            }
            if (answered != expected)
                fail("WM_GETDPISCALEDSIZE",
                     "at " + std::to_string(dpi) + " DPI " + answered + " instead of " + expected);
        } else if (step == "print-edit-text") {
            // The inline edit's text, asked of the control itself.
            HWND edit = FindWindowExW(window_of(&target), nullptr, L"Edit", nullptr);
            wchar_t text[256] = {};
            if (edit != nullptr)
                SendMessageTimeoutW(edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                                    nullptr);
            print_line(edit != nullptr ? utf8_of(text) : "no edit");
        } else if (step == "send-dpi-changed") {
            // WM_DPICHANGED to DPI, the window's own rectangle suggested.
            int32_t dpi = number_of(next());
            RECT suggested;
            GetWindowRect(window_of(&target), &suggested);
            LRESULT answer = 0;
            if (!send_with_record(&target, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), &suggested, sizeof suggested, &answer))
                fail("WM_DPICHANGED could not be sent");
        } else if (step == "set-title") {
            std::string text = next();
            SetWindowTextW(window_of(&target), std::wstring(text.begin(), text.end()).c_str());
        } else if (step == "place-window" || step == "place-popup") {
            // Moves and sizes the app's window or its shown popup, as a
            // change of screens would leave it: X Y WIDTH HEIGHT; a width
            // of 0 keeps the size.
            HWND window = window_of(&target);
            if (step == "place-popup") window = popup_of(window);
            if (window == nullptr) fail("no popup to place");
            int32_t x = number_of(next());
            int32_t y = number_of(next());
            int32_t width = number_of(next());
            int32_t height = number_of(next());
            SetWindowPos(window, nullptr, x, y, width, height,
                         SWP_NOZORDER | SWP_NOACTIVATE | (width == 0 ? SWP_NOSIZE : 0));
        } else if (step == "expect-on-screen" || step == "expect-popup-on-screen") {
            // The window lies wholly inside the work area of its monitor.
            int32_t timeout = number_of(next());
            HWND window = window_of(&target);
            if (step == "expect-popup-on-screen") window = popup_of(window);
            if (window == nullptr) fail("no popup");
            RECT rect = {}, work = {};
            if (!wait_for(timeout, [&] {
                    MONITORINFO monitor = {};
                    monitor.cbSize = sizeof(monitor);
                    GetWindowRect(window, &rect);
                    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
                    work = monitor.rcWork;
                    return rect.left >= work.left && rect.top >= work.top && rect.right <= work.right &&
                           rect.bottom <= work.bottom;
                })) {
                fail("off the work area", std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
                                              std::to_string(rect.right - rect.left) + "x" +
                                              std::to_string(rect.bottom - rect.top) + " in " +
                                              std::to_string(work.right) + "x" + std::to_string(work.bottom));
            }
        } else if (step == "load-library") {
            // With the default search order, which starts in this
            // program's own folder: what a program that never restricted
            // its DLL search would load.
            std::string name = next();
            std::wstring wide(name.begin(), name.end());
            print_line(LoadLibraryW(wide.c_str()) != nullptr ? "loaded" : "not loaded");
        } else if (step == "close-class") {
            // Posts WM_CLOSE to the first top-level window of a class, once it exists.
            std::string name = next();
            std::wstring wide(name.begin(), name.end());
            HWND window = nullptr;
            if (!wait_for(number_of(next()), [&] { return (window = FindWindowW(wide.c_str(), nullptr)) != nullptr; }))
                fail("no window of class", name);
            post(window, WM_CLOSE, 0, 0);
        } else if (step == "hold-file") {
            // Holds PATH open the way a spreadsheet does (read and write
            // access, others may only read) until RELEASE exists: HELD is
            // created once the file is open.
            std::wstring path = wide_of(next()), held = wide_of(next()), release = wide_of(next());
            int32_t timeout = number_of(next());
            HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE) fail("cannot open the file to hold");
            HANDLE mark = CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            if (mark == INVALID_HANDLE_VALUE) fail("cannot create the held mark");
            CloseHandle(mark);
            bool released =
                wait_for(timeout, [&] { return GetFileAttributesW(release.c_str()) != INVALID_FILE_ATTRIBUTES; });
            CloseHandle(file);
            if (!released) fail("never told to release the file");
        } else if (step == "kill-app") {
            // As a crash or a forced end does: no message, no clean-up.
            window_of(&target);
            if (target.process == nullptr || !TerminateProcess(target.process, 9)) fail("cannot kill the app");
            WaitForSingleObject(target.process, 10000);
        } else if (step == "screenshot") {
            screenshot(&target, next());
        } else {
            fail("unknown step", step);
        }
    }
    if (target.process != nullptr) CloseHandle(target.process);
    return 0;
}
