#pragma once
#include "content/level/LevelCatalogue.h"
#include "platform/core/SceneRegistry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cr {

// The gameplay scenes: "DesertTheme2_New" holds the levels of the desert theme, "snow_theme_new"
// those of the snow theme, each built from the level catalogue.
//
// A scene builds in steps, so that a background load spreads over frames: first the interface,
// the scene's managers (GamePlayManager, LevelEnabler) and the "GameplayScene" object with its
// SceneRoots; then one step per level of the theme, in level order, each making that level's
// root (LevelRootBuilder) and listing it in the LevelEnabler's `levels_all`. When the scene
// becomes active the LevelEnabler leaves only the root of the level being played active
// (GlobalVariables::iCurrentLevel): roots share object names ("TrainPos", "LevelData", "Pos1", …)
// and only active objects can be found by name.
// The manager is given the played level's station zones and road blockers, stop by stop, and
// the throttle slider; it finds the rest by name when the scene starts.
class GameplayScenes {
public:
    static constexpr int kDesertBuildIndex = 5;
    static constexpr int kSnowBuildIndex = 6;

    // Registers both scenes with the levels of `catalogue`, which their steps keep alive.
    static void Register(std::shared_ptr<const LevelCatalogue> catalogue);

    // The build steps of the scene of `theme`.
    static std::vector<SceneBuildStep> StepsOf(std::shared_ptr<const LevelCatalogue> catalogue, LevelTheme theme);

    // The scene that holds `level`, or nothing, with `why` saying which level and why it cannot
    // be played ("level 40: no data for level 40", or the problems of its file).
    static std::optional<std::string> SceneForLevel(const LevelCatalogue& catalogue, int level, std::string& why);
};

} // namespace cr
