// The plain spelling of a full Windows path, so that the spellings of one
// folder that differ only in separators, "." and ".." segments or a
// trailing separator read alike. Only the text is looked at: what the file
// system adds (letter case, short names, links) is the platform's.
#pragma once
#include <cstdint>

// Room for a full path as the system may report it, terminator included.
constexpr int32_t FULL_PATH_CAPACITY = 1024;

// Rewrites the full path `path` in place to its plain spelling: the device
// prefix dropped (see drop_device_prefix), every '/' a '\', runs of
// separators one, "." segments gone, each ".." gone with the segment before
// it (never the root), and no separator at the end but the one of a drive's
// root ("C:\"). The root is a drive letter, a colon and a separator, or two
// separators, a server (not "?" or ".") and a share ("\\server\share").
// False, with `path` unchanged, for any other text (relative, "C:dir", a
// device) and for a path of FULL_PATH_CAPACITY units or more.
bool plain_full_path(char16_t* path);
