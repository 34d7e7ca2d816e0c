// The commanding side of a command (quorimo.exe --toggle, --status, ...):
// finds the running instance of the data folder, starts one for --toggle
// when none runs, sends the request and waits for its answer, prints what
// the command prints and returns its exit code. It never shows a window.
#pragma once
#include "engine/command_line.h"
#include "engine/remote_request.h"

// Runs `request` (any kind but REMOTE_NONE) for the instance of the data
// folder that `options`' --data-dir text picks (instance_hash_of) and
// returns the process's exit code (RemoteExitCode).
int run_remote_command(const RemoteRequest* request, const CommandLine* options);
