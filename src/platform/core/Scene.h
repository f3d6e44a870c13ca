#pragma once
#include <cstdint>
#include <string>

namespace cr {

class GameObject;
class World;

// One loaded scene: a name, its build index and the objects it owns (kept by the World, each
// object knowing its scene). While a scene is being built it is dormant: its objects get no
// hooks and cannot be found until it becomes active. The persistent scene holds the objects
// marked DontDestroyOnLoad; its build index is −1.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex, std::uint32_t id)
        : world_(&world), name_(std::move(name)), buildIndex_(buildIndex), id_(id) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::uint32_t id() const { return id_; }
    bool dormant() const { return dormant_; }

    // Creates a root object in this scene.
    GameObject& CreateObject(std::string name);

private:
    friend class SceneLoader;
    World* world_;
    std::string name_;
    int buildIndex_;
    std::uint32_t id_;
    bool dormant_ = false;
};

} // namespace cr
