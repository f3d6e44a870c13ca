/*
 * Runs the game binary as a child process and collects its exit status, output and peak memory.
 * Each run has a temporary folder of its own: the input is written there as a file, the child's
 * output streams go to files beside it, and these are read back once the child has been waited
 * for. Files hold output of any length, so the child never stalls on a full pipe. The texts are
 * copied into the result before the folder is removed.
 */
#include "support/RunCabRide.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cr::test {

std::string RunResult::LastLine() const {
    std::string text = out;
    // Trailing newlines go first, or the last line would be empty: "a\nb\n" gives "b". Text
    // without a newline is returned whole.
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    std::size_t newline = text.rfind('\n');
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cab-ride-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own writable buffer.
    char* made = mkdtemp(pattern.data());
    path_ = made ? made : "";
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& content) const {
    std::string file = path_ + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

namespace {

// Starts the game binary with its standard streams on files of `io`.
pid_t StartCabRide(const std::vector<std::string>& args, const TempDir& io, const std::string& input) {
    std::string inPath = io.Write("stdin", input);
    std::string outPath = io.path() + "/stdout";
    std::string errPath = io.path() + "/stderr";
    std::fflush(nullptr); // else the child writes out this process's buffered output a second time
    pid_t child = fork();
    if (child == 0) {
        std::freopen(inPath.c_str(), "r", stdin);
        std::freopen(outPath.c_str(), "w", stdout);
        std::freopen(errPath.c_str(), "w", stderr);
        std::vector<char*> argv;
        std::string exe = CAB_RIDE_EXE;
        argv.push_back(exe.data());
        // execv takes pointers to writable characters, so the constant arguments are copied; the
        // copies must stay alive until the call.
        std::vector<std::string> copies = args;
        for (std::string& arg : copies) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream flushing
        // inherited from the test process.
        _exit(127);
    }
    return child;
}

RunResult Finished(int status, const struct rusage& usage, const TempDir& io) {
    RunResult result;
    result.peakKilobytes = usage.ru_maxrss;
    // A run ended by a signal reports 128 plus its number, as shells do: SIGKILL is 9, giving 137.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFile(io.path() + "/stdout");
    result.err = ReadFile(io.path() + "/stderr");
    return result;
}

} // namespace

RunResult RunCabRideAlongside(const std::vector<std::string>& args, const std::function<void(int pid)>& whileRunning,
                              std::chrono::milliseconds grace) {
    TempDir io;
    pid_t child = StartCabRide(args, io, "");
    whileRunning(static_cast<int>(child));
    // The grace period starts only after the callback has returned, however long that took.
    const auto deadline = std::chrono::steady_clock::now() + grace;
    int status = 0;
    struct rusage usage {};
    // With WNOHANG, wait4 returns 0 while the child still runs, so this looks again about every 10
    // ms.
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            // This wait blocks until the killed child is reaped, and fills in the status and usage
            // that Finished reads.
            wait4(child, &status, 0, &usage);
            break;
        }
        usleep(10000);
    }
    return Finished(status, usage, io);
}

RunResult RunCabRide(const std::vector<std::string>& args, const std::string& input) {
    TempDir io;
    pid_t child = StartCabRide(args, io, input);
    int status = 0;
    struct rusage usage {};
    // Waits without a time limit, so this call is for runs that end by themselves.
    wait4(child, &status, 0, &usage);
    return Finished(status, usage, io);
}

} // namespace cr::test
