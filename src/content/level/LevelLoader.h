#pragma once
#include "content/level/LevelDefinition.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

// The outcome of reading one level file: the definition when the file is sound, and otherwise
// every problem found, each as "FILE: field.path: reason", e.g.
//   level03.json: stations[1].zone.distance: 812 is beyond the end of run "main" (640 m)
// FILE is the file's name without its folder. A level with any problem is never handed out, so
// the game cannot start a level from bad data.
struct LevelLoadResult {
    std::optional<LevelDefinition> level;
    std::vector<std::string> problems;

    bool ok() const { return level.has_value(); }
};

// Reads, parses and checks the level file at `path`. Never throws: an unreadable file, bad JSON
// and bad values all come back as problems.
LevelLoadResult LoadLevelFile(const std::string& path);

// The same for `text`, reported as if read from a file called `fileName`.
LevelLoadResult LoadLevelText(std::string_view text, const std::string& fileName);

// Only what level selection shows of the level file at `path` (see ParseLevelSummary); nothing
// when the file cannot be read or those fields are bad.
std::optional<LevelSummary> LoadLevelSummary(const std::string& path);

} // namespace cr
