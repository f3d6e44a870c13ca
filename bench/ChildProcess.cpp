/*
 * Starts a program with its standard output on a pipe, passes the lines to the caller's callback
 * while it runs, then collects its exit status. Everything happens on the calling thread, so a
 * slow callback delays reading and the later time stamps.
 */
#include "ChildProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cr::bench {

int RunFollowingOutput(const std::string& binary, const std::vector<std::string>& args,
                       const std::vector<std::string>& environment,
                       const std::function<void(const std::string& line, double seconds)>& onLine, ChildErrors errors) {
    // The vectors point into `binary`, `args` and `environment`, which outlive the spawn.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable) {
        envp.push_back(*variable);
    }
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate must be made before the original descriptors are closed in the child.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    if (errors == ChildErrors::Dropped) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the pipe would never report end of file and the read
    // loop would hang after the child exits.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return -1;
    }
    FILE* output = fdopen(pipeEnds[0], "r");
    if (!output) {
        close(pipeEnds[0]);
    }
    char* line = nullptr;
    std::size_t capacity = 0;
    // getline reuses and grows one buffer, hence the single free after the loop.
    while (output && getline(&line, &capacity, output) >= 0) {
        onLine(std::string(line), std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::free(line);
    if (output) {
        // Closes the pipe's read end too, which the stream took over.
        std::fclose(output);
    }
    int status = 0;
    // Waiting comes after draining the pipe: a child blocked on a full pipe would never exit.
    if (waitpid(child, &status, 0) != child) {
        return -1;
    }
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace cr::bench
