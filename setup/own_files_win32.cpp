// Which uninstall.exe is the setup's own: a copy of this program carries
// its version information, whose "ProductName" and "OriginalFilename" name
// Quorimo and QuorimoSetup.exe, as every build of it has. The version calls
// live in version.dll, outside the KnownDLLs, so they are looked up from the
// system folder when needed (system_calls_win32.h), never imported.
#include "setup/setup_win32.h"

#include <cstdlib>

#include "platform/system_calls_win32.h"
#include "setup/setup_operations.h"
#include "text/wide_text.h"

namespace {

constexpr DWORD VERSION_INFO_LIMIT = 64 * 1024;  // a version resource is a few KiB

typedef DWORD(WINAPI* GetVersionSize)(LPCWSTR, LPDWORD);
typedef BOOL(WINAPI* GetVersionInfo)(LPCWSTR, DWORD, DWORD, LPVOID);
typedef BOOL(WINAPI* QueryVersionValue)(LPCVOID, LPCWSTR, LPVOID*, PUINT);

// Whether the string `key` of the US English table equals `expected`.
bool version_string_is(QueryVersionValue query, const void* info, const wchar_t* key, const char16_t* expected) {
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!query(info, key, reinterpret_cast<void**>(&value), &length) || value == nullptr) return false;
    return texts_equal(as_char16(value), expected);
}

}  // namespace

bool is_own_setup_program(const char16_t* path) {
    auto get_size = reinterpret_cast<GetVersionSize>(system_function(L"version.dll", "GetFileVersionInfoSizeW"));
    auto get_info = reinterpret_cast<GetVersionInfo>(system_function(L"version.dll", "GetFileVersionInfoW"));
    auto query = reinterpret_cast<QueryVersionValue>(system_function(L"version.dll", "VerQueryValueW"));
    if (get_size == nullptr || get_info == nullptr || query == nullptr) return false;
    DWORD ignored = 0;
    DWORD size = get_size(as_wchar(path), &ignored);
    if (size == 0 || size > VERSION_INFO_LIMIT) return false;
    void* info = malloc(size);
    bool own = info != nullptr && get_info(as_wchar(path), 0, size, info) &&
               version_string_is(query, info, L"\\StringFileInfo\\040904B0\\ProductName", u"Quorimo") &&
               version_string_is(query, info, L"\\StringFileInfo\\040904B0\\OriginalFilename", u"QuorimoSetup.exe");
    free(info);
    return own;
}
