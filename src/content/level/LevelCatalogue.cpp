/*
 * Lists the level files of a folder and loads them on demand. LoadFolder stores only paths and the
 * numbers taken from the names; Read later loads a file once and leaves either a definition or
 * problems in its File entry. Lookups and lists go through Read and hand out pointers into those
 * entries. FindSummary is the lighter way in: it loads a summary alone until Read has run for the
 * file, and answers from the checked definition afterwards.
 */
#include "content/level/LevelCatalogue.h"

#include "content/DataFolder.h"
#include "content/level/LevelLoader.h"
#include "platform/core/Log.h"
#include "state/GlobalVariables.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace cr {

namespace {

// The level number of a file named levelNN.json, NN = 01 … 50; nothing for any other name.
std::optional<std::int32_t> LevelOfFileName(const std::string& name) {
    // The name is 5 + 2 + 5 = 12 characters long, with its digits at positions 5 and 6. So
    // level07.json gives 0 * 10 + 7 = 7, level7.json fails on length, and level00.json fails the
    // range check below.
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
    // The same data folder as the settings.
    return DataFolder::Find() + "/levels";
}

std::string LevelCatalogue::FolderProblem(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return "\"" + folder + "\" is not a folder";
    }
    // With an error code the iterator reports failure instead of throwing, and the loop ends. The
    // check after it tells a folder that failed part way from one that was read through without a
    // match.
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
    std::vector<fs::path> paths;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Any .json file is listed, also one with a wrong name, so that the name can be reported
        // instead of being passed over.
        if (it->path().extension() == ".json") {
            paths.push_back(it->path());
        }
    }
    if (error) {
        catalogue.folderProblems_.push_back(folder + ": cannot be read (" + error.message() + ")");
    }
    // Directory iteration has no set order. Sorting the paths also puts the levels in number
    // order, since two digits sort level02 before level10; levels() and LevelsOfTheme rely on
    // this.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        File file;
        file.path = path.string();
        const std::string name = path.filename().string();
        if (const std::optional<std::int32_t> number = LevelOfFileName(name)) {
            file.level = *number;
        } else {
            file.namingProblems.push_back(name +
                                          ": not a level file name: level files are named levelNN.json, "
                                          "level01.json … level" +
                                          std::to_string(GlobalVariables::iTotalLevels) + ".json");
        }
        catalogue.files_.push_back(std::move(file));
    }
    // Folder and naming problems are logged here because Read never handles them: it returns at
    // once for a file without a level number.
    for (const std::string& problem : catalogue.folderProblems_) {
        Log::Warning("levels", problem);
    }
    for (const File& file : catalogue.files_) {
        for (const std::string& problem : file.namingProblems) {
            Log::Warning("levels", problem);
        }
    }
    return catalogue;
}

const LevelCatalogue::File* LevelCatalogue::FileOf(std::int32_t level) const {
    for (const File& file : files_) {
        // 0 marks a misnamed file, so asking for level 0 must not find one.
        if (file.level != 0 && file.level == level) {
            return &file;
        }
    }
    return nullptr;
}

void LevelCatalogue::Read(const File& file) const {
    if (file.read || file.level == 0) {
        return;
    }
    // Set before loading, so that a broken file is not loaded again and its problems are not
    // logged twice.
    file.read = true;
    LevelLoadResult result = LoadLevelFile(file.path);
    // The number inside the file has to agree with its name: a level03.json that says level 5 gets
    // a problem and loses its definition.
    if (result.ok() && result.level->level != file.level) {
        result.problems.push_back(result.level->sourceFile + ": level: " + std::to_string(result.level->level) +
                                  " does not match the file name (level " + std::to_string(file.level) + ")");
        result.level.reset();
    }
    if (result.ok()) {
        file.definition = std::move(result.level);
        return;
    }
    for (const std::string& problem : result.problems) {
        Log::Warning("levels", problem);
    }
    file.problems = std::move(result.problems);
}

void LevelCatalogue::ReadAll() const {
    for (const File& file : files_) {
        Read(file);
    }
}

bool LevelCatalogue::HasFile(std::int32_t level) const {
    return FileOf(level) != nullptr;
}

std::optional<LevelSummary> LevelCatalogue::FindSummary(std::int32_t level) const {
    const File* file = FileOf(level);
    if (!file) {
        return std::nullopt;
    }
    // Once the file has been checked, that result overrides any summary loaded earlier, so a
    // broken level no longer has one.
    if (file->read) {
        if (!file->definition) {
            return std::nullopt;
        }
        return LevelSummary{file->definition->level, file->definition->theme, SelectionFiguresOf(*file->definition)};
    }
    if (!file->summaryRead) {
        // A failed attempt counts as well: the empty summary is kept and the file is not opened
        // for it again.
        file->summaryRead = true;
        file->summary = LoadLevelSummary(file->path);
        if (file->summary && file->summary->level != level) {
            file->summary.reset(); // the full check names the mismatch
        }
    }
    return file->summary;
}

LevelCatalogue::Lookup LevelCatalogue::FindLevel(std::int32_t level) const {
    Lookup lookup;
    const File* file = FileOf(level);
    if (!file) {
        lookup.problems.push_back("no data for level " + std::to_string(level));
        return lookup;
    }
    Read(*file);
    if (file->definition) {
        lookup.level = &*file->definition;
    } else {
        lookup.problems = file->problems;
    }
    return lookup;
}

std::vector<const LevelDefinition*> LevelCatalogue::levels() const {
    ReadAll();
    std::vector<const LevelDefinition*> sound;
    for (const File& file : files_) {
        if (file.definition) {
            sound.push_back(&*file.definition);
        }
    }
    return sound;
}

const std::vector<std::string>& LevelCatalogue::problems() const {
    ReadAll();
    // Starts afresh on each call, so repeated calls do not pile up duplicates. The returned
    // reference is to this one list, which the next call rebuilds.
    problems_ = folderProblems_;
    for (const File& file : files_) {
        problems_.insert(problems_.end(), file.namingProblems.begin(), file.namingProblems.end());
        problems_.insert(problems_.end(), file.problems.begin(), file.problems.end());
    }
    return problems_;
}

std::vector<std::int32_t> LevelCatalogue::brokenLevels() const {
    ReadAll();
    std::vector<std::int32_t> numbers;
    for (const File& file : files_) {
        // After ReadAll, a numbered file without a definition is one that failed its check.
        // Misnamed files have no number to give and are left out.
        if (file.level != 0 && !file.definition) {
            numbers.push_back(file.level);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<const LevelDefinition*> LevelCatalogue::LevelsOfTheme(LevelTheme theme) const {
    std::vector<const LevelDefinition*> found;
    for (const File& file : files_) {
        // The theme listed for the number is compared first, so files of other themes stay unread.
        // The second check drops a level whose own file names a different theme.
        if (file.level != 0 && ListedThemeOfLevel(file.level) == theme) {
            Read(file);
            if (file.definition && file.definition->theme == theme) {
                found.push_back(&*file.definition);
            }
        }
    }
    return found;
}

} // namespace cr
