#include "platform/app/PlainFileCheck.h"

#include <filesystem>

namespace cr {

std::string PlainFileProblem(const std::string& path, bool pipesAllowed) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    switch (status.type()) {
    case std::filesystem::file_type::directory:
        return "is a directory";
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block:
        return "is a device";
    case std::filesystem::file_type::socket:
        return "is a socket";
    case std::filesystem::file_type::fifo:
        return pipesAllowed ? "" : "is a pipe";
    default:
        // A regular file, or nothing there yet (the reader says what is missing).
        return "";
    }
}

} // namespace cr
