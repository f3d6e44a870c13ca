// The gameplay manager's static-camera zones: a bridge or cab view held while the train passes a
// stretch of track, and the long-view framings of the follow camera.
#include "play/GamePlayManager.h"

#include "cameras/CameraSmoothFollowWithRotation.h"
#include "play/StandInCall.h"

namespace {

// The long-view framing (1 … 6) a static-camera mode asks for, or 0 for the rig's own views.
int LongViewOf(e_CAMERA_MODE mode) {
    switch (mode) {
    case e_CAMERA_MODE::SmoothFollow1:
        return 1;
    case e_CAMERA_MODE::smoothfollow2:
        return 2;
    case e_CAMERA_MODE::smoothfollow3:
        return 3;
    case e_CAMERA_MODE::smoothfollow4:
        return 4;
    case e_CAMERA_MODE::smoothfollow5:
        return 5;
    case e_CAMERA_MODE::smoothfollow6:
        return 6;
    default:
        return 0;
    }
}

} // namespace

void GamePlayManager::OnStaticCameraEntry(cr::Transform* transform, e_CAMERA_MODE cammode) {
    cameraOldTag = iCameraCurrentView;
    isStaticCamera = true;
    CameraSmoothFollowWithRotation* rig = CameraSmoothFollowWithRotation::Instance.Get();
    if (cammode == e_CAMERA_MODE::BridgeView_2 || cammode == e_CAMERA_MODE::BridgeView_3) {
        if (rig) {
            rig->SetCameraToStatic(transform, cammode);
        }
    } else if (int framing = LongViewOf(cammode); framing != 0) {
        // STAND-IN until the long-view follow camera exists: the rig keeps the camera and the
        // hand-over is only recorded.
        RecordStandInCall("SmoothFollowCs.Islongview", {{"value", framing}});
    } else if (rig) {
        rig->SetCameraToStatic(transform, transform ? e_CAMERA_MODE::BridgeView_1 : e_CAMERA_MODE::DriverView);
    }
}

void GamePlayManager::OnStaticCameraExit() {
    if (CameraSmoothFollowWithRotation* rig = CameraSmoothFollowWithRotation::Instance.Get()) {
        rig->SetEnabled(true);
    }
    iCameraCurrentView = cameraOldTag;
    isStaticCamera = false;
    SetCameraBasedOnTag(iCameraCurrentView);
}
