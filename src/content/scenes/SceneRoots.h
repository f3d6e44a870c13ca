#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace cr {

class GameObject;

// The root objects a gameplay scene was built with, on its "GameplayScene" object: the root of
// every level the scene holds ("Level" + number, active or not, in level order) and the
// interface layers. The level set-up reads the level roots (inactive ones cannot be found by
// name); tests walk the whole scene from here. Handles read null once a root is destroyed.
class SceneRoots : public Component {
public:
    std::vector<Ref<GameObject>> levelRoots;
    std::vector<Ref<GameObject>> interfaceRoots;
};

} // namespace cr
