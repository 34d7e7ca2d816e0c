// What the Win32 test drivers share: console programs that run beside a
// program under test under Wine, find its windows, wait for conditions
// with a timeout, read its memory, copy the screen, play other programs'
// windows and print lines for the scenario scripts. A failure prints
// "DRIVER: what: detail" to stderr and ends the driver with exit code 1.
// Windows only.
#pragma once
#include "platform/win32_api.h"
#include "platform/win32_text.h"

#include <cstdint>
#include <string>
#include <vector>

// How often a waiting driver looks again.
constexpr DWORD DRIVER_POLL_MS = 20;

// Names the driver in its failures (`name`, kept, not copied) and gives
// standard output LF line ends for the scripts that read it.
void start_driver(const char* name);
// The step that runs, named after the driver in a failure; empty names none.
void set_driver_step(const std::string& step);
[[noreturn]] void driver_fail(const std::string& what, const std::string& detail = std::string());

// UTF-8 of a NUL-terminated UTF-16 text and back; empty for a null text.
std::string utf8_of(const wchar_t* text);
std::string utf8_of(const char16_t* text);
std::wstring wide_of(const std::string& text);
// `line` and an LF on standard output, flushed at once.
void print_line(const std::string& line);
// The whole of `text` as a number (decimal, 0x hex or 0 octal), else a failure.
int32_t number_of(const std::string& text);

// Polls `condition` every DRIVER_POLL_MS until it holds (true) or
// `timeout_ms` passed (false); it is asked at least once.
template <typename Condition>
bool wait_for(int32_t timeout_ms, Condition condition) {
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(DRIVER_POLL_MS);
    }
}

// The first top-level window of `class_name` for which `accept` holds;
// none when there is no such window.
template <typename Accept>
HWND find_window_where(const char16_t* class_name, Accept accept) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, as_wchar(class_name), nullptr)) != nullptr) {
        if (accept(window)) return window;
    }
    return nullptr;
}
DWORD process_id_of(HWND window);
// `size` bytes at `address` in `process` into `out`; false unless all were read.
bool read_process_record(HANDLE process, const void* address, void* out, size_t size);
// Posts a message as the system or another program would; a failure when
// it cannot be posted.
void post_or_fail(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Copies the screen rectangle `from` into `pixels` (rows of `stride`
// 0x00RRGGBB words) at (x, y); false when it is empty or cannot be copied.
bool copy_screen(RECT from, std::vector<uint32_t>* pixels, int32_t stride, int32_t x, int32_t y);
// The client area of `window` as the screen shows it, as a PNG at `path`;
// a failure when there is nothing to copy or the file cannot be written.
void screenshot_client(HWND window, const std::string& path);

bool file_exists(const std::wstring& path);
// Creates (or empties) the file at `path`; false when it cannot.
bool touch_file(const std::wstring& path);
// Answers the messages of this thread's windows until `stop` holds or
// `limit_ms` passed, looking every DRIVER_POLL_MS at most.
template <typename Stop>
void pump_messages_until(ULONGLONG limit_ms, Stop stop) {
    ULONGLONG deadline = GetTickCount64() + limit_ms;
    while (!stop() && GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DRIVER_POLL_MS, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}
