// The Win32 test drivers' shared part; see test_driver_win32.h.
#include "support/test_driver_win32.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

#include "platform/offscreen_bitmap_win32.h"
#include "raster/png_encode.h"

namespace {

// Shared with driver_step as the label that driver_fail prints; failures before start_driver has
// run are named "driver".
const char* driver_name = "driver";
std::string driver_step;

}  // namespace

void start_driver(const char* name) {
    driver_name = name;
    // In text mode the C runtime would turn each '\n' that print_line writes into CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
}

void set_driver_step(const std::string& step) { driver_step = step; }

void driver_fail(const std::string& what, const std::string& detail) {
    // Each separator appears only with its part: name "drv", step "open", what "cannot write" and
    // detail "a.png" print "drv: open: cannot write: a.png", while an empty step and detail leave
    // "drv: cannot write".
    fprintf(stderr, "%s: %s%s%s%s%s\n", driver_name, driver_step.c_str(), driver_step.empty() ? "" : ": ", what.c_str(),
            detail.empty() ? "" : ": ", detail.c_str());
    fflush(stderr);
    exit(1);
}

std::string utf8_of(const wchar_t* text) {
    if (text == nullptr) return std::string();
    // With length -1 the size counts the terminator: "é" gives 3 and the string holds 2. Size 0 is
    // a failed conversion and 1 an empty text, and both return an empty string.
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::string();
    std::string result(static_cast<size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], size, nullptr, nullptr);
    return result;
}

// The cast relies on wchar_t being 16 bits wide on Windows.
std::string utf8_of(const char16_t* text) { return utf8_of(reinterpret_cast<const wchar_t*>(text)); }

std::wstring wide_of(const std::string& text) {
    int count = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    // A failed conversion still gets one unit, so that the resize below, which drops the
    // terminator, never goes below zero.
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

int32_t number_of(const std::string& text) {
    char* end = nullptr;
    long value = strtol(text.c_str(), &end, 0);
    // strtol stops at the first character it cannot use, so "12x" leaves `end` at 'x'. An empty
    // text leaves it at the terminator, as success does, and needs its own test.
    if (text.empty() || *end != 0) driver_fail("not a number", text);
    return static_cast<int32_t>(value);
}

DWORD process_id_of(HWND window) {
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    return process_id;
}

bool read_process_record(HANDLE process, const void* address, void* out, size_t size) {
    SIZE_T read = 0;
    return address != nullptr && process != nullptr && ReadProcessMemory(process, address, out, size, &read) &&
           read == size;
}

void post_or_fail(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!PostMessageW(window, message, wparam, lparam)) driver_fail("PostMessage failed");
}

// `pixels` must already be large enough, since nothing here resizes it: with stride 100, x 10 and
// y 2, the first pixel lands at index 210.
bool copy_screen(RECT from, std::vector<uint32_t>* pixels, int32_t stride, int32_t x, int32_t y) {
    int32_t width = from.right - from.left;
    int32_t height = from.bottom - from.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    OffscreenBitmap copy;
    bool ok = make_offscreen_bitmap(nullptr, width, height, &copy);
    if (ok) {
        ok = BitBlt(copy.dc, 0, 0, width, height, screen, from.left, from.top, SRCCOPY) != 0;
        // GDI may batch its drawing, so the blit must be finished before the pixels are read
        // directly.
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

void screenshot_client(HWND window, const std::string& path) {
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    // The client rectangle starts at (0, 0), so its right and bottom are the width and height:
    // origin (100, 50) and 300 x 200 give (100, 50, 400, 250).
    RECT rect = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    if (client.right <= 0 || client.bottom <= 0) driver_fail("nothing to take a screenshot of");
    std::vector<uint32_t> pixels(static_cast<size_t>(client.right) * client.bottom);
    if (!copy_screen(rect, &pixels, client.right, 0, 0)) driver_fail("cannot copy the screen");
    if (!write_png(path.c_str(), pixels.data(), client.right, client.bottom)) driver_fail("cannot write", path);
}

// A folder has attributes too, so it also counts as existing.
bool file_exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool touch_file(const std::wstring& path) {
    // Share mode 0 makes this fail while another handle has the file open for reading or writing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}
