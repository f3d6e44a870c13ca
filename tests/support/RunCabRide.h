#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace cr::test {

// A finished run of the game binary.
struct RunResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
    // The most memory the run held at once, kilobytes (its peak resident set).
    long peakKilobytes = 0;
    // The last line of standard output (the result line).
    std::string LastLine() const;
};

// A temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes `content` to `name` inside the folder and returns the file's path.
    std::string Write(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};

// Runs the game binary with `args` (no shell involved in the arguments), feeding `input` on
// standard input.
RunResult RunCabRide(const std::vector<std::string>& args, const std::string& input = "");

// As RunCabRide, for a test that acts on the running game: `whileRunning` gets the child's
// process id once it has started; after it returns the game has `grace` to end by itself before
// it is killed (exit status 137), so a run that does not end never hangs the test.
RunResult RunCabRideAlongside(const std::vector<std::string>& args, const std::function<void(int pid)>& whileRunning,
                              std::chrono::milliseconds grace);

std::string ReadFile(const std::string& path);

} // namespace cr::test
