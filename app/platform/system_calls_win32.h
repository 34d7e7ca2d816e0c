// Calls of the window system that both programs make and that either live
// in a DLL outside the KnownDLLs (dwmapi, wtsapi32; oleacc for the
// accessibility server, through system_function) or exist only from
// Windows 10 on (the per-monitor DPI calls of user32). None is imported:
// each is looked up when first used, a DLL only from the system folder
// (LOAD_LIBRARY_SEARCH_SYSTEM32), so that a copy planted beside the program
// never loads and the programs still start where a call is missing. Every
// function has a defined answer when its call is missing.
#pragma once
#include <cstdint>

struct HWND__;
typedef HWND__* WindowHandle;  // HWND, without the Windows headers
struct tagRECT;                // RECT

// The address of `function` in the system DLL `dll_name` (e.g. L"dwmapi.dll"),
// loaded from the system folder only and kept for the process's life; none
// when the DLL or the function is missing.
void* system_function(const wchar_t* dll_name, const char* function);

// Per-monitor DPI awareness version 2 where the system has it, else the
// system DPI awareness; false when neither could be set (a manifest that
// already set it makes the call fail, which changes nothing).
bool request_per_monitor_dpi_awareness();
// The DPI of the primary monitor at start-up (GetDpiForSystem), or the
// screen's logical DPI where that call is missing; 96 when nothing answers.
int32_t dpi_of_system();
// The DPI of `window` (GetDpiForWindow), or dpi_of_system() where that call
// is missing or fails.
int32_t dpi_of_window(WindowHandle window);
// The work area and the DPI of the monitor nearest to `window`
// (GetMonitorInfoW; GetDpiForMonitor, or dpi_of_window(window) where that
// call is missing or fails); false, with the outputs untouched, when no
// monitor answers.
bool monitor_of_window(WindowHandle window, tagRECT* work_area, int32_t* dpi);
// GetSystemMetricsForDpi, or GetSystemMetrics scaled from 96 to `dpi` where
// it is missing.
int32_t system_metric_for_dpi(int32_t index, int32_t dpi);
// Grows `rect` from a client rectangle to the window rectangle of a window
// with `style` and no menu at `dpi` (AdjustWindowRectExForDpi, or
// AdjustWindowRectEx at the system DPI where it is missing); false and
// `rect` unchanged when the call fails.
bool window_rect_for_client_at_dpi(tagRECT* rect, uint32_t style, int32_t dpi);

// Arms timer `id` of `window` to fire after `delay_ms`. With a tolerance
// above 0 the system may deliver it up to `tolerance_ms` late and so merge
// it with other timers (SetCoalescableTimer, from Windows 8 on); where that
// call is missing, and for a tolerance of 0, it is a plain SetTimer. Returns
// whether a timer was armed.
bool set_coalescable_timer(WindowHandle window, uintptr_t id, uint32_t delay_ms, uint32_t tolerance_ms);

// Asks the desktop window manager for the dark title bar; without dwmapi or
// on a system that lacks the attribute the title bar stays light.
void ask_for_dark_title_bar(WindowHandle window);
// DwmSetWindowAttribute's shape, so that a test can stand in for it.
typedef long(__stdcall* WindowAttributeSetter)(WindowHandle window, unsigned long attribute, const void* value,
                                               unsigned long size);
// What ask_for_dark_title_bar does with the DWM's call: asks with attribute
// 20 (DWMWA_USE_IMMERSIVE_DARK_MODE) and, when that is refused, with 19, its
// number on Windows 10 1809 to 1909. Returns whether one was accepted.
bool ask_for_dark_title_bar_through(WindowHandle window, WindowAttributeSetter set_attribute);
// Asks for lock and unlock notifications of this session
// (WTSRegisterSessionNotification); false when wtsapi32 or the call failed.
bool register_session_notifications(WindowHandle window);
