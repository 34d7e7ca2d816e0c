// The restart registration as the system receives it: the test puts a
// recorder in its own import of RegisterApplicationRestart (Wine accepts
// every registration and cannot report it back) and checks the conditions.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/shell_state.h"

// The import slot that the call in shell_state_win32.cpp goes through.
extern "C" HRESULT(WINAPI* __imp_RegisterApplicationRestart)(PCWSTR, DWORD);

namespace {

std::wstring registered_arguments;
DWORD registered_flags = 0;

HRESULT WINAPI record_registration(PCWSTR arguments, DWORD flags) {
    registered_arguments = arguments != nullptr ? arguments : L"";
    registered_flags = flags;
    return S_OK;
}

// Puts `function` into the import slot and returns what was there.
HRESULT(WINAPI* swap_import(HRESULT(WINAPI* function)(PCWSTR, DWORD)))(PCWSTR, DWORD) {
    auto* slot = &__imp_RegisterApplicationRestart;
    DWORD old_protection = 0;
    VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &old_protection);
    auto previous = *slot;
    *slot = function;
    VirtualProtect(slot, sizeof(*slot), old_protection, &old_protection);
    return previous;
}

// A reboot alone, or a crash or hang, never brings the app back: only the
// Restart Manager closing it for an update does.
TEST(RestartRegistration, AsksForARestartOnlyAfterAnUpdateClosedTheApp) {
    auto original = swap_import(record_registration);
    bool registered = platform_register_restart(u"--minimized --data-dir \"D:\\data\"");
    swap_import(original);
    EXPECT_TRUE(registered);
    EXPECT_EQ(registered_arguments, L"--minimized --data-dir \"D:\\data\"");
    EXPECT_EQ(registered_flags, static_cast<DWORD>(RESTART_NO_CRASH | RESTART_NO_HANG | RESTART_NO_REBOOT));
}

}  // namespace
