// A shell link's text properties; see link_property_win32.h.
#include "platform/link_property_win32.h"

#include "platform/win32_text.h"

namespace {

const IID PROPERTY_STORE_INTERFACE = {0x886D8EEB, 0x8CF2, 0x4446, {0x8D, 0x02, 0xCD, 0xBA, 0x1D, 0xBD, 0xCF, 0x99}};

}  // namespace

const PROPERTYKEY LINK_TITLE_KEY = {{0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}}, 2};
const PROPERTYKEY LINK_APP_USER_MODEL_ID_KEY = {
    {0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}}, 5};

// The link keeps its properties in a store reached through QueryInterface, which adds a reference
// that is released on both outcomes.
bool set_link_text_property(IShellLinkW* link, const PROPERTYKEY& key, const char16_t* text) {
    IPropertyStore* store = nullptr;
    if (FAILED(link->QueryInterface(PROPERTY_STORE_INTERFACE, reinterpret_cast<void**>(&store)))) return false;
    PROPVARIANT value = {};
    value.vt = VT_LPWSTR;  // the store copies the text
    // The cast only satisfies the non-const field. The text stays the caller's, so `value` must
    // not be cleared with PropVariantClear, which would free it.
    value.pwszVal = const_cast<wchar_t*>(as_wchar(text));
    // Commit runs only after SetValue succeeded.
    bool set = SUCCEEDED(store->SetValue(key, value)) && SUCCEEDED(store->Commit());
    store->Release();
    return set;
}
