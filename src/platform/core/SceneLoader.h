#pragma once
#include "platform/core/Scene.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace cr {

class GameObject;
class World;
struct SceneDefinition;

// Progress of a background scene load, shared between the loader and whoever asked for it.
class AsyncOperation {
public:
    // Fraction of the scene built, 0 … 1; reads 1 once the scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneLoader;
    float progress_ = 0;
    bool done_ = false;
};

// Owns the scenes of a World and carries out scene changes:
// - a synchronous load replaces the active scene at the end of the frame that asked for it;
// - a background load builds the new scene one step per frame, dormant, and activates it after
//   its last step, replacing the active scene;
// - objects moved to the persistent scene survive both.
// An unknown scene name or index is logged once and changes nothing.
class SceneLoader {
public:
    explicit SceneLoader(World& world);
    ~SceneLoader();

    Scene& activeScene() { return *active_; }
    const Scene& activeScene() const { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Whether objects of this scene take part in play (active or persistent, not being built).
    bool IsLive(const Scene& scene) const { return &scene == active_.get() || &scene == persistent_.get(); }

    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    void DontDestroyOnLoad(GameObject& object);

    // End of frame: carries out a pending load, or the next step of a background load.
    void ApplyPendingChanges();
    // Builds and activates a scene at once (the first scene of a run).
    bool LoadNow(std::string_view name);

private:
    const SceneDefinition* Resolve(const SceneDefinition* found, const std::string& label);
    std::unique_ptr<Scene> NewScene(const SceneDefinition& definition);
    void Activate(std::unique_ptr<Scene> scene);

    World& world_;
    // Before the scenes: the constructor numbers the first active scene from it.
    std::uint32_t nextSceneId_ = 1;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    const SceneDefinition* pendingLoad_ = nullptr;

    struct Background {
        const SceneDefinition* definition = nullptr;
        std::unique_ptr<Scene> scene;
        std::size_t stepsDone = 0;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::unique_ptr<Background> background_;
    std::set<std::string> reportedUnknown_;
};

// The engine's scene operations as game code calls them, on the current World.
class SceneManager {
public:
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();
};

void DontDestroyOnLoad(GameObject& object);

} // namespace cr
