// The instance's window by its class and property; see instance_window_win32.h.
#include "shell/instance_window_win32.h"

#include "platform/win32_text.h"
#include "shared/program_names.h"

HWND find_instance_window(uint32_t hash) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, as_wchar(MAIN_WINDOW_CLASS), nullptr)) != nullptr) {
        uintptr_t property = reinterpret_cast<uintptr_t>(GetPropW(window, INSTANCE_PROPERTY));
        if (static_cast<uint32_t>(property) == hash) return window;
    }
    return nullptr;
}
