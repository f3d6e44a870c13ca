#pragma once
#include "content/look/SceneLook.h"
#include "state/TrainTemplate.h"

namespace cr {

class GameObject;

// A train's engine as a model to look at, without anything that drives: the body by its power
// type and livery (TrainModels), its two bogies with their wheelsets and the head-lamp lenses in
// their housings, but no rigid bodies, colliders, lights or train behaviour. The showcase screens
// stand it on a plinth or a turntable.
//
// The model is "Engine" under `parent`, its middle at the parent's origin, front +Z, wheels on
// the parent's y = 0 plane; it draws the kit's shared meshes and materials.
class TrainShowcaseModel {
public:
    static GameObject& Build(GameObject& parent, const TrainTemplate& train, const SceneLook::Kit& look);
};

} // namespace cr
