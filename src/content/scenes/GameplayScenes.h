#pragma once
#include "content/level/LevelCatalogue.h"
#include "platform/core/SceneRegistry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cr {

// The gameplay scenes, one per theme ("DesertTheme2_New", "snow_theme_new", "GreenIland_theme",
// "City theme", "Daytheme"), each holding the levels of its theme, built from the level catalogue.
//
// A scene builds in steps, so that a background load spreads over frames: first the interface,
// the scene's managers (GamePlayManager, LevelEnabler) and the "GameplayScene" object with its
// SceneRoots; then one step per level of the theme, in level order, each making that level's
// root and listing it in the LevelEnabler's `levels_all`. Only the level being played is built
// in full (LevelRootBuilder); the others get an empty root of their name, since a scene plays
// one level and is loaded anew for the next, and building them all would cost every run the
// time and memory of the whole theme. When the scene
// becomes active the LevelEnabler leaves only the root of the level being played active
// (GlobalVariables::iCurrentLevel): roots share object names ("TrainPos", "LevelData", "Pos1", …)
// and only active objects can be found by name.
// The manager is given the played level's station zones and road blockers, stop by stop, and
// the throttle slider; it finds the rest by name when the scene starts.
class GameplayScenes {
public:
    // The build index of the first gameplay scene; the others follow in the order of kAllThemes.
    static constexpr int kDesertBuildIndex = 5;
    static constexpr int kSnowBuildIndex = 6;
    static int BuildIndexOf(LevelTheme theme);

    // Registers the five scenes with the levels of `catalogue`, which their steps keep alive.
    static void Register(std::shared_ptr<const LevelCatalogue> catalogue);

    // The build steps of the scene of `theme`.
    static std::vector<SceneBuildStep> StepsOf(std::shared_ptr<const LevelCatalogue> catalogue, LevelTheme theme);

    // The scene that holds `level`, or nothing, with `why` saying which level and why it cannot
    // be played ("level 40: no data for level 40", or the problems of its file).
    static std::optional<std::string> SceneForLevel(const LevelCatalogue& catalogue, int level, std::string& why);
};

} // namespace cr
