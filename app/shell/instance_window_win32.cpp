// The instance's name and its window; see instance_window_win32.h.
#include "shell/instance_window_win32.h"

#include "data/text_file.h"
#include "engine/command_line.h"
#include "platform/final_path_win32.h"
#include "platform/win32_text.h"
#include "shared/program_names.h"
#include "shell/data_folder_win32.h"
#include "text/full_path.h"

uint32_t instance_hash_of(const char16_t* data_dir_arg) {
    char16_t folder[DATA_DIR_CAPACITY];
    if (!compose_data_folder(folder, data_dir_arg)) return folder_identity_hash(u"");
    char16_t resolved[FULL_PATH_CAPACITY];
    return folder_identity_hash(resolve_final_path(resolved, FULL_PATH_CAPACITY, folder) ? resolved : folder);
}

HWND find_instance_window(uint32_t hash) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, as_wchar(MAIN_WINDOW_CLASS), nullptr)) != nullptr) {
        uintptr_t property = reinterpret_cast<uintptr_t>(GetPropW(window, INSTANCE_PROPERTY));
        if (static_cast<uint32_t>(property) == hash) return window;
    }
    return nullptr;
}
