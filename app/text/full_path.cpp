// The plain spelling of full paths; see full_path.h. The text only ever
// gets shorter, so it is rewritten front to back in place.
#include "text/full_path.h"

#include "text/device_path.h"
#include "text/wide_text.h"

namespace {

bool is_separator(char16_t unit) { return unit == u'\\' || unit == u'/'; }

bool is_ascii_letter(char16_t unit) { return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z'); }

// The end of the segment that starts at `start`.
int32_t segment_end(const char16_t* path, int32_t start) {
    int32_t end = start;
    while (path[end] != 0 && !is_separator(path[end])) end++;
    return end;
}

int32_t skip_separators(const char16_t* path, int32_t at) {
    while (is_separator(path[at])) at++;
    return at;
}

// Where the text after the root starts, or -1 when `path` has no root.
int32_t after_root(const char16_t* path) {
    if (is_ascii_letter(path[0]) && path[1] == u':' && is_separator(path[2])) return 3;
    if (!is_separator(path[0]) || !is_separator(path[1])) return -1;
    int32_t server = skip_separators(path, 2);
    int32_t server_end = segment_end(path, server);
    int32_t share = skip_separators(path, server_end);
    int32_t share_end = segment_end(path, share);
    if (server_end == server || share_end == share) return -1;
    // A server "?" or "." would read as a device prefix ("\\?\C:").
    if (server_end == server + 1 && (path[server] == u'?' || path[server] == u'.')) return -1;
    return share_end;
}

// Copies units [from, to) of `path` to `at`, which is never after `from`.
int32_t move_units(char16_t* path, int32_t at, int32_t from, int32_t to) {
    while (from < to) path[at++] = path[from++];
    return at;
}

}  // namespace

bool plain_full_path(char16_t* path) {
    char16_t original[FULL_PATH_CAPACITY];
    if (!text_copy(original, FULL_PATH_CAPACITY, path)) return false;
    if (!drop_device_prefix(path) || after_root(path) < 0) {
        text_copy(path, FULL_PATH_CAPACITY, original);
        return false;
    }
    int32_t read = after_root(path);
    int32_t written = 0;
    if (path[1] == u':') {
        written = move_units(path, 0, 0, 2);
        path[written++] = u'\\';
    } else {
        // "\\server\share": the server and the share, one separator between.
        int32_t server = skip_separators(path, 2);
        int32_t share = skip_separators(path, segment_end(path, server));
        path[0] = u'\\';
        path[1] = u'\\';
        written = move_units(path, 2, server, segment_end(path, server));
        path[written++] = u'\\';
        written = move_units(path, written, share, read);
    }
    int32_t root = written;
    for (int32_t start = skip_separators(path, read); path[start] != 0;) {
        int32_t end = segment_end(path, start);
        int32_t length = end - start;
        if (length == 2 && path[start] == u'.' && path[start + 1] == u'.') {
            while (written > root && path[written - 1] != u'\\') written--;
            if (written > root) written--;  // the separator before the dropped segment
        } else if (!(length == 1 && path[start] == u'.')) {
            if (path[written - 1] != u'\\') path[written++] = u'\\';
            written = move_units(path, written, start, end);
        }
        start = skip_separators(path, end);
    }
    path[written] = 0;
    return true;
}
