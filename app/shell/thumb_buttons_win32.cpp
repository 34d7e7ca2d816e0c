// The thumbnail buttons; see thumb_buttons_win32.h. The taskbar draws the
// icons it was given for as long as it shows them, so each stays alive
// until the next call has replaced it.
#include "platform/win32_api.h"
#include "platform/win32_text.h"

#include <shobjidl.h>

#include "shell/shell_handles_win32.h"
#include "shell/thumb_buttons_win32.h"

#include "platform/system_calls_win32.h"
#include "platform/thumb_bar.h"
#include "shell/app_icon_win32.h"
#include "text/wide_text.h"
#include "ui/thumb_buttons.h"

namespace {

constexpr int32_t TIP_CAPACITY = 260;  // THUMBBUTTON's szTip

HICON shown_icons[THUMB_BUTTONS];

void release_icons(HICON (&icons)[THUMB_BUTTONS]) {
    for (HICON& icon : icons) {
        if (icon != nullptr) DestroyIcon(icon);
        icon = nullptr;
    }
}

// Gives the buttons of the state now to the taskbar; true when it took them.
bool push_buttons(AppState* app, bool add) {
    ITaskbarList3* taskbar = shell_handles.taskbar_list;
    if (taskbar == nullptr) return false;
    ThumbButtonView views[THUMB_BUTTONS];
    compose_thumb_buttons(app, views);
    int32_t size = system_metric_for_dpi(SM_CXSMICON, app->layout.dpi);
    THUMBBUTTON buttons[THUMB_BUTTONS] = {};
    HICON icons[THUMB_BUTTONS] = {};
    for (int32_t i = 0; i < THUMB_BUTTONS; i++) {
        icons[i] = make_thumb_icon(size, &views[i]);
        buttons[i].dwMask = THB_ICON | THB_TOOLTIP | THB_FLAGS;
        buttons[i].iId = static_cast<UINT>(views[i].command);
        buttons[i].hIcon = icons[i];
        text_copy(as_char16(buttons[i].szTip), TIP_CAPACITY, views[i].tip);
        buttons[i].dwFlags = views[i].enabled ? THBF_ENABLED : THBF_DISABLED;
    }
    bool taken = platform_thumb_bar_buttons(taskbar, shell_handles.main_window, add, THUMB_BUTTONS, buttons);
    if (!taken) {
        release_icons(icons);
        return false;
    }
    release_icons(shown_icons);
    for (int32_t i = 0; i < THUMB_BUTTONS; i++) shown_icons[i] = icons[i];
    app->thumb_state = app->round_state;
    return true;
}

}  // namespace

void add_thumb_buttons(AppState* app) { app->thumb_added = push_buttons(app, true) ? 1 : 0; }

void update_thumb_buttons(AppState* app) {
    // The buttons follow the Round's state alone.
    if (!app->thumb_added || app->thumb_state == app->round_state) return;
    push_buttons(app, false);  // a refused change is asked again at the next change
}

void redraw_thumb_buttons(AppState* app) {
    if (app->thumb_added) push_buttons(app, false);
}
