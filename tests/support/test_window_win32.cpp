/*
 * Registers a window class and opens one popup of it, shown without taking the activation.
 */
#include "support/test_window_win32.h"

HWND make_test_window(const wchar_t* class_name, WNDPROC procedure, int32_t width, int32_t height, void* create_param) {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = class_name;
    // On a repeated class name this fails and the window gets the procedure registered first.
    RegisterClassW(&window_class);
    HWND window = CreateWindowExW(0, class_name, L"Quorimo", WS_POPUP, 40, 40, width, height, nullptr, nullptr,
                                  window_class.hInstance, create_param);
    if (window != nullptr) ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}
