#include "content/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// Set by the build from its install folders (bin → share/cab-ride/data by default).
#ifndef CAB_RIDE_INSTALLED_DATA
#define CAB_RIDE_INSTALLED_DATA "../share/cab-ride/data"
#endif

namespace cr {

namespace {

// The running program's own path, through the kernel's link; "" when there is none to read (no
// /proc, or a system without it).
std::string RunningBinary() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : binary.string();
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

std::string DataFolder::InstalledFromBinary() {
    return CAB_RIDE_INSTALLED_DATA;
}

std::string DataFolder::Choose(const char* override, const std::string& binary, const std::string& sourceFolder) {
    if (override && override[0]) {
        return override;
    }
    std::string installed;
    if (!binary.empty()) {
        installed = (std::filesystem::path(binary).parent_path() / InstalledFromBinary()).lexically_normal().string();
        // lexically_normal keeps a trailing separator from a path ending in ".."; a folder name
        // reads better without it.
        while (installed.size() > 1 && installed.back() == '/') {
            installed.pop_back();
        }
        if (IsFolder(installed)) {
            return installed;
        }
    }
    if (!sourceFolder.empty() && IsFolder(sourceFolder)) {
        return sourceFolder;
    }
    return installed.empty() ? sourceFolder : installed;
}

std::string DataFolder::Find() {
    return Choose(std::getenv("CAB_RIDE_DATA"), RunningBinary(), SourceTree());
}

} // namespace cr
