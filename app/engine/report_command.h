// The whole of `--report` but its printing: the data folder read, the
// report or the message that says why there is none, and the exit code.
#pragma once
#include "engine/remote_request.h"
#include "engine/report_format.h"

// Runs the REMOTE_REPORT `request` over the data folder `dir` (empty when
// none is known) as seen on `today`. Returns EXIT_DONE with the report in
// `out`, or another RemoteExitCode with one line for standard error in
// `error`: EXIT_NO_PROJECT for a --project that names no project,
// EXIT_NO_DATA when the folder does not exist or could not be read whole
// (out of memory included). The caller frees both texts.
int run_report(const RemoteRequest* request, const char16_t* dir, DayNumber today, ReportText* out, ReportText* error);
