// The lock that lets one setup action per user run at a time: a mutex in
// the session's namespace named after the user's security identifier, so
// that another user's setup neither waits for this one nor can take its
// name. The thread that runs the action owns it.
#include "setup/setup_win32.h"

#include <sddl.h>

#include "setup/setup_operations.h"
#include "text/text_format.h"

namespace {

constexpr int32_t LOCK_NAME_CAPACITY = 256;

// "Local\QuorimoSetup-" and the user's SID as text into `out`; false when
// the SID cannot be had.
bool lock_name(char16_t* out) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    alignas(TOKEN_USER) uint8_t buffer[256];
    DWORD size = 0;
    wchar_t* sid_text = nullptr;
    bool named = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) &&
                 ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid_text);
    CloseHandle(token);
    if (named) {
        named = format_text(out, LOCK_NAME_CAPACITY, u"Local\\QuorimoSetup-%ls", as_char16(sid_text)) >= 0;
        LocalFree(sid_text);
    }
    return named;
}

}  // namespace

SetupLock take_setup_lock(uint32_t timeout_ms) {
    SetupLock lock = {nullptr, true};
    char16_t name[LOCK_NAME_CAPACITY];
    // Without a name there is nothing to share a lock with: the action runs.
    if (!lock_name(name)) return lock;
    lock.mutex = CreateMutexW(nullptr, FALSE, as_wchar(name));
    if (lock.mutex == nullptr) return lock;
    // An abandoned lock is taken over: the setup that held it has ended.
    DWORD waited = WaitForSingleObject(lock.mutex, timeout_ms);
    lock.held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    if (!lock.held) {
        CloseHandle(lock.mutex);
        lock.mutex = nullptr;
    }
    return lock;
}

void release_setup_lock(SetupLock* lock) {
    if (lock->mutex == nullptr) return;
    ReleaseMutex(lock->mutex);
    CloseHandle(lock->mutex);
    lock->mutex = nullptr;
}
