#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <vector>

// A simple follower: once started, walks its object straight from waypoint to waypoint at a
// fixed speed of game time, and comes to rest on the last one. It moves only while the level is
// being played (the game state is GamePlay), so it holds still while the game is paused, failed
// or finished.
class AIWayPointMovement : public cr::Component {
public:
    bool mb_IsStart = false;                         // moving; set by the zone that starts it
    bool mb_IsOrientToPath = false;                  // face the waypoint being approached
    std::vector<cr::Ref<cr::GameObject>> _WayPoints; // visited in order, by their transforms
    float mf_Speed = 2;                              // units per second of game time
    float _fWayPointRadius = 1;                      // units: a waypoint this near counts as reached
    std::int32_t waypointID = 0;                     // waypoint being approached, never past the last
    cr::Transform* _transform = nullptr;             // the object's own transform, taken at start

    void Start() override;
    void Update() override;
};
