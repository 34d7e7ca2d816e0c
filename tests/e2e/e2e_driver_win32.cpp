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

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/round_machine.h"
#include "layout/layout.h"
#include "platform/win32_text.h"
#include "raster/png_encode.h"
#include "shared/program_names.h"
#include "shell/instance_window_win32.h"
#include "state/app_state.h"
#include "support/test_driver_win32.h"
#include "ui/history_paint.h"
#include "ui/popup_layout.h"

namespace {

constexpr int32_t DEFAULT_WINDOW_WAIT_MS = 10000;

// The one instance the steps act on. wmain fills hash and dpi from the options before the first
// step; window and process stay null until window_of finds the app.
struct Target {
    uint32_t hash;
    int32_t dpi;  // the DPI that click positions are computed for
    HWND window;
    // Opened by window_of and closed at the end of wmain. It can be null even when window is set,
    // if the open was refused, so the code that uses it checks for that first.
    HANDLE process;
};

bool has_dir_hash(HWND window, uint32_t hash) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetPropW(window, L"dir"))) == hash;
}

HWND find_app_window(uint32_t hash) {
    return find_window_where(MAIN_WINDOW_CLASS, [&](HWND window) { return has_dir_hash(window, hash); });
}

// The app's window, waited for on first use; the process handle is opened
// then, so its exit code stays readable after it ends.
HWND window_of(Target* target, int32_t timeout_ms = DEFAULT_WINDOW_WAIT_MS) {
    if (target->window != nullptr && IsWindow(target->window)) return target->window;
    if (!wait_for(timeout_ms, [&] { return (target->window = find_app_window(target->hash)) != nullptr; })) {
        driver_fail("no main window with this dir property");
    }
    if (target->process == nullptr) {
        target->process = OpenProcess(PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION |
                                          PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE,
                                      FALSE, process_id_of(target->window));
    }
    return target->window;
}

// A copy of the app's state record. Its pointers mean nothing here; its
// numbers and texts are what the app holds.
AppState read_app_state(Target* target) {
    HWND window = window_of(target);
    AppState state;
    memset(&state, 0, sizeof(state));
    void* address = reinterpret_cast<void*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!read_process_record(target->process, address, &state, sizeof(state))) {
        driver_fail("cannot read the app's state record");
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

// Pairs a name used in the scripts with a reader for it. The readers capture nothing, which lets
// them convert to plain function pointers, and they widen their value to int64_t so that all
// fields compare and print alike.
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
    driver_fail("unknown field", name);
}

HWND popup_of(HWND app_window) {
    DWORD process_id = process_id_of(app_window);
    return find_window_where(POPUP_WINDOW_CLASS, [&](HWND popup) { return process_id_of(popup) == process_id; });
}

// Builds one line such as "visible 300x120 Title|Body|First|Second", or just "hidden" when there
// is no popup or it is not visible. Size and visibility come from the window, the texts from the
// app's record. The expect-popup step parses this form by position, so both must change together.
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
    // Holds 255 characters and the zero; a longer title is cut there, and expect-title-contains
    // then searches only that part.
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return utf8_of(title);
}

// Cuts a full-height cell out of a row, placed by its distance from the right edge. With right
// 300, from_right 80 and width 40 the cell runs from 220 to 260.
Rect centre_cell(Rect rect, int32_t from_right, int32_t width) {
    return Rect{rect.right - from_right, rect.top, rect.right - from_right + width, rect.bottom};
}

// The rectangle of a control named by the arguments at `args[*index]`
// (advanced past them), in client pixels of the layout at `dpi`, scale 1.
Rect control_rect(const std::vector<std::string>& args, size_t* index, int32_t dpi) {
    Layout layout;
    compute_layout(&layout, dpi, 1.0f);
    auto next = [&]() -> std::string {
        if (*index >= args.size()) driver_fail("missing argument of a control");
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
    driver_fail("unknown control", name);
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
    if (width <= 0 || height <= 0) driver_fail("nothing to take a screenshot of");
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0x404040);
    if (!copy_screen(main_rect, &pixels, width, 0, 0)) driver_fail("cannot copy the screen");
    if (popup_width > 0 && !copy_screen(popup_rect, &pixels, width, main_width + GAP, 0))
        driver_fail("cannot copy the popup");
    if (!write_png(path.c_str(), pixels.data(), width, height)) driver_fail("cannot write", path);
}

constexpr wchar_t OTHER_APP_CLASS[] = L"QuorimoE2EOtherApp";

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
    window_class.lpszClassName = OTHER_APP_CLASS;
    RegisterClassExW(&window_class);
    HWND window = CreateWindowExW(0, window_class.lpszClassName, L"Another app", WS_OVERLAPPEDWINDOW | WS_VISIBLE, left,
                                  top, 320, 200, nullptr, nullptr, window_class.hInstance, nullptr);
    if (window == nullptr) driver_fail("cannot create the other window");
    SetForegroundWindow(window);
    pump_messages_until(static_cast<ULONGLONG>(lifetime_ms), [] { return false; });
    DestroyWindow(window);
}

// Wine's own notification area ("Wine System Tray", shown when the display
// has no tray of its own): it draws its icons itself, in square slots from
// the left of its client area, and hides while it holds none.
HWND wine_tray_window() { return FindWindowW(nullptr, L"Wine System Tray"); }

// The driver between its steps: the app it drives and the words of its
// command line, taken from the front.
struct Driver {
    Target target;
    std::vector<std::string> args;
    size_t at;
};

[[noreturn]] void usage();

std::string next_word(Driver* driver) {
    if (driver->at >= driver->args.size()) usage();
    return driver->args[driver->at++];
}

int32_t next_number(Driver* driver) { return number_of(next_word(driver)); }

// Waits up to the next number of ms for `field` read by `check` to pass;
// `what` tells the failure how the value seen missed `wanted`.
template <typename Check>
void expect_field_value(Driver* driver, const Field* field, int64_t wanted, const char* what, Check check) {
    int32_t timeout = next_number(driver);
    int64_t seen = 0;
    if (!wait_for(timeout, [&] {
            AppState state = read_app_state(&driver->target);
            seen = field->read(&state);
            return check(seen);
        })) {
        driver_fail(field->name, std::to_string(seen) + what + std::to_string(wanted));
    }
}

void wait_window(Driver* driver) { window_of(&driver->target, next_number(driver)); }

void wait_gone(Driver* driver) {
    int32_t timeout = next_number(driver);
    if (!wait_for(timeout, [&] { return find_app_window(driver->target.hash) == nullptr; })) {
        driver_fail("the window is still there");
    }
}

void wait_exit(Driver* driver) {
    int32_t timeout = next_number(driver);
    window_of(&driver->target);
    if (driver->target.process == nullptr) driver_fail("cannot open the app's process");
    if (WaitForSingleObject(driver->target.process, static_cast<DWORD>(timeout)) != WAIT_OBJECT_0) {
        driver_fail("the app did not end");
    }
    DWORD code = 0;
    GetExitCodeProcess(driver->target.process, &code);
    print_line(std::to_string(code));
}

// Main windows of this instance's data folder, or of any (`all`), however
// many processes made them.
void expect_window_count(Driver* driver, bool all) {
    int32_t expected = next_number(driver);
    int32_t seen = 0;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, as_wchar(MAIN_WINDOW_CLASS), nullptr)) != nullptr) {
        if (all || has_dir_hash(window, driver->target.hash)) seen++;
    }
    if (seen != expected) driver_fail("windows", std::to_string(seen) + " instead of " + std::to_string(expected));
}

void print_short_path(Driver* driver) {
    std::string path = next_word(driver);
    std::wstring wide = wide_of(path);
    wchar_t short_path[MAX_PATH];
    DWORD length = GetShortPathNameW(wide.c_str(), short_path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) driver_fail("no short name for", path);
    print_line(utf8_of(short_path));
}

void post_command(Driver* driver) {
    post_or_fail(window_of(&driver->target), WM_COMMAND, static_cast<WPARAM>(next_number(driver)), 0);
}

void post_close(Driver* driver) { post_or_fail(window_of(&driver->target), WM_CLOSE, 0, 0); }

void post_syscommand(Driver* driver) {
    post_or_fail(window_of(&driver->target), WM_SYSCOMMAND, static_cast<WPARAM>(next_number(driver)), 0);
}

void post_session(Driver* driver) {
    post_or_fail(window_of(&driver->target), WM_WTSSESSION_CHANGE, static_cast<WPARAM>(next_number(driver)), 0);
}

void post_power(Driver* driver) {
    post_or_fail(window_of(&driver->target), WM_POWERBROADCAST, static_cast<WPARAM>(next_number(driver)), 0);
}

void expect_state(Driver* driver) {
    int32_t expected = next_number(driver);
    int32_t timeout = next_number(driver);
    HWND window = window_of(&driver->target);
    intptr_t seen = -1;
    if (!wait_for(timeout, [&] {
            seen = reinterpret_cast<intptr_t>(GetPropW(window, L"state"));
            return seen == expected;
        })) {
        driver_fail("state property", std::to_string(seen) + " instead of " + std::to_string(expected));
    }
}

void expect_field(Driver* driver) {
    const Field* field = field_named(next_word(driver));
    int64_t expected = next_number(driver);
    expect_field_value(driver, field, expected, " instead of ", [&](int64_t seen) { return seen == expected; });
}

void expect_field_min(Driver* driver) {
    const Field* field = field_named(next_word(driver));
    int64_t minimum = next_number(driver);
    expect_field_value(driver, field, minimum, " is below ", [&](int64_t seen) { return seen >= minimum; });
}

void print_field(Driver* driver) {
    const Field* field = field_named(next_word(driver));
    AppState state = read_app_state(&driver->target);
    print_line(std::to_string(field->read(&state)));
}

// A window property of the app's window, as the number its handle value holds.
void print_property(Driver* driver) {
    std::wstring name = wide_of(next_word(driver));
    uintptr_t value = reinterpret_cast<uintptr_t>(GetPropW(window_of(&driver->target), name.c_str()));
    print_line(std::to_string(value));
}

// As another program pastes it: the text, its CR LF line ends too.
void print_clipboard(Driver*) {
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
}

void print_title(Driver* driver) { print_line(title_of(window_of(&driver->target))); }

void expect_title_contains(Driver* driver) {
    std::string text = next_word(driver);
    int32_t timeout = next_number(driver);
    HWND window = window_of(&driver->target);
    std::string seen;
    if (!wait_for(timeout, [&] { return (seen = title_of(window)).find(text) != std::string::npos; })) {
        driver_fail("title", "\"" + seen + "\" has no \"" + text + "\"");
    }
}

void print_popup(Driver* driver) { print_line(popup_description(&driver->target)); }

void expect_popup(Driver* driver) {
    std::string title = next_word(driver);
    int32_t timeout = next_number(driver);
    std::string seen;
    if (!wait_for(timeout, [&] {
            seen = popup_description(&driver->target);
            size_t start = seen.find(' ', 8);
            return seen.rfind("visible ", 0) == 0 && start != std::string::npos &&
                   seen.compare(start + 1, title.size() + 1, title + "|") == 0;
        })) {
        driver_fail("popup", seen + " instead of " + title);
    }
}

void expect_popup_hidden(Driver* driver) {
    int32_t timeout = next_number(driver);
    std::string seen;
    if (!wait_for(timeout, [&] { return (seen = popup_description(&driver->target)) == "hidden"; })) {
        driver_fail("popup still shown", seen);
    }
}

void print_point(Driver* driver) {
    Rect rect = control_rect(driver->args, &driver->at, driver->target.dpi);
    POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(window_of(&driver->target), &point);
    print_line(std::to_string(point.x) + " " + std::to_string(point.y));
}

void print_popup_point(Driver* driver) {
    int32_t button = next_number(driver);
    HWND popup = popup_of(window_of(&driver->target));
    if (popup == nullptr || !IsWindowVisible(popup)) driver_fail("no popup to click");
    AppState state = read_app_state(&driver->target);
    // The DPI the scenario expects, not GetDpiForWindow: Wine may answer 96
    // for another process's window on its first run in a fresh prefix.
    PopupLayout layout = layout_popup(driver->target.dpi, &state.popup_text);
    Rect rect = button == 1 ? layout.button1_rect : layout.button2_rect;
    RECT place;
    GetWindowRect(popup, &place);
    print_line(std::to_string(place.left + (rect.left + rect.right) / 2) + " " +
               std::to_string(place.top + (rect.top + rect.bottom) / 2));
}

void expect_tray_shown(Driver* driver) {
    bool expected = next_number(driver) != 0;
    int32_t timeout = next_number(driver);
    if (!wait_for(timeout, [&] {
            HWND tray = wine_tray_window();
            return (tray != nullptr && IsWindowVisible(tray)) == expected;
        })) {
        driver_fail(expected ? "the notification area shows no icon" : "the notification area still shows an icon");
    }
}

// The middle of the first slot, in screen coordinates.
void print_tray_icon_point(Driver*) {
    HWND tray = wine_tray_window();
    if (tray == nullptr) driver_fail("no notification area");
    RECT client;
    GetClientRect(tray, &client);
    POINT middle = {client.bottom / 2, client.bottom / 2};
    ClientToScreen(tray, &middle);
    print_line(std::to_string(middle.x) + " " + std::to_string(middle.y));
}

void print_client(Driver* driver) {
    HWND window = window_of(&driver->target);
    RECT client;
    GetClientRect(window, &client);
    print_line(std::to_string(client.right) + " " + std::to_string(client.bottom) + " " +
               std::to_string(GetDpiForWindow(window)));
}

void expect_foreground(Driver* driver) {
    int32_t timeout = next_number(driver);
    HWND window = window_of(&driver->target);
    if (!wait_for(timeout, [&] { return GetForegroundWindow() == window && !IsIconic(window); })) {
        driver_fail("the app's window is not in front");
    }
}

void expect_other_in_front(Driver* driver) {
    int32_t timeout = next_number(driver);
    if (!wait_for(timeout, [&] {
            HWND other = FindWindowW(OTHER_APP_CLASS, nullptr);
            return other != nullptr && GetForegroundWindow() == other;
        })) {
        driver_fail("the other window is not in front");
    }
}

void expect_iconic(Driver* driver) {
    int32_t expected = next_number(driver);
    int32_t timeout = next_number(driver);
    HWND window = window_of(&driver->target);
    if (!wait_for(timeout, [&] { return (IsIconic(window) ? 1 : 0) == expected; })) {
        driver_fail(expected ? "the window is not minimized" : "the window is minimized");
    }
}

void show_other_window_step(Driver* driver) {
    int32_t left = next_number(driver);
    int32_t top = next_number(driver);
    show_other_window(left, top, next_number(driver));
}

// Any message, as the system would post or send it: MSG WPARAM LPARAM.
// Some (WM_SETTINGCHANGE) can only be sent.
void post_or_send_message(Driver* driver, bool send) {
    UINT message = static_cast<UINT>(next_number(driver));
    WPARAM wparam = static_cast<WPARAM>(next_number(driver));
    LPARAM lparam = static_cast<LPARAM>(next_number(driver));
    if (!send) {
        post_or_fail(window_of(&driver->target), message, wparam, lparam);
    } else if (!SendMessageTimeoutW(window_of(&driver->target), message, wparam, lparam, SMTO_ABORTIFHUNG, 5000,
                                    nullptr)) {
        driver_fail("SendMessageTimeout failed");
    }
}

// WM_GETDPISCALEDSIZE for DPI: the answer is the window's frame at that DPI
// around the layout's client area there, at the app's scale; or, for a DPI
// no screen has, declined.
void expect_dpi_scaled_size(Driver* driver) {
    int32_t dpi = next_number(driver);
    HWND window = window_of(&driver->target);
    RECT outer;
    GetWindowRect(window, &outer);
    SIZE size = {outer.right - outer.left, outer.bottom - outer.top};
    LRESULT answer = 0;
    if (!send_with_record(&driver->target, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dpi), &size, sizeof size, &answer))
        driver_fail("WM_GETDPISCALEDSIZE could not be sent");
    std::string answered = answer ? std::to_string(size.cx) + "x" + std::to_string(size.cy) : "declined";
    std::string expected = "declined";
    if (dpi >= 48 && dpi <= 960) {
        Layout layout;
        compute_layout(&layout, dpi, read_app_state(&driver->target).settings.scale);
        RECT frame = {0, 0, layout.client_width, layout.client_height};
        AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE, 0,
                                 static_cast<UINT>(dpi));
        expected = std::to_string(frame.right - frame.left) + "x" + std::to_string(frame.bottom - frame.top);
    }
    if (answered != expected)
        driver_fail("WM_GETDPISCALEDSIZE",
                    "at " + std::to_string(dpi) + " DPI " + answered + " instead of " + expected);
}

// The inline edit's text, asked of the control itself.
void print_edit_text(Driver* driver) {
    HWND edit = FindWindowExW(window_of(&driver->target), nullptr, L"Edit", nullptr);
    wchar_t text[256] = {};
    if (edit != nullptr)
        SendMessageTimeoutW(edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    print_line(edit != nullptr ? utf8_of(text) : "no edit");
}

// WM_DPICHANGED to DPI, the window's own rectangle suggested.
void send_dpi_changed(Driver* driver) {
    int32_t dpi = next_number(driver);
    RECT suggested;
    GetWindowRect(window_of(&driver->target), &suggested);
    LRESULT answer = 0;
    if (!send_with_record(&driver->target, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), &suggested, sizeof suggested, &answer))
        driver_fail("WM_DPICHANGED could not be sent");
}

void set_title(Driver* driver) { SetWindowTextW(window_of(&driver->target), wide_of(next_word(driver)).c_str()); }

// Moves and sizes the app's window or its shown popup, as a change of
// screens would leave it: X Y WIDTH HEIGHT; a width of 0 keeps the size.
void place_window(Driver* driver, bool popup) {
    HWND window = window_of(&driver->target);
    if (popup) window = popup_of(window);
    if (window == nullptr) driver_fail("no popup to place");
    int32_t x = next_number(driver);
    int32_t y = next_number(driver);
    int32_t width = next_number(driver);
    int32_t height = next_number(driver);
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (width == 0 ? SWP_NOSIZE : 0));
}

// The window lies wholly inside the work area of its monitor.
void expect_on_screen(Driver* driver, bool popup) {
    int32_t timeout = next_number(driver);
    HWND window = window_of(&driver->target);
    if (popup) window = popup_of(window);
    if (window == nullptr) driver_fail("no popup");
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
        driver_fail("off the work area", std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
                                             std::to_string(rect.right - rect.left) + "x" +
                                             std::to_string(rect.bottom - rect.top) + " in " +
                                             std::to_string(work.right) + "x" + std::to_string(work.bottom));
    }
}

// With the default search order, which starts in this program's own
// folder: what a program that never restricted its DLL search would load.
void load_library(Driver* driver) {
    print_line(LoadLibraryW(wide_of(next_word(driver)).c_str()) != nullptr ? "loaded" : "not loaded");
}

// Posts WM_CLOSE to the first top-level window of a class, once it exists.
void close_class(Driver* driver) {
    std::string name = next_word(driver);
    std::wstring wide = wide_of(name);
    HWND window = nullptr;
    if (!wait_for(next_number(driver), [&] { return (window = FindWindowW(wide.c_str(), nullptr)) != nullptr; }))
        driver_fail("no window of class", name);
    post_or_fail(window, WM_CLOSE, 0, 0);
}

// Holds PATH open the way a spreadsheet does (read and write access, others
// may only read) until RELEASE exists: HELD is created once the file is open.
void hold_file(Driver* driver) {
    std::wstring path = wide_of(next_word(driver)), held = wide_of(next_word(driver));
    std::wstring release = wide_of(next_word(driver));
    int32_t timeout = next_number(driver);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) driver_fail("cannot open the file to hold");
    if (!touch_file(held)) driver_fail("cannot create the held mark");
    bool released = wait_for(timeout, [&] { return file_exists(release); });
    CloseHandle(file);
    if (!released) driver_fail("never told to release the file");
}

// As a crash or a forced end does: no message, no clean-up.
void kill_app(Driver* driver) {
    window_of(&driver->target);
    if (driver->target.process == nullptr || !TerminateProcess(driver->target.process, 9))
        driver_fail("cannot kill the app");
    WaitForSingleObject(driver->target.process, 10000);
}

void take_screenshot(Driver* driver) { screenshot(&driver->target, next_word(driver)); }

struct Step {
    const char* name;
    const char* arguments;  // as the usage shows them
    void (*run)(Driver* driver);
};

const Step STEPS[] = {
    {"wait-window", "MS", wait_window},
    {"wait-gone", "MS", wait_gone},
    {"wait-exit", "MS (prints the exit code)", wait_exit},
    {"post-command", "ID", post_command},
    {"post-close", "", post_close},
    {"post-syscommand", "ID", post_syscommand},
    {"post-session", "CODE", post_session},
    {"post-power", "CODE", post_power},
    {"post-message", "MSG WPARAM LPARAM", [](Driver* driver) { post_or_send_message(driver, false); }},
    {"send-message", "MSG WPARAM LPARAM", [](Driver* driver) { post_or_send_message(driver, true); }},
    {"expect-state", "N MS", expect_state},
    {"expect-field", "NAME VALUE MS", expect_field},
    {"expect-field-min", "NAME VALUE MS", expect_field_min},
    {"print-field", "NAME", print_field},
    {"print-property", "NAME", print_property},
    {"print-title", "", print_title},
    {"expect-title-contains", "TEXT MS", expect_title_contains},
    {"set-title", "TEXT", set_title},
    {"print-popup", "", print_popup},
    {"print-popup-point", "1|2", print_popup_point},
    {"expect-popup", "TITLE MS", expect_popup},
    {"expect-popup-hidden", "MS", expect_popup_hidden},
    {"print-point", "CONTROL...", print_point},
    {"print-client", "", print_client},
    {"expect-foreground", "MS", expect_foreground},
    {"expect-iconic", "0|1 MS", expect_iconic},
    {"expect-other-in-front", "MS", expect_other_in_front},
    {"show-other-window", "LEFT TOP MS", show_other_window_step},
    {"expect-window-count", "N", [](Driver* driver) { expect_window_count(driver, false); }},
    {"expect-all-window-count", "N", [](Driver* driver) { expect_window_count(driver, true); }},
    {"print-short-path", "PATH", print_short_path},
    {"screenshot", "PATH", take_screenshot},
    {"load-library", "NAME", load_library},
    {"close-class", "CLASS MS", close_class},
    {"expect-dpi-scaled-size", "DPI", expect_dpi_scaled_size},
    {"send-dpi-changed", "DPI", send_dpi_changed},
    {"print-edit-text", "", print_edit_text},
    {"place-window", "X Y WIDTH HEIGHT", [](Driver* driver) { place_window(driver, false); }},
    {"place-popup", "X Y WIDTH HEIGHT", [](Driver* driver) { place_window(driver, true); }},
    {"expect-on-screen", "MS", [](Driver* driver) { expect_on_screen(driver, false); }},
    {"expect-popup-on-screen", "MS", [](Driver* driver) { expect_on_screen(driver, true); }},
    {"hold-file", "PATH HELD RELEASE MS", hold_file},
    {"kill-app", "", kill_app},
    {"print-clipboard", "", print_clipboard},
    {"expect-tray-shown", "0|1 MS", expect_tray_shown},
    {"print-tray-icon-point", "", print_tray_icon_point},
};

void usage() {
    std::string text = "usage: quorimo_e2e_driver --dir TEXT [--dpi N] STEP...";
    for (const Step& step : STEPS)
        text += std::string("\n  ") + step.name + (*step.arguments ? " " : "") + step.arguments;
    driver_fail(text);
}

const Step* step_named(const std::string& name) {
    for (const Step& step : STEPS) {
        if (name == step.name) return &step;
    }
    driver_fail("unknown step", name);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    start_driver("e2e_driver");
    Driver driver = {};
    driver.target.dpi = 96;
    for (int i = 1; i < argc; i++) driver.args.push_back(utf8_of(argv[i]));
    bool have_dir = false;
    while (driver.at + 1 < driver.args.size() &&
           (driver.args[driver.at] == "--dir" || driver.args[driver.at] == "--dpi")) {
        if (driver.args[driver.at] == "--dpi") {
            driver.target.dpi = number_of(driver.args[driver.at + 1]);
        } else {
            std::u16string dir;
            for (wchar_t unit : std::wstring(argv[driver.at + 2])) dir.push_back(static_cast<char16_t>(unit));
            driver.target.hash = instance_hash_of(dir.c_str());
            have_dir = true;
        }
        driver.at += 2;
    }
    if (!have_dir) usage();
    while (driver.at < driver.args.size()) step_named(next_word(&driver))->run(&driver);
    if (driver.target.process != nullptr) CloseHandle(driver.target.process);
    return 0;
}
