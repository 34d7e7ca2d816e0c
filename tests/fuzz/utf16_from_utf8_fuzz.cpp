// UTF-8 of any bytes (NUL included) into UTF-16, at every capacity up to
// what it needs: the result is exactly what a decoder written out from the
// definition gives (strict: no overlong forms, surrogates or values above
// U+10FFFF), or -1 for invalid input; a capacity too small gives -1 and
// never writes past it; a valid result converts back to the same bytes.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "text/utf_convert.h"

// The code points of `bytes`, or false when they are not strict UTF-8.
static bool reference_decode(const std::string& bytes, std::u16string* out) {
    out->clear();
    size_t i = 0;
    while (i < bytes.size()) {
        uint32_t b = static_cast<uint8_t>(bytes[i]);
        uint32_t cp, need, min;
        if (b < 0x80) {
            cp = b, need = 0, min = 0;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F, need = 1, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F, need = 2, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07, need = 3, min = 0x10000;
        } else {
            return false;
        }
        if (i + need >= bytes.size()) return false;  // cut short
        for (uint32_t k = 1; k <= need; k++) {
            uint32_t c = static_cast<uint8_t>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *out += static_cast<char16_t>(0xD800 + (cp >> 10));
            *out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *out += static_cast<char16_t>(cp);
        }
        i += need + 1;
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::u16string expected;
    const bool valid = reference_decode(bytes, &expected);
    const int32_t needed = static_cast<int32_t>(expected.size()) + 1;
    const int32_t guard = 4;
    const int32_t largest = valid ? needed + 2 : static_cast<int32_t>(size) + 2;
    for (int32_t capacity : {0, 1, needed - 1, needed, largest}) {
        if (capacity < 0) continue;
        std::vector<char16_t> out(static_cast<size_t>(capacity + guard), u'\xA5A5');
        int32_t got = utf16_from_utf8(out.data(), capacity, bytes.data(), static_cast<int32_t>(size));
        for (int32_t k = capacity; k < capacity + guard; k++) FUZZ_CHECK(out[static_cast<size_t>(k)] == u'\xA5A5');
        if (!valid || capacity < needed) {
            FUZZ_CHECK(got == -1);
            continue;
        }
        FUZZ_CHECK(got == needed - 1);
        FUZZ_CHECK(std::u16string(out.data(), static_cast<size_t>(got)) == expected);
        FUZZ_CHECK(out[static_cast<size_t>(got)] == 0);
        if (expected.find(u'\0') == std::u16string::npos) {
            std::vector<char> back(size + 1);
            FUZZ_CHECK(utf8_from_utf16(back.data(), static_cast<int32_t>(size) + 1, out.data()) ==
                       static_cast<int32_t>(size));
            FUZZ_CHECK(std::string(back.data(), size) == bytes);
        }
    }
    return 0;
}
