// Fuzz target: one level file's text through the loader (parse, then check every value), as
// `--levels` and `--check-levels` read it. Any input must come back as a level or as problems
// in the form "FILE: field.path: reason", never as a crash, a hang or a sanitizer report.
#include "content/level/LevelLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const cr::LevelLoadResult result = cr::LoadLevelText(text, "fuzz.json");
    // A refused file says why; a sound one says nothing.
    if (result.ok() != result.problems.empty()) {
        std::abort();
    }
    for (const std::string& problem : result.problems) {
        if (problem.rfind("fuzz.json: ", 0) != 0) {
            std::abort();
        }
    }
    return 0;
}
