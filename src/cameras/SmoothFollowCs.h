#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace cr {
class GameObject;
} // namespace cr

// The long-view camera. It sits on a camera object (the gameplay camera, next to the rig, and
// the menu camera) and, while `Islongview` names a framing (1 … 6), places the camera far behind
// and above `player` after all the frame's updates: the camera trails `player` along a heading
// of `player`'s own heading plus the shared `angle`, eases its height and heading, and looks at
// `player`. Each framing then eases the trailing distance and `angle` toward its own values.
// At 0 the component leaves the camera alone.
//
// The gameplay manager moves it through a framing when the train passes a long-view zone (the
// framing on entry; 4 for one second on exit, which brings the distance back to
// `Normaldistance`; then 0). The gameplay rig is switched off meanwhile.
class SmoothFollowCs : public cr::Component {
public:
    // The most recently created long-view camera; null once it is gone.
    static inline cr::Ref<SmoothFollowCs> mee;
    // Heading offset added to the followed object's heading, degrees. Shared by every instance,
    // so a framing's offset carries over to the next framing and to every long-view camera.
    static inline float angle = 20;

    // Seconds after start at which the player train is taken from the gameplay rig.
    static constexpr double kTakePlayerDelay = 2;

    // ---- Scene settings (world units; rates per second) ----
    // Take the player train as `player` 2 s after start. A camera outside the gameplay scene has
    // no rig to take it from and must have this off with `player` set by its scene.
    bool TakepLayer = true;
    cr::Ref<cr::GameObject> player; // what is followed
    float distance = 1;             // current horizontal distance behind `player`
    float height = 2;               // height above `player`
    float heightDamping = 2;        // rate of the height easing
    float rotationDamping = 3;      // rate of the heading easing
    float Fardistance = 0;          // the framing's far distance
    float Normaldistance = 0;       // the distance to return to; `distance` at start
    // The framing, 0 … 6; 0 means the component does nothing, any other value outside 1 … 6 only
    // places the camera.
    std::int32_t Islongview = 0;

    void Awake() override { mee = SelfRefAs<SmoothFollowCs>(); }
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Follows the player train: the object two levels above the gameplay rig's cab viewpoint.
    // Without a rig or a cab viewpoint the camera keeps whatever `player` it has (logged).
    void TakePlayerFromRig();

private:
    // Step 1 of a frame: the trailing placement behind `player` (when set).
    void PlaceBehindPlayer(float dt);
    // Step 2 of a frame: the settings of framing `Islongview`.
    void ApplyFraming(float dt);
};
