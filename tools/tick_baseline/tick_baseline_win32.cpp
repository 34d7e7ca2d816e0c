// The floor that tools/measure-wakeups sets the app's visible second
// against: a minimal Win32 program with a window whose client area has the
// app's size at the given DPI and scale, that redraws one text, as tall as
// the app's time text, once a second. The font is made once; each second
// invalidates the text's rectangle, which WM_PAINT erases and draws anew.
//   tick_baseline.exe DPI SCALE
// Exit code 0 when the window was closed, 2 for bad arguments.
#include "platform/win32_api.h"

#include <cstdio>
#include <cstdlib>

#include "layout/layout.h"
#include "ui/paint.h"

namespace {

Layout g_layout;
HFONT g_font;
int g_seconds;

LRESULT CALLBACK baseline_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_TIMER: {
        g_seconds++;
        RECT box = {g_layout.time_rect.left, g_layout.time_rect.top, g_layout.time_rect.right,
                    g_layout.time_rect.bottom};
        InvalidateRect(window, &box, TRUE);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        wchar_t text[16];
        swprintf(text, 16, L"%02d:%02d", 29 - g_seconds / 60 % 30, 59 - g_seconds % 60);
        RECT box = {g_layout.time_rect.left, g_layout.time_rect.top, g_layout.time_rect.right,
                    g_layout.time_rect.bottom};
        HGDIOBJ previous = SelectObject(dc, g_font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0xF0, 0xF0, 0xF0));
        DrawTextW(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, previous);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The C runtime's split of the command line (CommandLineToArgvW's rules).
    if (__argc != 3) return 2;
    int dpi = _wtoi(__wargv[1]);
    float scale = static_cast<float>(_wtof(__wargv[2]));
    if (dpi < 96 || scale < 1.0f || scale > 2.0f) return 2;
    SetProcessDPIAware();
    compute_layout(&g_layout, dpi, scale);
    g_font = CreateFontW(-px_from_design(&g_layout, FONT_TIME_SIZE), 0, 0, 0, FONT_WEIGHT_BOLD, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                         L"Segoe UI");
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = baseline_proc;
    window_class.hInstance = instance;
    window_class.hbrBackground = CreateSolidBrush(RGB(0x1E, 0x1E, 0x22));
    window_class.lpszClassName = L"QuorimoTickBaseline";
    RegisterClassW(&window_class);
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer = {0, 0, g_layout.client_width, g_layout.client_height};
    AdjustWindowRect(&outer, style, FALSE);
    HWND window =
        CreateWindowExW(0, L"QuorimoTickBaseline", L"tick baseline", style | WS_VISIBLE, 0, 0, outer.right - outer.left,
                        outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    SetTimer(window, 1, 1000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
