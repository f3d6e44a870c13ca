#pragma once
#include <cstdio>
#include <string>

namespace cr {

// The `--trace` destination: a file or standard output, one line per event, flushed as written
// so the trace can be followed while the game runs. A trace that cannot be written completely
// (the disk is full, the file went away) is a failed run: the first failed write is kept as
// `error()`, and nothing more is written after it.
class TraceFile {
public:
    TraceFile() = default;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    ~TraceFile();

    // Opens `path` ("-" = standard output) and installs it as the trace sink. False when the
    // file cannot be created (`error()` says why).
    bool Open(const std::string& path);
    // Removes the sink and closes the file; a failure to close counts as a failed write.
    void Close();

    // Whether a line could not be written (or the file not closed); `error()` says why.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    void Write(const std::string& line);

    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::string error_;
};

} // namespace cr
