#pragma once

class CameraSmoothFollowWithRotation;
class GamePlayManager;

namespace cr {

// Connects the pieces of a gameplay scene that do not know one another: the gameplay manager
// makes the player's train through the train builder, and the camera rig hands the end of its
// opening fly-through to the train and the manager. The gameplay scene builder wires both; a
// scene put together by hand (a test's) wires what it holds the same way.
class GameplayWiring {
public:
    // Gives the manager the catalogue's twenty trains (`_DiffTrains`, by selection index) and
    // the train builder as its train factory.
    static void WireTrains(GamePlayManager& manager);

    // Hooks the rig's intro and station view to the running gameplay: on the last intro
    // viewpoint the player train (TrainMovementScript::Instance) closes its doors; when the
    // intro ends the scene's manager (GamePlayManager::Instance) starts driving; the station view
    // looks from the side the manager says the platform is on. Both are looked up when the rig
    // calls, so the rig may be wired before the manager or the train exist; with no manager the
    // intro's end sets the game state to GamePlay and the platform counts as on the left.
    static void WireCameraRig(CameraSmoothFollowWithRotation& rig);
};

} // namespace cr
