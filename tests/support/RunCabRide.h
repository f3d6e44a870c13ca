#pragma once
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

std::string ReadFile(const std::string& path);

} // namespace cr::test
