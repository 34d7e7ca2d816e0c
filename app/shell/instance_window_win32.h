// Finding the running instance of a data folder: its main window carries
// the folder's hash in the window property "dir".
#pragma once
#include <cstdint>

#include "platform/win32_api.h"

// The window property that names the instance: the data_dir_hash of the
// --data-dir text, as the property's handle value.
constexpr wchar_t INSTANCE_PROPERTY[] = L"dir";

// The first "QuorimoWnd" window whose "dir" property is `hash`, or none.
HWND find_instance_window(uint32_t hash);
