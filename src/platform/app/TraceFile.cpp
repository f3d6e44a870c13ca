#include "platform/app/TraceFile.h"

#include "platform/core/Trace.h"

namespace cr {

TraceFile::~TraceFile() { Close(); }

bool TraceFile::Open(const std::string& path) {
    Close();
    if (path == "-") {
        file_ = stdout;
        ownsFile_ = false;
    } else {
        file_ = std::fopen(path.c_str(), "w");
        ownsFile_ = true;
        if (!file_) {
            return false;
        }
    }
    std::FILE* out = file_;
    Trace::SetSink([out](const std::string& line) {
        std::fputs(line.c_str(), out);
        std::fputc('\n', out);
        std::fflush(out);
    });
    return true;
}

void TraceFile::Close() {
    if (!file_) {
        return;
    }
    Trace::SetSink({});
    if (ownsFile_) {
        std::fclose(file_);
    }
    file_ = nullptr;
}

} // namespace cr
