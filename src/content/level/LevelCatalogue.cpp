#include "content/level/LevelCatalogue.h"

#include "content/level/LevelLoader.h"
#include "platform/core/Log.h"
#include "state/GlobalVariables.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace cr {

namespace {

// The level number of a file named levelNN.json, NN = 01 … 50; nothing for any other name.
std::optional<std::int32_t> LevelOfFileName(const std::string& name) {
    if (name.size() != 12 || name.compare(0, 5, "level") != 0 || name.compare(7, 5, ".json") != 0) {
        return std::nullopt;
    }
    const char tens = name[5];
    const char ones = name[6];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
        return std::nullopt;
    }
    const std::int32_t level = (tens - '0') * 10 + (ones - '0');
    if (level < 1 || level > GlobalVariables::iTotalLevels) {
        return std::nullopt;
    }
    return level;
}

} // namespace

std::string LevelCatalogue::ShippedFolder() {
    // The same data folder as the settings: CAB_RIDE_DATA when set (an installed copy), else the
    // source tree's.
    const char* dataOverride = std::getenv("CAB_RIDE_DATA");
    return std::string(dataOverride && dataOverride[0] ? dataOverride : CAB_RIDE_DATA_DIR) + "/levels";
}

std::string LevelCatalogue::FolderProblem(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return "\"" + folder + "\" is not a folder";
    }
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (LevelOfFileName(it->path().filename().string())) {
            return "";
        }
    }
    if (error) {
        return "\"" + folder + "\" cannot be read (" + error.message() + ")";
    }
    return "\"" + folder + "\" holds no level file (level01.json … level" +
           std::to_string(GlobalVariables::iTotalLevels) + ".json)";
}

LevelCatalogue LevelCatalogue::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    LevelCatalogue catalogue;
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (error) {
        catalogue.problems_.push_back(folder + ": cannot be read (" + error.message() + ")");
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const std::optional<std::int32_t> number = LevelOfFileName(name);
        if (!number) {
            catalogue.problems_.push_back(name +
                                          ": not a level file name: level files are named levelNN.json, "
                                          "level01.json … level" +
                                          std::to_string(GlobalVariables::iTotalLevels) + ".json");
            continue;
        }
        LevelLoadResult result = LoadLevelFile(file.string());
        if (result.ok() && result.level->level != *number) {
            result.problems.push_back(name + ": level: " + std::to_string(result.level->level) +
                                      " does not match the file name (level " + std::to_string(*number) + ")");
            result.level.reset();
        }
        if (result.ok()) {
            catalogue.levels_.push_back(std::move(*result.level));
        } else {
            catalogue.problems_.insert(catalogue.problems_.end(), result.problems.begin(), result.problems.end());
            catalogue.broken_.push_back(BrokenLevel{*number, std::move(result.problems)});
        }
    }
    for (const std::string& problem : catalogue.problems_) {
        Log::Warning("levels", problem);
    }
    return catalogue;
}

LevelCatalogue::Lookup LevelCatalogue::FindLevel(std::int32_t level) const {
    Lookup lookup;
    for (const LevelDefinition& definition : levels_) {
        if (definition.level == level) {
            lookup.level = &definition;
            return lookup;
        }
    }
    for (const BrokenLevel& broken : broken_) {
        if (broken.level == level) {
            lookup.problems = broken.problems;
            return lookup;
        }
    }
    lookup.problems.push_back("no data for level " + std::to_string(level));
    return lookup;
}

std::vector<std::int32_t> LevelCatalogue::brokenLevels() const {
    std::vector<std::int32_t> numbers;
    for (const BrokenLevel& broken : broken_) {
        numbers.push_back(broken.level);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<const LevelDefinition*> LevelCatalogue::LevelsOfTheme(LevelTheme theme) const {
    std::vector<const LevelDefinition*> found;
    for (const LevelDefinition& definition : levels_) {
        if (definition.theme == theme) {
            found.push_back(&definition);
        }
    }
    return found;
}

} // namespace cr
