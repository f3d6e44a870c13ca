#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace cr {
class GameObject;
}

// On a trigger zone: switches sections of track on and off as the player's train passes. Each
// time a collider whose object is named "Engine" enters the zone, every object of EnablePaths
// is activated, then every object of DisablePaths deactivated (so an object in both ends up
// off). Other colliders are ignored. Entries that were destroyed are skipped.
class PathEnabler_qov : public cr::Component {
public:
    std::vector<cr::Ref<cr::GameObject>> EnablePaths;
    std::vector<cr::Ref<cr::GameObject>> DisablePaths;

    void OnTriggerEnter(cr::Collider& other) override;
};
