/*
 * Fills in the manager's train list and factory, and the rig's three callbacks. The callbacks
 * capture nothing: each asks a static Instance handle for the train or the manager at the moment
 * it runs, so a missing object is met by a null test and not by a dangling pointer.
 */
#include "content/scenes/GameplayWiring.h"

#include "cameras/CameraSmoothFollowWithRotation.h"
#include "content/trains/TrainBuilder.h"
#include "content/trains/TrainCatalogue.h"
#include "play/GamePlayManager.h"
#include "play/TrainMovementScript.h"
#include "state/GlobalVariables.h"

namespace cr {

void GameplayWiring::WireTrains(GamePlayManager& manager) {
    manager._DiffTrains = TrainCatalogue::All();
    // The return type is spelled out because a lambda that deduces it would drop the reference and
    // return a GameObject by value.
    manager._trainFactory = [](World& world, const TrainTemplate& train, const Vector3& position,
                               const Quaternion& rotation) -> GameObject& {
        return TrainBuilder::Build(world, train, position, rotation);
    };
}

void GameplayWiring::WireCameraRig(CameraSmoothFollowWithRotation& rig) {
    rig.onLastIntroView = [] {
        if (TrainMovementScript* train = TrainMovementScript::Instance.Get()) {
            train->CloseDoor();
        }
    };
    rig.onIntroEnded = [] {
        if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
            manager->StartGamePlayAfterInitialCameraPos();
        } else {
            GlobalVariables::mGameState = eGAME_STATE::GamePlay;
        }
    };
    rig.isStationOnLeft = [] {
        const GamePlayManager* manager = GamePlayManager::Instance.Get();
        return manager ? manager->mb_IsStationLeftSide : true;
    };
}

} // namespace cr
