#pragma once
#include "platform/core/SceneRegistry.h"

namespace cr {

class Scene;

// The loading screen "LoadingScene" (build index 1) with its LoadingPage, on the 1280 × 720
// reference screen: a backdrop, the heading "LoadingTitle", the tip panel "TipPanel" (hidden or
// shown by the page) with the tip "TipText" under the heading "TipHeading", and at the bottom the
// progress bar "LoadingBar" whose filled picture "LoadingBarFill" grows from the left with the
// load (a script reads it as `fill:LoadingBarFill`).
class LoadingSceneBuilder {
public:
    static constexpr const char* kSceneName = "LoadingScene";
    static constexpr int kBuildIndex = 1;

    // Registers the scene under kSceneName and kBuildIndex.
    static void Register();
    static void Build(Scene& scene);
};

} // namespace cr
