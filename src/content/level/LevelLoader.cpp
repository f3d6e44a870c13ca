#include "content/level/LevelLoader.h"

#include "content/level/LevelLimits.h"
#include "content/level/LevelParser.h"
#include "content/level/LevelProblems.h"
#include "content/level/LevelValidator.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace cr {

namespace {

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the file at `path` into `text`: all of it, or one byte more than a level file may hold,
// which is enough to tell that it is too big (a huge file, or a device that never ends, is never
// read whole). False, with errno set, when it cannot be read.
bool ReadBounded(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    text.assign(kMaxLevelFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return !file.bad();
}

} // namespace

LevelLoadResult LoadLevelText(std::string_view text, const std::string& fileName) {
    LevelProblems problems;
    LevelDefinition level = ParseLevelText(text, problems);
    // The values are checked even when some fields could not be read (the checker skips those),
    // so one pass names every problem; a file that is not JSON at all has nothing to check.
    if (!problems.Covers("")) {
        ValidateLevel(level, problems);
    }
    LevelLoadResult result;
    if (problems.empty()) {
        level.sourceFile = fileName;
        result.level = std::move(level);
        return result;
    }
    for (const std::string& line : problems.lines()) {
        result.problems.push_back(fileName + ": " + line);
    }
    return result;
}

LevelLoadResult LoadLevelFile(const std::string& path) {
    const std::string fileName = FileNameOf(path);
    std::string text;
    if (!ReadBounded(path, text)) {
        LevelLoadResult result;
        result.problems.push_back(fileName + ": cannot be read (" + std::strerror(errno) + ")");
        return result;
    }
    return LoadLevelText(text, fileName);
}

std::optional<LevelSummary> LoadLevelSummary(const std::string& path) {
    std::string text;
    if (!ReadBounded(path, text)) {
        return std::nullopt;
    }
    return ParseLevelSummary(text);
}

} // namespace cr
