/*
 * Connects the trace sink to a C stream. Open installs a callback that holds `this`, and Close
 * removes it before the stream goes, so no traced line reaches a closed file. error_ keeps the
 * first failure until the next Open.
 */
#include "platform/app/TraceFile.h"

#include "platform/core/Trace.h"

#include <cerrno>
#include <cstring>

namespace cr {

TraceFile::~TraceFile() {
    Close();
}

bool TraceFile::Open(const std::string& path) {
    Close();
    error_.clear();
    if (path == "-") {
        file_ = stdout;
        ownsFile_ = false;
    } else {
        errno = 0;
        file_ = std::fopen(path.c_str(), "w");
        ownsFile_ = true;
        if (!file_) {
            error_ = errno ? std::strerror(errno) : "cannot create the file";
            return false;
        }
    }
    Trace::SetSink([this](const std::string& line) { Write(line); });
    return true;
}

void TraceFile::Write(const std::string& line) {
    if (failed()) {
        return;
    }
    // Cleared so that a leftover errno from an earlier call is not reported as the reason.
    errno = 0;
    if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
        error_ = errno ? std::strerror(errno) : "a line could not be written";
    }
}

void TraceFile::Close() {
    if (!file_) {
        return;
    }
    Trace::SetSink({});
    // Standard output belongs to the whole process and stays open.
    if (ownsFile_) {
        errno = 0;
        if (std::fclose(file_) != 0 && !failed()) {
            error_ = errno ? std::strerror(errno) : "the file could not be closed";
        }
    }
    file_ = nullptr;
}

} // namespace cr
