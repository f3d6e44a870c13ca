// The gameplay manager's static-camera zones: a bridge or cab view held while the train passes a
// stretch of track, and the long-view framings of the follow camera.
#include "play/GamePlayManager.h"

#include "cameras/CameraSmoothFollowWithRotation.h"
#include "cameras/SmoothFollowCs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "world/LevelEnabler.h"

#include <cstdint>

namespace {

constexpr const char* kTag = "camera";
// The framing that eases the long-view camera back to its normal distance on the way out.
constexpr std::int32_t kLongViewReturnFraming = 4;
constexpr double kLongViewReturnSeconds = 1;

// The long-view framing (1 … 6) a static-camera mode asks for, or 0 for the rig's own views.
std::int32_t LongViewOf(e_CAMERA_MODE mode) {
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

// The rig on the scene's camera object as the level set-up names it; the running rig when the
// set-up names no camera.
CameraSmoothFollowWithRotation* SceneRig() {
    if (const LevelEnabler* setup = LevelEnabler::mee.Get()) {
        if (cr::GameObject* camera = setup->Camera_manager.Get()) {
            if (auto* rig = camera->GetComponent<CameraSmoothFollowWithRotation>()) {
                return rig;
            }
        }
    }
    return CameraSmoothFollowWithRotation::Instance.Get();
}

} // namespace

void GamePlayManager::OnStaticCameraEntry(cr::Transform* transform, e_CAMERA_MODE cammode) {
    cameraOldTag = iCameraCurrentView;
    isStaticCamera = true;
    CameraSmoothFollowWithRotation* rig = SceneRig();
    if (cammode == e_CAMERA_MODE::BridgeView_2 || cammode == e_CAMERA_MODE::BridgeView_3) {
        if (rig) {
            rig->SetCameraToStatic(transform, cammode);
        }
    } else if (const std::int32_t framing = LongViewOf(cammode); framing != 0) {
        SmoothFollowCs* longView = SmoothFollowCs::mee.Get();
        if (!longView) {
            // Switching the rig off now would leave the camera standing still over the zone.
            cr::Log::Warning(kTag, "a long-view zone was entered but the scene has no long-view camera; the "
                                   "rig keeps the camera");
            return;
        }
        if (rig) {
            rig->SetEnabled(false);
        }
        longView->Islongview = framing;
    } else if (rig) {
        rig->SetCameraToStatic(transform, transform ? e_CAMERA_MODE::BridgeView_1 : e_CAMERA_MODE::DriverView);
    }
}

void GamePlayManager::OnStaticCameraExit() {
    if (SmoothFollowCs* longView = SmoothFollowCs::mee.Get()) {
        if (longView->Islongview == kLongViewReturnFraming) {
            longView->Islongview = 0;
        }
        if (longView->Islongview != 0) {
            // The long view eases back to its normal distance for a second while it still holds
            // the camera; the rig takes over when that second is up.
            longView->Islongview = kLongViewReturnFraming;
            Invoke([this] { OnStaticCameraExit(); }, kLongViewReturnSeconds);
            return;
        }
    }
    if (CameraSmoothFollowWithRotation* rig = SceneRig()) {
        rig->SetEnabled(true);
    }
    iCameraCurrentView = cameraOldTag;
    isStaticCamera = false;
    SetCameraBasedOnTag(iCameraCurrentView);
}
