// peak-memory-of PROGRAM [ARGS...]: runs PROGRAM (its output dropped) and prints one line,
//   peak_rss_kb K launcher_rss_kb L exit S
// K being the program's own peak resident memory (wait4's usage of that child alone) and L this
// launcher's own at the moment it started the program. The kernel carries a process's peak across
// exec, so a child's peak is never below its parent's at the spawn: measured from a big process
// (a benchmark holding a GL context and whole levels) the figure is the parent's. Started from
// this launcher, whose peak is a few megabytes, it is the program's own whenever K exceeds L.
// Exit status: 0 when the program ran and exited 0, 1 otherwise.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// This process's peak resident memory in KiB (VmHWM), or -1 when it cannot be read.
long OwnPeakKilobytes() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return -1;
    }
    long kilobytes = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) {
            break;
        }
    }
    std::fclose(status);
    return kilobytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: peak-memory-of PROGRAM [ARGS...]\n");
        return 1;
    }
    const long launcherKilobytes = OwnPeakKilobytes();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("peak-memory-of: fork");
        return 1;
    }
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("peak-memory-of: wait4");
        return 1;
    }
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::printf("peak_rss_kb %ld launcher_rss_kb %ld exit %d\n", usage.ru_maxrss, launcherKilobytes, exitStatus);
    return exitStatus == 0 ? 0 : 1;
}
