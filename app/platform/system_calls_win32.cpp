// Run-time lookups of the calls in system_calls_win32.h. user32 is a
// KnownDLL and already loaded, so its newer calls are looked up in the
// loaded module; the others are loaded from the system folder by full
// search restriction, whatever the process's DLL search order is.
#include "platform/win32_api.h"

#include <initializer_list>

#include "platform/system_calls_win32.h"

namespace {

// Finds newer system calls by name, casts each address to a function type declared beside its use,
// and falls back to an older call or a fixed answer when the name is missing. The DPI questions
// form a chain: monitor, then window, then system, then this default. Apart from the coalescable
// timer, whose address is kept, each call repeats its lookup.
constexpr int32_t DEFAULT_DPI = 96;
constexpr DWORD DARK_MODE_ATTRIBUTE = 20;         // DWMWA_USE_IMMERSIVE_DARK_MODE
constexpr DWORD DARK_MODE_ATTRIBUTE_1809 = 19;    // the same before Windows 10 2004
constexpr DWORD SESSION_NOTIFY_THIS_SESSION = 0;  // NOTIFY_FOR_THIS_SESSION

// A call of user32 that older systems lack; none when missing.
void* user32_function(const char* function) {
    // GetModuleHandleW adds no reference to the module, so there is nothing to release.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 != nullptr ? reinterpret_cast<void*>(GetProcAddress(user32, function)) : nullptr;
}

// The compiler cannot check the address against `Function`: the typedef at each use must match the
// system call's parameters and calling convention exactly.
template <typename Function>
Function as_function(void* address) {
    return reinterpret_cast<Function>(address);
}

}  // namespace

void* system_function(const wchar_t* dll_name, const char* function) {
    // The module stays loaded: the programs call these for their whole life.
    HMODULE module = LoadLibraryExW(dll_name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module != nullptr ? reinterpret_cast<void*>(GetProcAddress(module, function)) : nullptr;
}

bool request_per_monitor_dpi_awareness() {
    typedef BOOL(WINAPI * SetContext)(DPI_AWARENESS_CONTEXT);
    SetContext set_context = as_function<SetContext>(user32_function("SetProcessDpiAwarenessContext"));
    // Where the newer call exists its answer is final, and a refusal does not lead to the older
    // one. Awareness has to be set before the process creates its first window.
    if (set_context != nullptr) return set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != FALSE;
    return SetProcessDPIAware() != FALSE;
}

int32_t dpi_of_system() {
    typedef UINT(WINAPI * GetSystemDpi)();
    GetSystemDpi get_dpi = as_function<GetSystemDpi>(user32_function("GetDpiForSystem"));
    if (get_dpi != nullptr) {
        UINT dpi = get_dpi();
        if (dpi != 0) return static_cast<int32_t>(dpi);
    }
    // A null window gives the device context of the whole screen, which must be released again.
    HDC screen = GetDC(nullptr);
    int32_t dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : DEFAULT_DPI;
}

int32_t dpi_of_window(WindowHandle window) {
    typedef UINT(WINAPI * GetWindowDpi)(HWND);
    GetWindowDpi get_dpi = as_function<GetWindowDpi>(user32_function("GetDpiForWindow"));
    // GetDpiForWindow returns 0 for an invalid window, so that case and a missing call take the
    // same fallback.
    UINT dpi = get_dpi != nullptr ? get_dpi(static_cast<HWND>(window)) : 0;
    return dpi != 0 ? static_cast<int32_t>(dpi) : dpi_of_system();
}

bool monitor_of_window(WindowHandle window, tagRECT* work_area, int32_t* dpi) {
    HMONITOR monitor = MonitorFromWindow(static_cast<HWND>(window), MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    // Both outputs are written only after this succeeds, which keeps them untouched on failure.
    if (!GetMonitorInfoW(monitor, &info)) return false;
    typedef HRESULT(WINAPI * GetMonitorDpi)(HMONITOR, int, UINT*, UINT*);
    GetMonitorDpi get_dpi = as_function<GetMonitorDpi>(system_function(L"shcore.dll", "GetDpiForMonitor"));
    UINT x_dpi = 0, y_dpi = 0;
    const int EFFECTIVE_DPI = 0;  // MDT_EFFECTIVE_DPI: the one the user's scaling gives
    // Windows reports the same DPI for both axes, so the vertical one stands for the monitor.
    bool known = get_dpi != nullptr && SUCCEEDED(get_dpi(monitor, EFFECTIVE_DPI, &x_dpi, &y_dpi)) && y_dpi != 0;
    *dpi = known ? static_cast<int32_t>(y_dpi) : dpi_of_window(window);
    *work_area = info.rcWork;
    return true;
}

int32_t system_metric_for_dpi(int32_t index, int32_t dpi) {
    typedef int(WINAPI * GetMetric)(int, UINT);
    GetMetric get_metric = as_function<GetMetric>(user32_function("GetSystemMetricsForDpi"));
    if (get_metric != nullptr) return get_metric(index, static_cast<UINT>(dpi));
    // MulDiv multiplies in 64 bits and rounds to the nearest: 17 at 144 DPI is 25.5 and gives 26.
    return MulDiv(GetSystemMetrics(index), dpi, DEFAULT_DPI);
}

bool window_rect_for_client_at_dpi(tagRECT* rect, uint32_t style, int32_t dpi) {
    typedef BOOL(WINAPI * Adjust)(LPRECT, DWORD, BOOL, DWORD, UINT);
    Adjust adjust = as_function<Adjust>(user32_function("AdjustWindowRectExForDpi"));
    // The extended style is passed as 0, so a window with extended border styles has a larger
    // frame than this computes.
    if (adjust != nullptr) return adjust(rect, style, FALSE, 0, static_cast<UINT>(dpi)) != FALSE;
    return AdjustWindowRectEx(rect, style, FALSE, 0) != FALSE;
}

void ask_for_dark_title_bar(WindowHandle window) {
    WindowAttributeSetter set_attribute =
        as_function<WindowAttributeSetter>(system_function(L"dwmapi.dll", "DwmSetWindowAttribute"));
    if (set_attribute != nullptr) ask_for_dark_title_bar_through(window, set_attribute);
}

bool ask_for_dark_title_bar_through(WindowHandle window, WindowAttributeSetter set_attribute) {
    BOOL dark = TRUE;
    // The current number is tried first and the first accepted one ends the loop, so 19 is sent
    // only after 20 was refused.
    for (DWORD attribute : {DARK_MODE_ATTRIBUTE, DARK_MODE_ATTRIBUTE_1809}) {
        if (SUCCEEDED(set_attribute(window, attribute, &dark, sizeof(dark)))) return true;
    }
    return false;
}

bool register_session_notifications(WindowHandle window) {
    typedef BOOL(WINAPI * Register)(HWND, DWORD);
    Register register_window =
        as_function<Register>(system_function(L"wtsapi32.dll", "WTSRegisterSessionNotification"));
    return register_window != nullptr && register_window(static_cast<HWND>(window), SESSION_NOTIFY_THIS_SESSION);
}

bool set_coalescable_timer(WindowHandle window, uintptr_t id, uint32_t delay_ms, uint32_t tolerance_ms) {
    HWND hwnd = static_cast<HWND>(window);
    // To SetCoalescableTimer a tolerance of 0 means the system's default coalescing, not an exact
    // timer, so 0 goes to SetTimer instead.
    if (tolerance_ms > 0) {
        typedef UINT_PTR(WINAPI * SetCoalescable)(HWND, UINT_PTR, UINT, TIMERPROC, ULONG);
        // Looked up once, on the first call with a tolerance; a missing function is remembered as
        // well.
        static SetCoalescable set_coalescable =
            as_function<SetCoalescable>(system_function(L"user32.dll", "SetCoalescableTimer"));
        if (set_coalescable != nullptr) return set_coalescable(hwnd, id, delay_ms, nullptr, tolerance_ms) != 0;
    }
    // Arming an id that is already running on this window replaces that timer and restarts its
    // delay.
    return SetTimer(hwnd, id, delay_ms, nullptr) != 0;
}
