// A window for tests that need a real one: a popup of its own class, shown
// without activation, because under Wine without a window manager
// destroying an activated framed window waits seconds. Windows only.
#pragma once
#include "platform/win32_api.h"

#include <cstdint>

// Registers `class_name` with `procedure` (once per process; a second
// registration fails harmlessly) and creates a visible `width` x `height`
// popup of it with `create_param` as its creation parameter. None when no
// window can be made (no display).
HWND make_test_window(const wchar_t* class_name, WNDPROC procedure, int32_t width, int32_t height, void* create_param);
