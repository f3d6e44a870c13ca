/*
 * Each frame Update swaps the target for the next waypoint once the current one is within the
 * radius, then steps the object straight toward the target. Start must run first, since it
 * supplies the transform and resets the index.
 */
#include "traffic/AIWayPointMovement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "state/GlobalVariables.h"

#include <glm/geometric.hpp>

void AIWayPointMovement::Start() {
    waypointID = 0;
    _transform = &transform();
}

void AIWayPointMovement::Update() {
    if (GlobalVariables::mGameState.Get() != eGAME_STATE::GamePlay || !mb_IsStart || _WayPoints.empty()) {
        return;
    }
    cr::Transform* self = _transform;
    if (!self) {
        return;
    }
    const auto last = static_cast<std::int32_t>(_WayPoints.size()) - 1;
    cr::GameObject* target = _WayPoints[static_cast<std::size_t>(waypointID)].Get();
    if (!target) {
        return; // a waypoint taken out of the level: the follower stands where it is
    }
    // Advances at most one waypoint a frame; the test against `last` keeps the index inside the
    // list.
    if (glm::distance(self->position(), target->transform().position()) <= _fWayPointRadius && waypointID < last) {
        ++waypointID;
        target = _WayPoints[static_cast<std::size_t>(waypointID)].Get();
        if (!target) {
            return;
        }
    }
    const cr::Vector3 here = self->position();
    const cr::Vector3 toward = target->transform().position() - here;
    const float gap = glm::length(toward);
    const float step = cr::Time::deltaTime() * mf_Speed;
    // Lands exactly when the step would overshoot: at speed 2 and a 0.02 s frame the step is 0.04,
    // so a gap of 0.03 snaps.
    self->SetPosition(gap <= step || gap <= 0 ? target->transform().position() : here + toward * (step / gap));
    if (mb_IsOrientToPath && gap > 0) {
        self->LookAt(target->transform().position());
    }
}
