// The clipboard; see clipboard_win32.h.
#include "shell/clipboard_win32.h"

#include <cstring>

// Another program that reads the clipboard holds it for moments only.
static const int32_t OPEN_TRIES = 5;
static const DWORD OPEN_RETRY_MS = 10;

bool put_text_on_clipboard(HWND owner, const char16_t* text, int32_t length) {
    if (length < 0) return false;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (static_cast<SIZE_T>(length) + 1) * sizeof(wchar_t));
    if (memory == nullptr) return false;
    void* bytes = GlobalLock(memory);
    if (bytes == nullptr) {
        GlobalFree(memory);
        return false;
    }
    memcpy(bytes, text, static_cast<size_t>(length) * sizeof(wchar_t));
    static_cast<wchar_t*>(bytes)[length] = 0;
    GlobalUnlock(memory);
    bool opened = false;
    for (int32_t attempt = 0; attempt < OPEN_TRIES && !opened; attempt++) {
        if (attempt > 0) Sleep(OPEN_RETRY_MS);
        opened = OpenClipboard(owner) != 0;
    }
    // Once placed, the memory is the clipboard's.
    bool placed = opened && EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (opened) CloseClipboard();
    if (!placed) GlobalFree(memory);
    return placed;
}
