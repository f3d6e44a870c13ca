// Fuzz target: a user's settings file over the shipped defaults, as `--settings FILE` loads it.
// The input is written to a file of this process's own (the loader reads files) and loaded;
// any input must load or be refused with "FILE:LINE: key: reason" lines, never crash.
#include "platform/core/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::string& OverlayPath() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder && *folder ? folder : "/tmp") + "/cab-ride-settings-fuzz-" +
               std::to_string(getpid()) + ".toml";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(OverlayPath().c_str(), "wb");
    if (!file) {
        std::perror(OverlayPath().c_str());
        std::abort();
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) {
        std::perror(OverlayPath().c_str());
        std::abort();
    }
    cr::Settings settings;
    std::vector<std::string> errors;
    const bool loaded = settings.Load(CAB_RIDE_DATA_DIR "/settings/defaults.toml", OverlayPath(), errors);
    // Refused means said why; loaded means nothing to say.
    if (loaded != errors.empty()) {
        std::abort();
    }
    std::remove(OverlayPath().c_str());
    return 0;
}
