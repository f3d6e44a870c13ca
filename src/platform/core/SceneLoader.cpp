/*
 * Turns scene requests into a switch made at one fixed point. LoadScene and LoadSceneAsync look
 * the scene up and record it, as a pending definition or a dormant background scene, and leave
 * building and switching to ApplyPendingChanges, which LoadNow calls itself. Both routes end in
 * Activate, which replaces the active scene. The SceneManager functions forward to the loader of
 * the current World.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"

namespace cr {
namespace {
// The scene's name in double quotes, for log lines.
std::string Quoted(std::string_view name) {
    std::string quoted = "\"";
    quoted.append(name).append("\"");
    return quoted;
}
} // namespace

// The persistent scene has the fixed id 0 and the unnamed first active scene takes 1, so the first
// scene from NewScene gets 2.
SceneLoader::SceneLoader(World& world)
    : world_(world),
      persistent_(std::make_unique<Scene>(world, "DontDestroyOnLoad", -1, 0)),
      active_(std::make_unique<Scene>(world, "", -1, nextSceneId_++)) {}

SceneLoader::~SceneLoader() = default;

const SceneDefinition* SceneLoader::Resolve(const SceneDefinition* found, const std::string& label) {
    // The insert succeeds only for a label not seen before. A name and an index are different
    // labels, so one missing scene can be logged under each.
    if (!found && reportedUnknown_.insert(label).second) {
        Log::Error("scene", "unknown scene " + label + "; staying in \"" + active_->name() + "\"");
    }
    return found;
}

bool SceneLoader::LoadScene(std::string_view name) {
    const SceneDefinition* definition = Resolve(SceneRegistry::Find(name), Quoted(name));
    if (!definition) {
        return false;
    }
    // A later request in the same frame overwrites this one, while a failed lookup leaves it
    // standing.
    pendingLoad_ = definition;
    return true;
}

bool SceneLoader::LoadScene(int buildIndex) {
    const SceneDefinition* definition =
        Resolve(SceneRegistry::Find(buildIndex), "with build index " + std::to_string(buildIndex));
    if (!definition) {
        return false;
    }
    pendingLoad_ = definition;
    return true;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view name) {
    const SceneDefinition* definition = Resolve(SceneRegistry::Find(name), Quoted(name));
    if (!definition) {
        return nullptr;
    }
    // One background load exists at a time. The earlier one's objects go before its Scene is
    // freed, and its operation stays at the progress it had reached.
    if (background_) {
        world_.DestroySceneObjects(*background_->scene);
    }
    background_ = std::make_unique<Background>();
    background_->definition = definition;
    background_->scene = NewScene(*definition);
    background_->operation = std::make_shared<AsyncOperation>();
    return background_->operation;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(int buildIndex) {
    const SceneDefinition* definition = SceneRegistry::Find(buildIndex);
    if (!Resolve(definition, "with build index " + std::to_string(buildIndex))) {
        return nullptr;
    }
    return LoadSceneAsync(definition->name);
}

void SceneLoader::DontDestroyOnLoad(GameObject& object) {
    // Moves the whole tree from its root, so passing a child keeps its parents too.
    world_.MoveToScene(object.transform().root().gameObject(), *persistent_);
}

std::unique_ptr<Scene> SceneLoader::NewScene(const SceneDefinition& definition) {
    auto scene = std::make_unique<Scene>(world_, definition.name, definition.buildIndex, nextSceneId_++);
    // Set before any build step runs, so the steps' objects belong to a dormant scene from the
    // start.
    scene->dormant_ = true;
    return scene;
}

void SceneLoader::Activate(std::unique_ptr<Scene> scene) {
    // The old objects go first, since the assignment below frees their Scene. The new scene is
    // installed before the World activates it, so IsLive already holds for it then.
    world_.DestroySceneObjects(*active_);
    active_ = std::move(scene);
    active_->dormant_ = false;
    Trace::Emit("scene", {{"name", active_->name()}});
    Log::Info("scene", "scene \"" + active_->name() + "\" is active");
    world_.ActivateDormantScene(*active_);
}

bool SceneLoader::LoadNow(std::string_view name) {
    const SceneDefinition* definition = Resolve(SceneRegistry::Find(name), Quoted(name));
    if (!definition) {
        return false;
    }
    pendingLoad_ = definition;
    ApplyPendingChanges();
    return true;
}

void SceneLoader::ApplyPendingChanges() {
    if (pendingLoad_) {
        // A direct load wins over a background load in flight.
        const SceneDefinition* definition = pendingLoad_;
        // Cleared before the steps and the activation run, so a LoadScene made by them is kept for
        // the next call.
        pendingLoad_ = nullptr;
        if (background_) {
            world_.DestroySceneObjects(*background_->scene);
            background_.reset();
        }
        std::unique_ptr<Scene> scene = NewScene(*definition);
        for (const SceneBuildStep& step : definition->steps) {
            step(*scene);
        }
        Activate(std::move(scene));
        return;
    }
    if (!background_) {
        return;
    }
    Background& load = *background_;
    const auto& steps = load.definition->steps;
    if (load.stepsDone < steps.size()) {
        steps[load.stepsDone](*load.scene);
        ++load.stepsDone;
        // The extra share stands for activation: with three steps this reads 0.25, 0.5 and 0.75,
        // and the fourth call activates the scene and sets 1.
        load.operation->progress_ = static_cast<float>(load.stepsDone) / static_cast<float>(steps.size() + 1);
        return;
    }
    // Taken out of background_ first, so a LoadSceneAsync made during activation starts its own
    // load without touching this one.
    std::unique_ptr<Background> finished = std::move(background_);
    Activate(std::move(finished->scene));
    finished->operation->progress_ = 1;
    finished->operation->done_ = true;
}

bool SceneManager::LoadScene(std::string_view name) { return World::Current().scenes().LoadScene(name); }
bool SceneManager::LoadScene(int buildIndex) { return World::Current().scenes().LoadScene(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return World::Current().scenes().LoadSceneAsync(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return World::Current().scenes().LoadSceneAsync(buildIndex);
}
Scene& SceneManager::GetActiveScene() { return World::Current().scenes().activeScene(); }

void DontDestroyOnLoad(GameObject& object) { World::Current().scenes().DontDestroyOnLoad(object); }

} // namespace cr
