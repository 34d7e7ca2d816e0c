// The shell's window-system objects; see shell_handles_win32.h.
#include "shell/shell_handles_win32.h"

ShellHandles shell_handles;
