// `quorimo.exe --report`: the default data folder or --data-dir's, today's
// date from the local clock, and the printing; the rest is run_report.
#pragma once
#include "engine/command_line.h"
#include "engine/remote_request.h"

// Runs the REMOTE_REPORT `request` and returns the process's exit code
// (RemoteExitCode): the report on standard output, a failure's message on
// standard error.
int run_report_command(const RemoteRequest* request, const CommandLine* options);
