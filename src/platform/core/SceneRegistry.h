#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

class Scene;

// One step of building a scene: creates some of its objects. A background load runs one step
// per frame, so a large scene lists its parts as separate steps.
using SceneBuildStep = std::function<void(Scene&)>;

struct SceneDefinition {
    std::string name;
    int buildIndex = -1;
    std::vector<SceneBuildStep> steps;
};

// The scenes the game can load, by name and build index (0 is the start-up scene, 1 the
// loading scene). Filled once at start-up by the game's content; process-wide.
class SceneRegistry {
public:
    static void Register(std::string name, int buildIndex, SceneBuildStep build);
    static void Register(std::string name, int buildIndex, std::vector<SceneBuildStep> steps);
    static const SceneDefinition* Find(std::string_view name);
    static const SceneDefinition* Find(int buildIndex);
    static std::vector<std::string> Names();
    // Forgets every registration (tests that register scenes of their own).
    static void Clear();
};

} // namespace cr
