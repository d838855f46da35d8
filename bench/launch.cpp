// Starts a probe and rewrites the times it reports ("t.NAME=" and the monotonic clock in ns) as
// "NAME=" milliseconds since the moment just before the probe was started, so that loading the
// program and its libraries counts too.
//
//   tarpen-bench-launch COMMAND [ARGS...]
//
// Lines without times pass through. Ends with the probe's exit status; 1 if it gave no "ready"
// line, 124 if it had not ended within TARPEN_BENCH_TIMEOUT seconds (default 60).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so the probe runs with the launcher's own environment.
extern char** environ;

namespace {

long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Fields are split on whitespace and joined with single spaces. With startNs 1000000000,
// "t.shown=1012500000" becomes "shown=12.500". A time of 0 becomes -1.000.
std::string rewrite(const std::string& line, long long startNs) {
    std::istringstream fields(line);
    std::string field;
    std::string out;
    while (fields >> field) {
        const std::size_t equals = field.find('=');
        if (field.rfind("t.", 0) == 0 && equals != std::string::npos) {
            const long long ns = std::atoll(field.c_str() + equals + 1);
            char ms[64];
            std::snprintf(ms, sizeof ms, "%.3f", ns == 0 ? -1.0 : double(ns - startNs) / 1e6);
            field = field.substr(2, equals - 1) + ms;
        }
        out += out.empty() ? field : " " + field;
    }
    return out;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGS...]\n", argv[0]);
        return 2;
    }
    const char* timeoutText = std::getenv("TARPEN_BENCH_TIMEOUT");
    // The setting is in whole seconds. The deadline counts from the moment just before the probe
    // is started.
    const long long timeoutNs = (timeoutText ? std::atoll(timeoutText) : 60) * 1'000'000'000LL;

    int out[2];
    // The descriptors close on exec. The child therefore keeps only the write end that was
    // duplicated onto its stdout.
    if (pipe2(out, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        return 1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);

    const long long startNs = nowNs();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With its own write end closed, the parent's read returns end-of-file once the probe closes
    // its stdout.
    close(out[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[1], std::strerror(spawned));
        return 1;
    }

    std::string pending;
    bool ready = false;
    bool timedOut = false;
    for (;;) {
        const long long left = startNs + timeoutNs - nowNs();
        if (left <= 0) {
            timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd poll{out[0], POLLIN, 0};
        // One millisecond is added, so a wait of under a millisecond does not become a zero
        // timeout. For example, 500000 ns left gives 0 + 1 = 1 ms.
        const int ready_fds = ::poll(&poll, 1, static_cast<int>(left / 1'000'000 + 1));
        if (ready_fds < 0 && errno == EINTR)
            continue;
        // A poll timeout goes back to the deadline check at the top of the loop.
        if (ready_fds <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // End-of-file or a read error ends the reading. A last line without a newline is never
        // printed.
        if (got <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            // Once any line has begun with "ready", the probe counts as having reported.
            ready = ready || line.rfind("ready", 0) == 0;
            std::printf("%s\n", rewrite(line, startNs).c_str());
            std::fflush(stdout);
        }
    }
    close(out[0]);

    int status = 0;
    // The probe is reaped even after a SIGKILL, retrying while the wait is interrupted.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A timeout is reported before the signal check, so the SIGKILL sent on timeout gives 124 and
    // not 137.
    if (timedOut) {
        std::fprintf(stderr, "%s did not end within the time allowed\n", argv[1]);
        return 124;
    }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "%s was ended by signal %d\n", argv[1], WTERMSIG(status));
        // As shells report it: SIGSEGV (11) gives 139.
        return 128 + WTERMSIG(status);
    }
    if (!ready) {
        std::fprintf(stderr, "%s reported nothing\n", argv[1]);
        return 1;
    }
    return WEXITSTATUS(status);
}
