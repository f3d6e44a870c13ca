/*
 * Turns the saved selection into a train and rewires it for the menu. The wheel list is copied
 * from the gameplay drive before that drive is disabled, so only one of the two drives can push
 * the wheels. Both camera handles are optional: with either unset, the train is still built.
 */
#include "content/scenes/MenuTrainSpawner.h"

#include "cameras/SmoothFollowCs.h"
#include "content/trains/TrainBuilder.h"
#include "content/trains/TrainCatalogue.h"
#include "frontend/MenuPageCamera.h"
#include "frontend/MenuTrainMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "play/TrainMovementScript.h"
#include "state/GlobalVariables.h"

namespace cr {

void MenuTrainSpawner::Start() {
    std::int32_t index = GlobalVariables::i_CurrentTrainSelected;
    if (index < 0 || index >= TrainCatalogue::kTrainCount) {
        index = 0;
    }
    const TrainTemplate& chosen = TrainCatalogue::At(index);
    GameObject& train = TrainBuilder::Build(World::Current(), chosen, transform().position(), transform().rotation());
    MenuTrainMovement& drive = train.AddComponent<MenuTrainMovement>();
    drive._iConstantForMoveVelocity = chosen.handling.torqueConstant;
    drive.currentMaxSpeed = kSpeedCap;
    // A train without the gameplay script gets no wheels here and is otherwise set up the same.
    if (TrainMovementScript* gameplayDrive = train.GetComponent<TrainMovementScript>()) {
        drive._WheelRigidBodys = gameplayDrive->_WheelRigidBodys;
        gameplayDrive->SetEnabled(false); // no level to drive in here
    }
    drive.SetEnabled(false);
    if (MenuPageCamera* menuCamera = camera.Get()) {
        menuCamera->_scr = drive.SelfRefAs<MenuTrainMovement>();
    }
    if (SmoothFollowCs* follower = follow.Get()) {
        // A train with no child named "Engine" is followed by its root instead.
        Transform* engine = train.transform().Find("Engine");
        follower->player = engine ? engine->gameObject().SelfRef() : train.SelfRef();
    }
}

} // namespace cr
