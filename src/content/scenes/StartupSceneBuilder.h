#pragma once

namespace cr {

class Scene;

// The start-up scene "Startup" (build index 0), the first scene a player meets: a plain backdrop
// and the StartupPage, which moves on to the loading screen.
class StartupSceneBuilder {
public:
    static constexpr const char* kSceneName = "Startup";
    static constexpr int kBuildIndex = 0;

    // Registers the scene under kSceneName and kBuildIndex.
    static void Register();
    static void Build(Scene& scene);
};

} // namespace cr
