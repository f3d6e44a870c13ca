#pragma once
#include "content/level/LevelCatalogue.h"
#include "platform/core/SceneRegistry.h"

#include <memory>

namespace cr {

// The level selection scene "LevelSelection": the strip of the fifty level buttons in 3D
// ("Level1" … "Level50" under "AllLevels", each with a collider, its face open or closed, three
// star children and its number), the lock markers "Unlock6" … "Unlock46" over the closed groups,
// the marker "SelectedLevelMarker", the drag handle and the orthographic "MainCamera" with its
// LevelSelectionCamera; and the interface: the page overlay "LevelPageUI" (stars "StarsCount",
// coins "CoinsText", "Back", "MoreGames"), the details panel "LevelDetailsPopUp" ("LevelNo",
// "StopsText", "TimerText", "XP1" … "XP3", the picture "ThemeSelected", "Play", "Close"), the
// group panel "UnlockUsingStarsPopUp" ("StarReqText", "CoinReqText", "UnlockUsingStars",
// "UnlockUsingCoins", "Cancel_star") and the fade "FadeCanvas". The details figures and the
// scene each level plays in come from the level catalogue, so they are those of play.
class LevelSelectionSceneBuilder {
public:
    static constexpr const char* kSceneName = "LevelSelection";
    static constexpr int kBuildIndex = 4;
    static constexpr float kButtonSpacing = 2.2f; // metres between the buttons' centres along x

    static void Register(std::shared_ptr<const LevelCatalogue> catalogue);
    static SceneBuildStep Build(std::shared_ptr<const LevelCatalogue> catalogue);
};

} // namespace cr
