#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Touch.h"
#include "state/GameEnums.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace cr {
class GameObject;
class Transform;
} // namespace cr

// The gameplay scene's main camera rig, attached to the camera object itself. At scene start it
// holds the level in its opening delay and flies through the intro viewpoints "Pos1" … "PosN",
// closes the train's doors on the last one and then hands over to the gameplay (through the hooks
// below, which the scene builder connects to the train and the gameplay manager); after
// that it follows the player train in the view mode GlobalVariables::mCameraMode names
// (free-hand orbit, cab view, platform side, full train, bridge viewpoints, crash circling).
//
// All its work runs in the physics step, so every damping factor below is per second of physics
// time (multiplied by the 0.02 s step and clamped to 0 … 1). Anchors are kept as object handles:
// a destroyed train reads as an empty target and the camera then stays where it is.
class CameraSmoothFollowWithRotation : public cr::Component {
public:
    // The rig of the running gameplay scene; reads null once that scene is gone.
    static inline cr::Ref<CameraSmoothFollowWithRotation> Instance;

    // Layers whose objects the camera stops drawing beyond kFarLayerCullDistance.
    static constexpr int kFirstFarCulledLayer = 8;
    static constexpr int kLastFarCulledLayer = 11;
    static constexpr float kFarLayerCullDistance = 200; // world units

    // ---- Anchors (editor references the rig never reads are not kept) ----
    std::vector<cr::Ref<cr::GameObject>> _arrInitialViewList; // intro viewpoints, in order
    cr::Ref<cr::GameObject> _tDriverView;                     // "DriverView" on the train
    cr::Ref<cr::GameObject> _tFreeHandView;                   // "FreeHandDriverView": orbit centre
    cr::Ref<cr::GameObject> _tLevelFailedView;                // "LevelFailedCameraView" after a crash
    cr::Ref<cr::GameObject> _tBridgeView1;                    // "BridgeView_1"
    cr::Ref<cr::GameObject> _tBridgeView2;                    // "BridgeView_2"
    cr::Ref<cr::GameObject> _tBridgeView3;                    // "BridgeView_3"
    cr::Ref<cr::GameObject> _tTrainFullView;                  // "TrainFullView" on the train

    // ---- Hooks into the gameplay the rig films, set by the scene builder ----
    // The intro has reached its last viewpoint: the player train closes its doors.
    std::function<void()> onLastIntroView;
    // The intro is over: driving starts. Unset, the rig sets the game state to GamePlay itself.
    std::function<void()> onIntroEnded;
    // The next station's platform is on the left (which side the station view looks from).
    // Unset, it is taken to be on the left.
    std::function<bool()> isStationOnLeft;

    // ---- Follow settings (world units and degrees; rates per second) ----
    cr::Ref<cr::GameObject> target; // the anchor followed in the current mode
    float distance = 10;
    float height = 3.5f;
    cr::Vector3 rotationOffSet{0, 10, 0}; // y is subtracted from the target's yaw
    float rotationDamping = 3;
    float heightDamping = 2;

    // ---- Drag rectangle (screen pixels), set at start from the screen size ----
    float XTouchSwipeLowerLimit = 0;
    float XTouchSwipeHighrLimit = 0;
    float YTouchSwipeLowerLimit = 0;
    float YTouchSwipeHigherLimit = 0;

    // ---- Opening fly-through ----
    std::int32_t totalInitalViews = 3;
    float mf_TimerForCameraChange = 0;       // seconds on the current viewpoint
    float mf_TargetTimerForCameraChange = 1; // seconds per viewpoint (×1.5 for the last)
    std::int32_t _icurrentInitialCamera = 0;

    // ---- Touch tracking of the first finger ----
    cr::TouchPhase _touchPhaseInScreen = cr::TouchPhase::Ended;
    bool _bIsTouch = false;
    cr::Vector3 _touchPosInScreen{0, 0, 0};

    // ---- Free-hand drag ----
    bool isSingleTouch = false;
    cr::Vector3 mv_InitialPos{0, 0, 0};
    float xDiff = 0;
    float yDiff = 0;
    float xOffset = 0; // spin rate, degrees per step, decaying 10 % per step
    float yOffset = 0; // climb rate, units per step, decaying 10 % per step
    float mf_FreeHandResponse = 0.1f;
    static constexpr float kFreeHandMinHeight = 3.5f;
    static constexpr float kFreeHandMaxHeight = 10;

    // ---- Cab-view look-around ----
    cr::Vector3 _startTouchPoint{0, 0, 0};
    cr::Vector3 _currentTouchPoint{0, 0, 0};
    float limitOnDirection = 20; // degrees

    // The camera's Euler angles at the last follow step (for inspection only).
    cr::Vector3 transformEulerAngles{0, 0, 0};
    // Per-layer cull distances of the camera; 0 means the camera's far plane.
    std::array<float, 32> layerCullDistances{};

    // ---- Lifecycle ----
    void Awake() override { Instance = SelfRefAs<CameraSmoothFollowWithRotation>(); }
    void Start() override;
    void FixedUpdate() override;

    // ---- Operations ----
    // Applies the target and follow settings of the current GlobalVariables::mCameraMode.
    void SetTargetForCameraToFollow();
    // Stores `_cameraMode` as the current mode and applies the static-view settings (cab view or
    // a bridge viewpoint). `_targetTransform` is accepted for the zones' sake and not used.
    void SetCameraToStatic(cr::Transform* _targetTransform, e_CAMERA_MODE _cameraMode);
    // Looks up the view anchors by name (the train's must exist by then).
    void FindObjectsAtStartForPsotions();
    void OnStartResetCameraValues();
    void SetLayerClippingDistanceOnStart();

    // ---- Per-step work ----
    void CheckForTouch();
    void OnFreeHandModeTouch();
    void OnDriverModeTouch(cr::TouchPhase phase, cr::Vector3 position);
    void UpdateCameraPositionOnLateUpdateForDriverView();

private:
    void IntroStep();
    // Puts the camera at the target's position and rotation at once.
    void PlaceAtTarget();
    // Strictly inside the drag rectangle (free-hand) or inside with edges (cab view).
    bool InsideDragRect(const cr::Vector3& point, bool edgesCount) const;
};
