#pragma once
#include <cstdio>
#include <string>

namespace cr {

// The `--trace` destination: a file or standard output, one line per event, flushed as written
// so the trace can be followed while the game runs.
class TraceFile {
public:
    TraceFile() = default;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    ~TraceFile();

    // Opens `path` ("-" = standard output) and installs it as the trace sink. False when the
    // file cannot be created.
    bool Open(const std::string& path);
    void Close();

private:
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
};

} // namespace cr
