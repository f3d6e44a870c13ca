#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

// A path for waypoint movers: its waypoint objects in path order. Movers read the waypoints'
// world positions when they start moving, so a waypoint moved later changes only later starts.
class PathManager : public cr::Component {
public:
    std::vector<cr::Ref<cr::GameObject>> waypoints;
};
