// Starting and killing a helper program from a test: posix_spawn and SIGKILL
// natively, CreateProcessW and TerminateProcess on Windows. A killed child
// gets no chance to finish what it was doing, which is what crash tests need.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

struct ChildProcess {
    intptr_t id;  // the pid natively, the process handle on Windows; 0 when none
};

// `file_name` in the folder of the running test program, where the build
// puts every executable.
std::filesystem::path path_beside_this_program(const std::string& file_name);

// Starts `program` without arguments, with `working_folder` as its current
// folder. Returns false when it could not be started.
[[nodiscard]] bool start_child(const std::filesystem::path& program, const std::filesystem::path& working_folder,
                               ChildProcess* out);

// Kills the child at once and returns only when it has ended, so that the
// files it held are closed. Does nothing for a child that is not running.
void kill_child(ChildProcess* child);
