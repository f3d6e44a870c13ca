// The gameplay manager's part in the station stop that concerns the passengers: they walk to the
// train's nearest door when it stops and are gone 12 s later, or at once when the level ends there.
#include "play/GamePlayManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "play/TrainMovementScript.h"
#include "world/CharacterAnimSelector.h"

#include <glm/geometric.hpp>

#include <vector>

namespace {

using Passengers = std::vector<cr::Ref<cr::GameObject>>;

constexpr float kDoorReach = 1000; // metres: a passenger this far or further from every door stays put
constexpr float kWalkSeconds = 6;  // the walk to the door, linear
constexpr float kWalkDelay = 0.1f; // seconds from the stop to the first step
constexpr double kHideDelay = 12;  // seconds from the stop until the platform is empty

// The door point nearest to `position`, strictly nearer than kDoorReach; on a tie the earlier
// one. Null when there is none.
cr::GameObject* NearestDoor(const cr::Vector3& position, const Passengers& doors) {
    cr::GameObject* nearest = nullptr;
    float best = kDoorReach;
    for (const cr::Ref<cr::GameObject>& door : doors) {
        cr::GameObject* point = door.Get();
        if (!point) {
            continue;
        }
        const float distance = glm::distance(position, point->transform().position());
        if (distance < best) {
            best = distance;
            nearest = point;
        }
    }
    return nearest;
}

// Sets the passenger walking and sends it to `door` as the door stands now, facing its way.
void WalkToDoor(cr::GameObject& passenger, const cr::GameObject& door) {
    if (CharacterAnimSelector* selector = passenger.GetComponent<CharacterAnimSelector>()) {
        selector->ClearAllFlags();
        selector->walk = true;
        selector->NormalWalk = true;
        selector->_changeState = true;
    }
    cr::Tween::MoveTo(passenger, door.transform().position(),
                      {.time = kWalkSeconds,
                       .delay = kWalkDelay,
                       .ease = cr::EaseType::Linear,
                       .space = cr::TweenSpace::World,
                       .orientToPath = true});
}

void HideAll(const Passengers& passengers) {
    for (const cr::Ref<cr::GameObject>& passenger : passengers) {
        if (cr::GameObject* object = passenger.Get()) {
            object->SetActive(false);
        }
    }
}

} // namespace

void GamePlayManager::OnStationReacheStartAniamtion() {
    if (_iStationNo < 0 || static_cast<std::size_t>(_iStationNo) >= _StationCharacters.size()) {
        return;
    }
    const Passengers& passengers = _StationCharacters[static_cast<std::size_t>(_iStationNo)].Side(mb_IsStationLeftSide);
    TrainMovementScript* train = TrainMovementScript::Instance.Get();
    if (!train) {
        return;
    }
    const Passengers& doors = mb_IsStationLeftSide ? train->_LeftSideDoorPoints : train->_RightSideDoorPoints;
    if (doors.empty()) {
        return;
    }
    for (const cr::Ref<cr::GameObject>& entry : passengers) {
        cr::GameObject* passenger = entry.Get();
        if (!passenger) {
            continue;
        }
        if (cr::GameObject* door = NearestDoor(passenger->transform().position(), doors)) {
            WalkToDoor(*passenger, *door);
        }
    }
    Invoke([passengers] { HideAll(passengers); }, kHideDelay);
}

void GamePlayManager::DeleteCharactersAfterDelay() {
    if (_iStationNo < 0 || static_cast<std::size_t>(_iStationNo) >= _StationCharacters.size()) {
        return;
    }
    HideAll(_StationCharacters[static_cast<std::size_t>(_iStationNo)].Side(mb_IsStationLeftSide));
}
