// The wake-up timer under the real window system: armed exact or with a
// tolerance, it is delivered.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include "platform/system_calls_win32.h"

namespace {

// Counts in the window's own user data, which starts at 0 for a new window. Killing the timer
// first keeps a repeating one from being counted again.
LRESULT CALLBACK count_timers(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_TIMER) {
        KillTimer(window, wparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, GetWindowLongPtrW(window, GWLP_USERDATA) + 1);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Pumps messages until the window has seen a WM_TIMER or `timeout_ms` passed;
// returns whether it came.
bool wait_for_timer(HWND window, DWORD timeout_ms) {
    ULONGLONG start = GetTickCount64();
    while (GetWindowLongPtrW(window, GWLP_USERDATA) == 0) {
        ULONGLONG waited = GetTickCount64() - start;
        if (waited >= timeout_ms) return false;
        // Sleeps until a message arrives or the rest of the time is over. The check above keeps
        // the subtraction from going below zero, and an early wake-up only leads to another round.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(timeout_ms - waited), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    return true;
}

TEST(CoalescableTimer, IsDeliveredExactOrWithATolerance) {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = count_timers;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"QuorimoTimerTest";
    RegisterClassW(&window_class);
    // The generous limit of 10000 ms leaves room for a 50 ms timer that may be put off by a
    // further 1000 ms.
    for (uint32_t tolerance : {0u, 1000u}) {
        SCOPED_TRACE(tolerance);
        // A new window for each round, so the second cannot pass on the first one's count.
        HWND window = CreateWindowExW(0, L"QuorimoTimerTest", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(set_coalescable_timer(window, 1, 50, tolerance));
        EXPECT_TRUE(wait_for_timer(window, 10000));
        DestroyWindow(window);
    }
    UnregisterClassW(L"QuorimoTimerTest", GetModuleHandleW(nullptr));
}

}  // namespace
