// The taskbar's own thumbnail buttons for thumb_bar.h.
#include "platform/win32_api.h"

#include <shobjidl.h>

#include "platform/thumb_bar.h"

// `taskbar` is called through without a null check, so the caller must pass a live interface.
bool platform_thumb_bar_buttons(ITaskbarList3* taskbar, HWND window, bool add, uint32_t count, THUMBBUTTON* buttons) {
    HRESULT result = add ? taskbar->ThumbBarAddButtons(window, count, buttons)
                         : taskbar->ThumbBarUpdateButtons(window, count, buttons);
    // Any non-negative HRESULT counts as success, S_FALSE included.
    return SUCCEEDED(result);
}
