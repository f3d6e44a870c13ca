#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace cr {
namespace {

namespace fs = std::filesystem;

// The game folders that the gameplay scene builder wires together, so that neither builds or
// drives the other through its headers:
//
//   folder     may not include   because
//   play       content           the manager makes its trains through the factory it is given
//   cameras    play              the rig reaches the train and the manager through its hooks
struct IncludeRule {
    const char* folder;    // under src/
    const char* forbidden; // an include path's first folder
    const char* reason;
};
constexpr IncludeRule kRules[] = {
    {"play", "content", "play is handed its train factory by the scene builder"},
    {"cameras", "play", "the camera rig reaches the gameplay through the hooks the scene builder sets"},
};

const fs::path kSourceDir = fs::path(CAB_RIDE_TEST_DIR).parent_path() / "src";

// "FILE:LINE: LINE TEXT" of every include of `forbidden`/… in the sources under `folder`;
// `scanned` counts the source files read.
std::vector<std::string> IncludesOf(const fs::path& folder, const std::string& forbidden, int& scanned) {
    std::vector<std::string> found;
    const std::string quoted = "\"" + forbidden + "/";
    const std::string angled = "<" + forbidden + "/";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
            continue;
        }
        std::ifstream file(entry.path());
        ++scanned;
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            const auto hash = line.find_first_not_of(" \t");
            if (hash == std::string::npos || line.compare(hash, 1, "#") != 0 ||
                line.find("include", hash) == std::string::npos) {
                continue;
            }
            if (line.find(quoted) != std::string::npos || line.find(angled) != std::string::npos) {
                found.push_back(fs::relative(entry.path(), kSourceDir).string() + ":" + std::to_string(number) + ": " +
                                line);
            }
        }
    }
    return found;
}

TEST(GameplayWiring, PlayDoesNotIncludeContentAndCamerasDoNotIncludePlay) {
    for (const IncludeRule& rule : kRules) {
        const fs::path folder = kSourceDir / rule.folder;
        int scanned = 0;
        for (const std::string& include : IncludesOf(folder, rule.forbidden, scanned)) {
            ADD_FAILURE() << include << "\n  " << rule.folder << " may not include " << rule.forbidden << ": "
                          << rule.reason;
        }
        EXPECT_GT(scanned, 0) << "no sources under " << folder;
    }
}

} // namespace
} // namespace cr
