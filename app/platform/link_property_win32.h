// The text properties of a shell link that both programs set: the title of
// a jump-list task and the AppUserModelID of the installed shortcut, through
// the link's property store. Windows only.
#pragma once
#include "platform/win32_api.h"

#include <propsys.h>
#include <shobjidl.h>

// PKEY_Title and PKEY_AppUserModel_ID, spelled out so that no property-key
// library has to define them.
extern const PROPERTYKEY LINK_TITLE_KEY;
extern const PROPERTYKEY LINK_APP_USER_MODEL_ID_KEY;

// Sets the property `key` of `link` to `text` and commits it. False when the
// link has no property store or it refused either call.
bool set_link_text_property(IShellLinkW* link, const PROPERTYKEY& key, const char16_t* text);
