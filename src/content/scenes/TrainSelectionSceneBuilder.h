#pragma once
#include "platform/core/SceneRegistry.h"

#include <vector>

namespace cr {

// The train selection scene ("TrainSelection"): a depot yard in the desert's light where the
// twenty engines stand in a row, each on its own turntable over a short length of track before
// the engine shed, and the screen's interface over it.
//
// - "Stand1" … "Stand20" (SelectionTrainScript), kStandSpacing apart along +X: the turntable
//   "Turntable" (CenterBaseRotation, spinning only under the train shown) carrying the engine's
//   model, the camera's anchor "FrontViewCameraPos" in front of the engine and to its left, and
//   "EngineTarget", the point the camera looks at.
// - "MainCamera" (TrainSelectionCamera), "TrainSelectionHandler", "SoundManager",
//   "KeyboardControls" (the direction keys and Return work the screen's buttons as on a panel).
// - "TrainSelectionUI", the screen's layer (a ButtonAnims fading the train's labels and the
//   buttons out and in): at the top-left the train's card with "TrainName", "PowerType", "Gauge"
//   and "PowerOutput" (with "KW"); at the top-right the counters "CoinCount" and "StarCount"
//   and "freeCash" under them; at the bottom "Prev", "Play" or "Buy" (its caption "BuyText" over
//   the price tag "PriceTag" with "TrainCost") and "Next"; "Back" at the bottom-left.
// - "FadeCanvas" with "Fade", the black picture that fades away as the scene starts and back
//   before it is left.
//
// The first step makes the light, the yard, the camera, the screen and its interface; then one
// step per five stands, so that a background load spreads the models over frames.
class TrainSelectionSceneBuilder {
public:
    static constexpr const char* kSceneName = "TrainSelection";
    static constexpr int kBuildIndex = 3;
    static constexpr float kStandSpacing = 24; // m between the stands' centres

    static std::vector<SceneBuildStep> Steps();
    static void Register();
};

} // namespace cr
