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

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32_text.h"
#include "setup/setup_layout.h"
#include "setup/setup_state.h"
#include "shared/program_names.h"
#include "support/test_driver_win32.h"

namespace {

struct Target {
    int32_t dpi;  // the DPI that click positions are computed for
    HWND window;
    HANDLE process;
};

// The visible setup window, waited for; its process is opened then, so that
// its exit code stays readable after it ends.
HWND window_of(Target* target, int32_t timeout_ms = 10000) {
    if (target->window != nullptr && IsWindow(target->window)) return target->window;
    if (!wait_for(timeout_ms, [&] {
            target->window = FindWindowW(as_wchar(SETUP_WINDOW_CLASS), nullptr);
            return target->window != nullptr && IsWindowVisible(target->window);
        })) {
        driver_fail("no visible setup window");
    }
    if (target->process != nullptr) CloseHandle(target->process);
    target->process = OpenProcess(PROCESS_VM_READ | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE,
                                  process_id_of(target->window));
    return target->window;
}

int32_t page_of(HWND window) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(GetPropW(window, L"page"))); }

SetupState read_setup_state(Target* target) {
    HWND window = window_of(target);
    SetupState state;
    memset(&state, 0, sizeof(state));
    void* address = reinterpret_cast<void*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!read_process_record(target->process, address, &state, sizeof(state))) {
        driver_fail("cannot read the setup program's state record");
    }
    return state;
}

int32_t control_named(const std::string& name) {
    if (name == "option0") return SC_OPTION0;
    if (name == "option1") return SC_OPTION1;
    if (name == "secondary") return SC_SECONDARY;
    if (name == "primary") return SC_PRIMARY;
    if (name == "none") return SC_NONE;
    driver_fail("unknown control", name);
}

// The screen point in the middle of `control` on the page the window shows;
// "none" is a point of the title text, where no control lies.
POINT screen_point_of(Target* target, int32_t control) {
    HWND window = window_of(target);
    Rect design = {76, 22, 176, 46};
    if (control != SC_NONE && !control_rect(page_of(window), control, &design)) {
        driver_fail("the page has no such control", std::to_string(control));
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

bool app_window_exists() { return FindWindowW(as_wchar(MAIN_WINDOW_CLASS), nullptr) != nullptr; }

bool desktop_link_exists() {
    PWSTR folder = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &folder))) driver_fail("no desktop folder");
    std::wstring path = std::wstring(folder) + L"\\Quorimo.lnk";
    CoTaskMemFree(folder);
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool startup_value_exists() {
    DWORD size = 0;
    return RegGetValueW(HKEY_CURRENT_USER, as_wchar(STARTUP_RUN_KEY), as_wchar(STARTUP_VALUE_NAME), RRF_RT_REG_SZ,
                        nullptr, nullptr, &size) == ERROR_SUCCESS;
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
            if (!IsWindow(window)) driver_fail("the window went away");
            driver_fail("no answer", "within " + std::to_string(patience_ms) + " ms, after " + std::to_string(sent) +
                                         " answered messages");
        }
        ULONGLONG took = GetTickCount64() - started;
        if (took > slowest) slowest = took;
        sent++;
        Sleep(DRIVER_POLL_MS);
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
        driver_fail("the end of the session was not asked to wait");
    }
    ULONGLONG started = GetTickCount64();
    if (SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 30000, &answer) == 0) {
        driver_fail("WM_ENDSESSION was not answered");
    }
    ULONGLONG took = GetTickCount64() - started;
    if (took > static_cast<ULONGLONG>(most_ms))
        driver_fail("WM_ENDSESSION was answered after", std::to_string(took) + " ms");
    print_line("WM_ENDSESSION answered in " + std::to_string(took) + " ms");
}

void usage() {
    driver_fail(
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
    start_driver("setup_window_driver");
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++) args.push_back(utf8_of(argv[i]));
    Target target = {96, nullptr, nullptr};
    size_t i = 0;
    if (args.size() >= 2 && args[0] == "--dpi") {
        target.dpi = number_of(args[1]);
        i = 2;
    }
    if (i >= args.size()) usage();
    // The step that runs with the arguments it has taken, named in a failure.
    std::string current_step;
    auto next = [&]() -> std::string {
        if (i >= args.size()) usage();
        current_step += (current_step.empty() ? "" : " ") + args[i];
        set_driver_step(current_step);
        return args[i++];
    };
    while (i < args.size()) {
        current_step.clear();
        set_driver_step(current_step);
        std::string step = next();
        if (step == "wait-window") {
            window_of(&target, number_of(next()));
        } else if (step == "wait-gone") {
            int32_t timeout = number_of(next());
            HWND window = window_of(&target);
            if (!wait_for(timeout, [&] { return !IsWindow(window); })) driver_fail("the setup window is still there");
        } else if (step == "wait-exit") {
            int32_t timeout = number_of(next());
            window_of(&target);
            if (target.process == nullptr) driver_fail("cannot open the setup program's process");
            if (WaitForSingleObject(target.process, static_cast<DWORD>(timeout)) != WAIT_OBJECT_0) {
                driver_fail("the setup program did not end");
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
                driver_fail("page property", std::to_string(seen) + " instead of " + std::to_string(expected));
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
                driver_fail("options", std::to_string(state.options[0]) + " " + std::to_string(state.options[1]));
            }
        } else if (step == "expect-texts") {
            std::string heading = next();
            std::string body = next();
            SetupState state = read_setup_state(&target);
            std::string seen_heading = remote_text(&target, state.heading);
            std::string seen_body = remote_text(&target, state.body);
            if (seen_heading != heading || seen_body != body) {
                driver_fail("texts", "\"" + seen_heading + "\" / \"" + seen_body + "\"");
            }
        } else if (step == "expect-title") {
            std::string expected = next();
            std::string seen = title_of(window_of(&target));
            if (seen != expected) driver_fail("title", "\"" + seen + "\"");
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
                driver_fail(expected ? "no app window" : "an app window is still there");
            }
        } else if (step == "expect-desktop-link") {
            bool expected = number_of(next()) != 0;
            if (desktop_link_exists() != expected) driver_fail(expected ? "no desktop shortcut" : "a desktop shortcut");
        } else if (step == "expect-startup-value") {
            bool expected = number_of(next()) != 0;
            if (startup_value_exists() != expected) driver_fail(expected ? "no startup value" : "a startup value");
        } else if (step == "expect-answering") {
            int32_t duration = number_of(next());
            int32_t patience = number_of(next());
            expect_answering(&target, duration, patience);
        } else if (step == "end-session") {
            end_session(&target, number_of(next()));
        } else if (step == "post-close") {
            post_or_fail(window_of(&target), WM_CLOSE, 0, 0);
        } else if (step == "screenshot") {
            std::string path = next();
            screenshot_client(window_of(&target), path);
        } else {
            driver_fail("unknown step", step);
        }
    }
    if (target.process != nullptr) CloseHandle(target.process);
    return 0;
}
