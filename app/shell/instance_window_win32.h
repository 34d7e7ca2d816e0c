// Naming and finding the running instance of a data folder: the instance
// is named by its folder's identity, whichever way --data-dir writes the
// folder (or leaves it out for the default one), and its main window
// carries that name in the window property "dir".
#pragma once
#include <cstdint>

#include "platform/win32_api.h"

// The window property that names the instance: instance_hash_of its
// --data-dir text, as the property's handle value.
constexpr wchar_t INSTANCE_PROPERTY[] = L"dir";

// The name of the instance of the data folder that `data_dir_arg` picks
// (compose_data_folder): folder_identity_hash of the folder's
// resolve_final_path, or of the folder as composed when it cannot be
// resolved, or of the empty text when there is no folder. Two texts that
// reach one folder give one name, whether the folder exists yet or not.
uint32_t instance_hash_of(const char16_t* data_dir_arg);

// The first "QuorimoWnd" window whose "dir" property is `hash`, or none.
HWND find_instance_window(uint32_t hash);
