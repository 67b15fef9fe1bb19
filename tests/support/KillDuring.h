#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace islands::test {

/// Runs `work` in a forked process that writes an int step count to the file descriptor it is
/// given as it goes, and kills it with SIGKILL once it reported `until` steps and `extraMicros`
/// more passed, as a crash or a pulled plug would. The child may also kill itself earlier.
/// Returns an empty string when the child died of a signal, else what went wrong.
inline std::string KillDuring(const std::function<void(int reportFd)>& work, int until,
                              int extraMicros) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        ::close(fds[0]);
        work(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    int reported = 0;
    while (reported < until && ::read(fds[0], &reported, sizeof reported) == sizeof reported) {
    }
    if (extraMicros > 0) ::usleep(static_cast<useconds_t>(extraMicros));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    if (WIFSIGNALED(status)) return "";
    return "the child exited with " + std::to_string(WEXITSTATUS(status));
}

}  // namespace islands::test
