// Device-form prefixes of Windows paths; see device_path.h.
#include "text/device_path.h"

#include <cstdint>

namespace {

bool is_separator(char16_t unit) { return unit == u'\\' || unit == u'/'; }

bool is_ascii_letter(char16_t unit) { return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z'); }

// "\\?\" or "\\.\" with either slash in every place.
bool has_device_prefix(const char16_t* path) {
    return is_separator(path[0]) && is_separator(path[1]) && (path[2] == u'?' || path[2] == u'.') &&
           is_separator(path[3]);
}

bool is_unc_marker(const char16_t* rest) {
    return (rest[0] == u'U' || rest[0] == u'u') && (rest[1] == u'N' || rest[1] == u'n') &&
           (rest[2] == u'C' || rest[2] == u'c') && is_separator(rest[3]);
}

// Moves the text from `from` on to `to` (to < from), terminator included.
void shift_left(char16_t* to, const char16_t* from) {
    int32_t i = 0;
    do {
        to[i] = from[i];
    } while (from[i++] != 0);
}

}  // namespace

bool drop_device_prefix(char16_t* path) {
    if (!has_device_prefix(path)) return true;
    char16_t* rest = path + 4;
    if (is_ascii_letter(rest[0]) && rest[1] == u':' && is_separator(rest[2])) {
        shift_left(path, rest);
        return true;
    }
    if (is_unc_marker(rest)) {
        // "\\?\UNC\server\share" -> "\\server\share": keep two separators.
        path[0] = u'\\';
        path[1] = u'\\';
        shift_left(path + 2, rest + 4);
        return true;
    }
    return false;
}
