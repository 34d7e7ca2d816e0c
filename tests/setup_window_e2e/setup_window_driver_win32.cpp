// The setup window's end-to-end driver: a console program that runs beside
// QuorimoSetup under Wine. It finds the window by its class, reads its
// "page" property, its title, its client size and the options of the state
// record (through the address the window keeps, with the layout of this
// build), tells the scenario where a control of the current page lies on
// the screen (from the same layout code the window uses, at the DPI the
// scenario names), checks what an install left (desktop shortcut, startup
// value, a running app) and takes screenshots of the client area. The real
// clicks and keys come from the scenario through the X display.
//
//   setup_window_driver [--dpi N] STEP...
// Steps run in order; the first that fails prints "setup_window_driver:
// STEP: why" to stderr and ends the driver with 1. Waiting steps poll every
// 20 ms until their condition holds or their timeout (ms) runs out.
#include "platform/win32_api.h"

#include <fcntl.h>
#include <io.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "raster/png_encode.h"
#include "setup/setup_layout.h"
#include "setup/setup_state.h"

namespace {

constexpr DWORD POLL_MS = 20;

// The step that runs with the arguments it has taken, named in a failure;
// empty before the first.
std::string current_step;

struct Target {
    int32_t dpi;  // the DPI that click positions are computed for
    HWND window;
    HANDLE process;
};

[[noreturn]] void fail(const char* what, const std::string& detail = std::string()) {
    fprintf(stderr, "setup_window_driver: %s%s%s%s%s\n", current_step.c_str(), current_step.empty() ? "" : ": ", what,
            detail.empty() ? "" : ": ", detail.c_str());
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

void print_line(const std::string& line) {
    fwrite(line.data(), 1, line.size(), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

template <typename Condition>
bool wait_for(int32_t timeout_ms, Condition condition) {
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(POLL_MS);
    }
}

int32_t number_of(const std::string& text) {
    char* end = nullptr;
    long value = strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != 0) fail("not a number", text);
    return static_cast<int32_t>(value);
}

// The visible setup window, waited for; its process is opened then, so that
// its exit code stays readable after it ends.
HWND window_of(Target* target, int32_t timeout_ms = 10000) {
    if (target->window != nullptr && IsWindow(target->window)) return target->window;
    if (!wait_for(timeout_ms, [&] {
            target->window = FindWindowW(L"QuorimoSetup", nullptr);
            return target->window != nullptr && IsWindowVisible(target->window);
        })) {
        fail("no visible QuorimoSetup window");
    }
    DWORD process_id = 0;
    GetWindowThreadProcessId(target->window, &process_id);
    if (target->process != nullptr) CloseHandle(target->process);
    target->process = OpenProcess(PROCESS_VM_READ | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, process_id);
    return target->window;
}

int32_t page_of(HWND window) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(GetPropW(window, L"page"))); }

SetupState read_setup_state(Target* target) {
    HWND window = window_of(target);
    SetupState state;
    memset(&state, 0, sizeof(state));
    void* address = reinterpret_cast<void*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    SIZE_T read = 0;
    if (address == nullptr || target->process == nullptr ||
        !ReadProcessMemory(target->process, address, &state, sizeof(state), &read) || read != sizeof(state)) {
        fail("cannot read the setup program's state record");
    }
    return state;
}

int32_t control_named(const std::string& name) {
    if (name == "option0") return SC_OPTION0;
    if (name == "option1") return SC_OPTION1;
    if (name == "secondary") return SC_SECONDARY;
    if (name == "primary") return SC_PRIMARY;
    if (name == "none") return SC_NONE;
    fail("unknown control", name);
}

// The screen point in the middle of `control` on the page the window shows;
// "none" is a point of the title text, where no control lies.
POINT screen_point_of(Target* target, int32_t control) {
    HWND window = window_of(target);
    Rect design = {76, 22, 176, 46};
    if (control != SC_NONE && !control_rect(page_of(window), control, &design)) {
        fail("the page has no such control", std::to_string(control));
    }
    Rect rect = scale_rect(design, target->dpi);
    POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(window, &point);
    return point;
}

// A NUL-terminated text of at most 520 units at `address` in the setup
// program's memory; empty for a null pointer.
std::string remote_text(Target* target, const char16_t* address) {
    if (address == nullptr) return std::string();
    wchar_t text[KEPT_DATA_MESSAGE_CAPACITY + 1] = {};
    SIZE_T read = 0;
    // The text may end near the end of its memory region: read less when
    // the whole buffer is not readable.
    for (SIZE_T units = KEPT_DATA_MESSAGE_CAPACITY; units > 0; units /= 2) {
        if (ReadProcessMemory(target->process, address, text, units * sizeof(wchar_t), &read)) break;
    }
    text[read / sizeof(wchar_t) < KEPT_DATA_MESSAGE_CAPACITY ? read / sizeof(wchar_t) : KEPT_DATA_MESSAGE_CAPACITY] = 0;
    return utf8_of(text);
}

std::string title_of(HWND window) {
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    return utf8_of(title);
}

bool app_window_exists() { return FindWindowW(L"QuorimoWnd", nullptr) != nullptr; }

bool desktop_link_exists() {
    PWSTR folder = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &folder))) fail("no desktop folder");
    std::wstring path = std::wstring(folder) + L"\\Quorimo.lnk";
    CoTaskMemFree(folder);
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool startup_value_exists() {
    DWORD size = 0;
    return RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Quorimo",
                        RRF_RT_REG_SZ, nullptr, nullptr, &size) == ERROR_SUCCESS;
}

// The client area as the screen shows it.
void screenshot(Target* target, const std::string& path) {
    HWND window = window_of(target);
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    int32_t width = client.right;
    int32_t height = client.bottom;
    if (width <= 0 || height <= 0) fail("nothing to take a screenshot of");
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = memory != nullptr && bitmap != nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY) != 0;
        GdiFlush();
        for (size_t i = 0; ok && i < pixels.size(); i++) pixels[i] = static_cast<const uint32_t*>(bits)[i] & 0xFFFFFF;
        SelectObject(memory, old);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!ok) fail("cannot copy the screen");
    if (!write_png(path.c_str(), pixels.data(), width, height)) fail("cannot write", path);
}

// Sends the window a message that any thread answers at once when it is
// pumping its queue, every 20 ms for `duration_ms`; fails as soon as one is
// not answered within `patience_ms`. Prints how many were sent and the
// slowest answer.
void expect_answering(Target* target, int32_t duration_ms, int32_t patience_ms) {
    HWND window = window_of(target);
    ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(duration_ms);
    int32_t sent = 0;
    ULONGLONG slowest = 0;
    while (GetTickCount64() < end) {
        ULONGLONG started = GetTickCount64();
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(patience_ms), &result) == 0) {
            if (!IsWindow(window)) fail("the window went away");
            fail("no answer",
                 "within " + std::to_string(patience_ms) + " ms, after " + std::to_string(sent) + " answered messages");
        }
        ULONGLONG took = GetTickCount64() - started;
        if (took > slowest) slowest = took;
        sent++;
        Sleep(POLL_MS);
    }
    print_line("answered " + std::to_string(sent) + " messages, the slowest in " + std::to_string(slowest) + " ms");
}

// The end of the session as Windows brings it: WM_QUERYENDSESSION must be
// answered FALSE (wait), then WM_ENDSESSION, which says the session ends
// anyway, must be answered within `most_ms`.
void end_session(Target* target, int32_t most_ms) {
    HWND window = window_of(target);
    DWORD_PTR answer = TRUE;
    if (SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 5000, &answer) == 0 || answer != FALSE) {
        fail("the end of the session was not asked to wait");
    }
    ULONGLONG started = GetTickCount64();
    if (SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 30000, &answer) == 0) {
        fail("WM_ENDSESSION was not answered");
    }
    ULONGLONG took = GetTickCount64() - started;
    if (took > static_cast<ULONGLONG>(most_ms)) fail("WM_ENDSESSION was answered after", std::to_string(took) + " ms");
    print_line("WM_ENDSESSION answered in " + std::to_string(took) + " ms");
}

void usage() {
    fail(
        "usage: setup_window_driver [--dpi N] STEP...\n"
        "  wait-window MS | wait-gone MS | wait-exit MS (prints the exit code)\n"
        "  expect-page N MS | expect-options A B MS | expect-texts HEADING BODY\n"
        "  expect-title TEXT | print-client\n"
        "  print-point option0|option1|secondary|primary|none\n"
        "  expect-app-window 0|1 MS | expect-desktop-link 0|1 | expect-startup-value 0|1\n"
        "  expect-answering MS PATIENCE_MS | post-close | end-session MOST_MS\n"
        "  screenshot PATH");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // LF line ends for the scripts
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++) args.push_back(utf8_of(argv[i]));
    Target target = {96, nullptr, nullptr};
    size_t i = 0;
    if (args.size() >= 2 && args[0] == "--dpi") {
        target.dpi = number_of(args[1]);
        i = 2;
    }
    if (i >= args.size()) usage();
    auto next = [&]() -> std::string {
        if (i >= args.size()) usage();
        if (!current_step.empty()) current_step += " " + args[i];
        return args[i++];
    };
    while (i < args.size()) {
        current_step.clear();
        std::string step = next();
        current_step = step;
        if (step == "wait-window") {
            window_of(&target, number_of(next()));
        } else if (step == "wait-gone") {
            int32_t timeout = number_of(next());
            HWND window = window_of(&target);
            if (!wait_for(timeout, [&] { return !IsWindow(window); })) fail("the setup window is still there");
        } else if (step == "wait-exit") {
            int32_t timeout = number_of(next());
            window_of(&target);
            if (target.process == nullptr) fail("cannot open the setup program's process");
            if (WaitForSingleObject(target.process, static_cast<DWORD>(timeout)) != WAIT_OBJECT_0) {
                fail("the setup program did not end");
            }
            DWORD code = 0;
            GetExitCodeProcess(target.process, &code);
            print_line(std::to_string(code));
        } else if (step == "expect-page") {
            int32_t expected = number_of(next());
            int32_t timeout = number_of(next());
            HWND window = window_of(&target);
            int32_t seen = -1;
            if (!wait_for(timeout, [&] { return (seen = page_of(window)) == expected; })) {
                fail("page property", std::to_string(seen) + " instead of " + std::to_string(expected));
            }
        } else if (step == "expect-options") {
            int32_t first = number_of(next());
            int32_t second = number_of(next());
            int32_t timeout = number_of(next());
            SetupState state = {};
            if (!wait_for(timeout, [&] {
                    state = read_setup_state(&target);
                    return state.options[0] == first && state.options[1] == second;
                })) {
                fail("options", std::to_string(state.options[0]) + " " + std::to_string(state.options[1]));
            }
        } else if (step == "expect-texts") {
            std::string heading = next();
            std::string body = next();
            SetupState state = read_setup_state(&target);
            std::string seen_heading = remote_text(&target, state.heading);
            std::string seen_body = remote_text(&target, state.body);
            if (seen_heading != heading || seen_body != body) {
                fail("texts", "\"" + seen_heading + "\" / \"" + seen_body + "\"");
            }
        } else if (step == "expect-title") {
            std::string expected = next();
            std::string seen = title_of(window_of(&target));
            if (seen != expected) fail("title", "\"" + seen + "\"");
        } else if (step == "print-client") {
            RECT client;
            GetClientRect(window_of(&target), &client);
            print_line(std::to_string(client.right) + " " + std::to_string(client.bottom));
        } else if (step == "print-point") {
            POINT point = screen_point_of(&target, control_named(next()));
            print_line(std::to_string(point.x) + " " + std::to_string(point.y));
        } else if (step == "expect-app-window") {
            bool expected = number_of(next()) != 0;
            int32_t timeout = number_of(next());
            if (!wait_for(timeout, [&] { return app_window_exists() == expected; })) {
                fail(expected ? "no QuorimoWnd window" : "a QuorimoWnd window is still there");
            }
        } else if (step == "expect-desktop-link") {
            bool expected = number_of(next()) != 0;
            if (desktop_link_exists() != expected) fail(expected ? "no desktop shortcut" : "a desktop shortcut");
        } else if (step == "expect-startup-value") {
            bool expected = number_of(next()) != 0;
            if (startup_value_exists() != expected) fail(expected ? "no startup value" : "a startup value");
        } else if (step == "expect-answering") {
            int32_t duration = number_of(next());
            int32_t patience = number_of(next());
            expect_answering(&target, duration, patience);
        } else if (step == "end-session") {
            end_session(&target, number_of(next()));
        } else if (step == "post-close") {
            if (!PostMessageW(window_of(&target), WM_CLOSE, 0, 0)) fail("cannot post WM_CLOSE");
        } else if (step == "screenshot") {
            std::string path = next();
            screenshot(&target, path);
        } else {
            fail("unknown step", step);
        }
    }
    if (target.process != nullptr) CloseHandle(target.process);
    return 0;
}
