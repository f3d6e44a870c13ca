#pragma once
#include "platform/core/Ref.h"

#include <vector>

namespace cr {

class GameObject;
struct LevelBuild;
struct LevelCrossingDefinition;

// A level crossing's models: the "Road" across the track with its markings and its run on
// beyond, each gate arm's "ArmPivot" with its red and white "ArmModel" bar and its "GatePost",
// and a warning light post beside each gate with two red lamps that blink while the gates are
// down (CrossingWarningLights, on the crossing).
class CrossingDressing {
public:
    // Dresses `crossing` and its gate arms (in the order of the definition's gates); returns the
    // arms' pivots, raised, which the gate zone lowers.
    static std::vector<Ref<GameObject>> Dress(LevelBuild& build, GameObject& crossing,
                                              const LevelCrossingDefinition& definition,
                                              const std::vector<GameObject*>& arms);
};

} // namespace cr
