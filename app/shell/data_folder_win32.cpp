// The data folder's path; see data_folder_win32.h.
#include "shell/data_folder_win32.h"

#include "engine/start_up.h"
#include "platform/win32_api.h"
#include "platform/win32_text.h"

bool compose_data_folder(char16_t* out, const char16_t* data_dir_arg) {
    char16_t appdata[APPDATA_CAPACITY];
    DWORD length = GetEnvironmentVariableW(L"APPDATA", as_wchar(appdata), APPDATA_CAPACITY);
    // The call returns 0 for an unset or empty variable, and the needed size, terminator included,
    // when the buffer is too small; in both cases appdata holds no usable path.
    bool have_appdata = length >= 1 && length <= APPDATA_CAPACITY - 1;
    return compose_data_dir(out, data_dir_arg, have_appdata ? appdata : nullptr);
}
