#pragma once
#include "content/level/LevelDefinition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cr {

// Every level of a levels folder: the files named levelNN.json (NN = 01 … 50, the level's
// number), each read and checked. The sound levels are kept; the problems of the others are
// kept instead, so that asking for such a level says why it cannot be played.
class LevelCatalogue {
public:
    // What FindLevel answers: the level, or why there is none to play.
    struct Lookup {
        const LevelDefinition* level = nullptr; // owned by the catalogue; valid while it lives
        std::vector<std::string> problems;      // "no data for level 7", or the file's problems

        explicit operator bool() const { return level != nullptr; }
    };

    // Loads every level file of `folder`. Never throws; each problem is also logged once.
    static LevelCatalogue LoadFolder(const std::string& folder);
    // The folder of the levels shipped with the game (data/levels).
    static std::string ShippedFolder();
    static LevelCatalogue LoadShipped() { return LoadFolder(ShippedFolder()); }
    // Why `folder` cannot be played from (it is not a readable folder, or it holds no file named
    // as a level file), naming the folder; "" when it holds at least one level file.
    static std::string FolderProblem(const std::string& folder);

    Lookup FindLevel(std::int32_t level) const;

    // The sound levels, in level order.
    const std::vector<LevelDefinition>& levels() const { return levels_; }
    // The sound levels built into the scene of `theme`, in level order.
    std::vector<const LevelDefinition*> LevelsOfTheme(LevelTheme theme) const;
    // Every problem of every file, and of the folder itself ("FILE: field.path: reason").
    const std::vector<std::string>& problems() const { return problems_; }
    // The numbers of the level files that have problems, in level order.
    std::vector<std::int32_t> brokenLevels() const;

private:
    struct BrokenLevel {
        std::int32_t level;
        std::vector<std::string> problems;
    };

    std::vector<LevelDefinition> levels_;
    std::vector<BrokenLevel> broken_;
    std::vector<std::string> problems_;
};

} // namespace cr
