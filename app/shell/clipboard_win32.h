// Text onto the clipboard, as CF_UNICODETEXT.
#pragma once
#include <cstdint>

#include "platform/win32_api.h"

// Replaces the clipboard's contents with the `length` units of `text`, owned
// by `owner`. False, with the clipboard as it was where it could be opened,
// when it stays held by another program or memory runs out.
bool put_text_on_clipboard(HWND owner, const char16_t* text, int32_t length);
