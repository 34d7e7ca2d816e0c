// Windows paths that arrive in the device form ("\\?\C:\dir", "\\.\C:\dir",
// "\\?\UNC\server\share\dir") name the same file as their ordinary form,
// but the system reports processes, shortcuts and folders in the ordinary
// form only. Paths that are stored or compared are brought to that form.
#pragma once

// Rewrites `path` in place: "\\?\" or "\\.\" (either slash) before a drive
// path ("X:" and a separator) is dropped, and the same prefix before "UNC" and
// a separator becomes the "\\" of a network path. A path without such a
// prefix stays as it is. False, with `path` unchanged, for a device path of
// any other kind (a volume name, a device): it names no folder to use.
bool drop_device_prefix(char16_t* path);
