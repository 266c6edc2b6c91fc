#pragma once
// A station that dies in the middle of its work: the work runs in a child
// process, which is killed where it calls `stop`.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace clinora::ui::testing {

// Runs `work` in a forked child and kills the child once it calls `stop`
// (which never returns). True when the child got there and died by the
// signal; a child that ends without calling it is false, never a hang.
inline bool killedWhereItStops(const std::function<void(const std::function<void()>& stop)>& work) {
    int reached[2];
    if (::pipe(reached) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(reached[0]);
        ::close(reached[1]);
        return false;
    }
    if (child == 0) {
        ::close(reached[0]);
        work([&] {
            if (::write(reached[1], "x", 1) != 1) ::_exit(3);
            for (;;) ::pause();
        });
        ::_exit(2);
    }
    ::close(reached[1]);  // a child gone without stopping ends the read
    char c = 0;
    const bool stopped = ::read(reached[0], &c, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(child, &status, 0) == child;
    ::close(reached[0]);
    return stopped && reaped && WIFSIGNALED(status);
}

}  // namespace clinora::ui::testing
