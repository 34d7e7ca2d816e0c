// One value of the current user's registry (under Wine, the prefix's own),
// read before a test changes it and written back afterwards, so that a test
// leaves the registry as it found it. Windows only.
#pragma once
#include "platform/win32_api.h"

#include <vector>

struct RegistryValue {
    const wchar_t* subkey;  // under HKEY_CURRENT_USER
    const wchar_t* name;
    bool present;
    DWORD type;
    std::vector<BYTE> data;
};

// The value `name` of HKEY_CURRENT_USER\`subkey`; not present (no data) when
// the key or the value is missing or the value is longer than 4096 bytes.
RegistryValue read_registry_value(const wchar_t* subkey, const wchar_t* name);

// Sets the value to `value.type` and `value.data`, creating the key, or
// deletes it when `value.present` is false (a missing value stays missing).
// Returns false when the key cannot be opened or the value not set.
[[nodiscard]] bool write_registry_value(const RegistryValue& value);
