// Reading and writing back one current-user registry value for tests.
#include "support/registry_value_win32.h"

// The result keeps the two pointers, not copies, so both strings must outlive it.
RegistryValue read_registry_value(const wchar_t* subkey, const wchar_t* name) {
    RegistryValue value{subkey, name, false, 0, std::vector<BYTE>(4096)};
    DWORD size = static_cast<DWORD>(value.data.size());
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        // A value longer than the buffer makes the query fail with ERROR_MORE_DATA, which leaves
        // present false.
        value.present = RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    // A failed query may still have changed size, so it counts only on success.
    value.data.resize(value.present ? size : 0);
    return value;
}

bool write_registry_value(const RegistryValue& value) {
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, value.subkey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    bool written = true;
    if (value.present) {
        written = RegSetValueExW(key, value.name, 0, value.type, value.data.data(),
                                 static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
    } else {
        // Deleting a value that is already missing returns an error, so the result is not counted.
        RegDeleteValueW(key, value.name);
    }
    RegCloseKey(key);
    return written;
}
