// Child processes on Linux: posix_spawn with a working folder, SIGKILL and
// waitpid.
#include "support/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

std::filesystem::path path_beside_this_program(const std::string& file_name) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, self is empty and the result is the bare file name, relative
    // to the current folder.
    return self.parent_path() / file_name;
}

bool start_child(const std::filesystem::path& program, const std::filesystem::path& working_folder, ChildProcess* out) {
    *out = ChildProcess{0};
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    // The child changes folder before it runs the program, so a relative program path would be
    // looked up from working_folder.
    bool started = posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str()) == 0 &&
                   posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (started) out->id = pid;
    return started;
}

void kill_child(ChildProcess* child) {
    if (child->id == 0) return;
    pid_t pid = static_cast<pid_t>(child->id);
    kill(pid, SIGKILL);
    int status;
    // A signal can interrupt the wait, which is then repeated; waiting also reaps the child, so no
    // zombie stays.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The system may reuse the pid, so a second call must not signal it.
    child->id = 0;
}
