// The path of a file or folder as the file system names it, so that every
// way of writing or reaching one (short names, links, a mapped drive) gives
// one text. The part of the path that exists is asked of the system; the
// rest, which nothing names otherwise yet, stays as written.
#pragma once
#include <cstdint>

// `path` made full against the current folder (GetFullPathNameW) and plain
// (plain_full_path); its longest leading part that exists replaced by the
// path the system reports for it when opened (GetFinalPathNameByHandleW:
// links followed, short names long, a mapped drive as its network path) or,
// when it cannot be opened, by its long form (GetLongPathNameW); the rest
// kept as written; plain again, into `out` (`capacity` units). Letter case
// stays as the system and the text give it. False, with `out` empty, when
// the path names a device, cannot be made full or plain, or the result does
// not fit.
bool resolve_final_path(char16_t* out, int32_t capacity, const char16_t* path);
