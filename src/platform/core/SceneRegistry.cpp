/*
 * Keeps the scene definitions in one process-wide list, searched from the front by name or build
 * index. Find returns pointers into that vector, which a later Register or Clear can invalidate.
 * SceneLoader holds such pointers between frames, so registration has to be finished before
 * loading starts.
 */
#include "platform/core/SceneRegistry.h"

#include <cassert>

namespace cr {
namespace {
std::vector<SceneDefinition>& Definitions() {
    // Built on first use, so registering during static initialisation works in whatever order the
    // files are initialised.
    static std::vector<SceneDefinition> definitions;
    return definitions;
}
} // namespace

void SceneRegistry::Register(std::string name, int buildIndex, SceneBuildStep build) {
    // A single builder becomes a one-step list, which a background load runs whole in one frame.
    std::vector<SceneBuildStep> steps;
    steps.push_back(std::move(build));
    Register(std::move(name), buildIndex, std::move(steps));
}

void SceneRegistry::Register(std::string name, int buildIndex, std::vector<SceneBuildStep> steps) {
    assert(!Find(name) && "SceneRegistry: a scene of that name is registered already");
    assert((buildIndex < 0 || !Find(buildIndex)) && "SceneRegistry: that build index is taken");
    Definitions().push_back({std::move(name), buildIndex, std::move(steps)});
}

const SceneDefinition* SceneRegistry::Find(std::string_view name) {
    for (const SceneDefinition& definition : Definitions()) {
        if (definition.name == name) {
            return &definition;
        }
    }
    return nullptr;
}

const SceneDefinition* SceneRegistry::Find(int buildIndex) {
    // Negative means no index and several scenes may share it, so it matches none.
    if (buildIndex < 0) {
        return nullptr;
    }
    for (const SceneDefinition& definition : Definitions()) {
        if (definition.buildIndex == buildIndex) {
            return &definition;
        }
    }
    return nullptr;
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    for (const SceneDefinition& definition : Definitions()) {
        names.push_back(definition.name);
    }
    return names;
}

void SceneRegistry::Clear() { Definitions().clear(); }

} // namespace cr
