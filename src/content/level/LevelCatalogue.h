#pragma once
#include "content/level/LevelDefinition.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cr {

// Every level of a levels folder: the files named levelNN.json (NN = 01 … 50, the level's
// number). Opening the folder only lists its files; each file is read and checked the first time
// its level is asked for (played, shown or checked), so that starting the game never waits on
// the files it does not use. A sound level is kept; the problems of a broken one are kept
// instead, so that asking for such a level says why it cannot be played. Each problem is logged
// once, when it is found.
//
// The catalogue fills itself in from const methods; it is used from the game's thread only.
class LevelCatalogue {
public:
    // What FindLevel answers: the level, or why there is none to play.
    struct Lookup {
        const LevelDefinition* level = nullptr; // owned by the catalogue; valid while it lives
        std::vector<std::string> problems;      // "no data for level 7", or the file's problems

        explicit operator bool() const { return level != nullptr; }
    };

    // Lists the level files of `folder`, reading none of them. Never throws.
    static LevelCatalogue LoadFolder(const std::string& folder);
    // The folder of the levels shipped with the game (data/levels).
    static std::string ShippedFolder();
    static LevelCatalogue LoadShipped() { return LoadFolder(ShippedFolder()); }
    // Why `folder` cannot be played from (it is not a readable folder, or it holds no file named
    // as a level file), naming the folder; "" when it holds at least one level file.
    static std::string FolderProblem(const std::string& folder);

    // Reads and checks the file of `level` when it has not been yet.
    Lookup FindLevel(std::int32_t level) const;
    // Whether the folder holds a file for `level` (sound or not), without reading it.
    bool HasFile(std::int32_t level) const;
    // What level selection shows of `level`, read from its file without checking the rest (the
    // figures of the checked level once FindLevel has read it); nothing when there is no file,
    // those fields are bad, or the checked file has problems.
    std::optional<LevelSummary> FindSummary(std::int32_t level) const;

    // The sound levels, in level order. Reads every file.
    std::vector<const LevelDefinition*> levels() const;
    // The sound levels built into the scene of `theme`, in level order. Reads the files of the
    // levels that level selection lists for the theme.
    std::vector<const LevelDefinition*> LevelsOfTheme(LevelTheme theme) const;
    // Every problem of every file, and of the folder itself ("FILE: field.path: reason"), in the
    // order of the files' names. Reads every file.
    const std::vector<std::string>& problems() const;
    // The numbers of the level files that have problems, in level order. Reads every file.
    std::vector<std::int32_t> brokenLevels() const;

private:
    // One .json file of the folder, in the order of the names.
    struct File {
        std::string path;
        std::int32_t level = 0;                  // 0: not a level file name
        std::vector<std::string> namingProblems; // why the name is no level file's
        mutable bool summaryRead = false;
        mutable std::optional<LevelSummary> summary;
        mutable bool read = false;
        mutable std::optional<LevelDefinition> definition;
        mutable std::vector<std::string> problems;
    };

    const File* FileOf(std::int32_t level) const;
    void Read(const File& file) const;
    void ReadAll() const;

    std::vector<File> files_; // fixed once listed, so the definitions in it never move
    std::vector<std::string> folderProblems_;
    mutable std::vector<std::string> problems_; // rebuilt by problems()
};

} // namespace cr
