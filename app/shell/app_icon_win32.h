// The window icons, drawn at run time from draw_app_icon's pixels at the
// sizes the system asks for, so they always match the icon resource.
#pragma once
#include <cstdint>

#include "platform/win32_api.h"

#include "ui/thumb_buttons.h"
#include "ui/tray_view.h"

// An icon of `size` pixels drawn by draw_app_icon, or null when a bitmap or
// the icon could not be made.
HICON make_app_icon(int32_t size);

// The notification-area icon of `view`, `size` pixels, drawn by
// draw_tray_picture, in the theme's colours while high contrast is on; null
// when a bitmap or the icon could not be made.
HICON make_tray_icon(int32_t size, const TrayView* view);

// Thumbnail button `button`'s icon of `size` pixels (draw_thumb_button),
// mapped as make_tray_icon's; null when it could not be made.
HICON make_thumb_icon(int32_t size, const ThumbButtonView* button);

// Gives `window` its small and big icons at the sizes the system asks for at
// `dpi`, and destroys the icons they replace.
void update_window_icon(HWND window, int32_t dpi);
