// The setup program's window: shows the pages of `SetupState` and runs the
// install or uninstall action (setup_operations.h) from its main button, on
// a thread of its own (setup_action_thread_win32.h) so that the window keeps
// answering meanwhile.
// QuorimoSetup imports only DLLs that the system always takes from its own
// folder (KERNEL32, USER32, GDI32, ADVAPI32, SHELL32, ole32, OLEAUT32,
// msvcrt), so that a DLL planted beside the downloaded setup is never
// loaded: anything else (DwmSetWindowAttribute in dwmapi.dll,
// LresultFromObject in oleacc.dll) is reached at run time through
// system_function (platform/system_calls_win32.h), after the program has
// restricted its DLL search.
#pragma once
#include <cstdint>

#include "setup/setup_state.h"

// Creates the window for `setup` (the page in setup->page), shows it with
// `show_command` (the SW_ value the program was started with) and runs the
// message loop until the window is destroyed. Returns false, without a
// loop, when the window cannot be created; the caller then ends with 1.
bool run_setup_window(SetupState* setup, int32_t show_command);
