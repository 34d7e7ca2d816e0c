// The system's own notification area for notify_icon.h.
#include "platform/win32_api.h"

#include <shellapi.h>

#include "platform/notify_icon.h"

bool platform_shell_notify_icon(uint32_t message, NOTIFYICONDATAW* data) {
    return Shell_NotifyIconW(message, data) != FALSE;
}
