// Output of a command; see console_output_win32.h. A console gets UTF-16
// through WriteConsoleW, so names show right whatever its code page; a pipe
// or a file gets the UTF-8 bytes.
#include "shell/console_output_win32.h"

#include <cstring>

#include "platform/win32_api.h"

namespace {

constexpr int CONSOLE_TEXT_CAPACITY = 4096;

// The parent's console output, opened once; none when there is no console.
HANDLE parent_console() {
    static bool tried = false;
    static HANDLE console = INVALID_HANDLE_VALUE;
    if (!tried) {
        tried = true;
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        }
    }
    return console;
}

bool write_console(HANDLE console, const char* utf8) {
    wchar_t text[CONSOLE_TEXT_CAPACITY];
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text, CONSOLE_TEXT_CAPACITY);
    if (units <= 1) return units == 1;
    DWORD written = 0;
    return WriteConsoleW(console, text, static_cast<DWORD>(units - 1), &written, nullptr) != 0;
}

void write_file(HANDLE file, const char* utf8) {
    DWORD left = static_cast<DWORD>(strlen(utf8));
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(file, utf8, left, &written, nullptr) || written == 0) return;
        utf8 += written;
        left -= written;
    }
}

}  // namespace

void write_command_output(const char* utf8, bool to_error) {
    HANDLE given = GetStdHandle(to_error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (given != nullptr && given != INVALID_HANDLE_VALUE) {
        DWORD mode = 0;
        if (GetConsoleMode(given, &mode)) {
            write_console(given, utf8);
            return;
        }
        if (GetFileType(given) != FILE_TYPE_UNKNOWN) {
            write_file(given, utf8);
            return;
        }
    }
    HANDLE console = parent_console();
    if (console != INVALID_HANDLE_VALUE) write_console(console, utf8);
}
