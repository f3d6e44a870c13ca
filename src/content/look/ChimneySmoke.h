#pragma once
#include "content/look/SceneLook.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <array>
#include <memory>

class TrainMovementScript;

namespace cr {

class Camera;
class GameObject;
class MeshRenderer;
struct Material;

// Smoke from a steam engine's chimney, on the chimney's top: a pool of grey puffs that leave the
// top, rise, swell and fade, more often the harder the engine works (its throttle or its speed,
// whichever is the larger share of its top speed). The puffs are root objects of the chimney's
// scene, made when the smoke starts and destroyed with it, so they hang in the air where they were
// blown while the train runs on. They draw only and have no collider.
//
// Smoke never blinds the player: seen from the drawn camera ("MainCamera"), a puff thins out as
// it comes near (none of it shows within kClearNear metres of its surface, all of it from
// kClearFar on), so a camera that runs through the smoke the train left behind sees through it,
// and a puff that would cover the lower band of the screen, where the driving controls are, does
// not show at all (it fades out over kClearBandRamp above the band); nor does a puff seen over
// the line ahead (kSightNear to kSightFar metres ahead of the chimney, where the track and its
// signals come into view), so the train's own smoke never hides a signal. Each puff has a material of
// its own, whose opacity is the puff's age shade times that visibility; a puff with nothing to
// show is not drawn. Puffs stay one instanced shape: no draw call is added for them.
//
// Runs on scaled time: while the game is paused the smoke stands still and no puff leaves. Each
// frame after the start is free of allocation.
class ChimneySmoke : public Component {
public:
    static constexpr int kPuffCount = 12;
    static constexpr int kShadeCount = 4;          // opacity steps a puff fades through
    static constexpr float kLifetime = 2.6f;       // s a puff stays in the air
    static constexpr float kIdleInterval = 0.8f;   // s between puffs of an engine at rest, throttle shut
    static constexpr float kBusyInterval = 0.22f;  // s between puffs at full throttle or top speed
    static constexpr float kRiseSpeed = 1.4f;      // m/s a puff rises
    static constexpr float kStartDiameter = 0.55f; // m, as it leaves the chimney
    static constexpr float kEndDiameter = 2.6f;    // m, as it vanishes
    static constexpr float kClearNear = 2;         // m from the camera to a puff's surface: unseen
    static constexpr float kClearFar = 10;         // m: seen in full
    static constexpr float kClearBand = 0.3f;      // of the screen's height from the bottom
    static constexpr float kClearBandRamp = 0.05f; // of the screen's height above the band
    static constexpr float kSightNear = 30;        // m ahead of the chimney: the line ahead begins
    static constexpr float kSightFar = 400;        // m: and ends

    // The line ahead on the screen, in screen pixels: from its near end to its far end.
    struct SightLine {
        Vector2 from{0.0f};
        Vector2 to{0.0f};
    };

    // `look`: the kit the puffs' shape and colour come from. `train`: the engine whose effort sets
    // the pace; a null handle smokes at the idle pace.
    ChimneySmoke(const SceneLook::Kit& look, Ref<TrainMovementScript> train);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // How hard the engine works now, 0 … 1.
    float effort() const;
    // Seconds between puffs at the present effort.
    float interval() const;
    // How much of a puff of `diameter` metres at `centre` the camera lets show, 0 … 1: by its
    // distance from the camera and by where it is seen on the screen (nothing behind the camera,
    // nothing over the controls' band, nothing over `sight`, the line ahead, when given).
    static float Visibility(const Camera& camera, const Vector3& centre, float diameter,
                            const SightLine* sight = nullptr);

    // The pool, for tests: puff `index` (0 … kPuffCount − 1), null before the start; whether it
    // is in the air (drawn) and its age in seconds.
    GameObject* puff(int index) const;
    bool inAir(int index) const { return puffs_[static_cast<std::size_t>(index)].inAir; }
    float age(int index) const { return puffs_[static_cast<std::size_t>(index)].age; }
    int puffsInAir() const;

private:
    struct Puff {
        Ref<GameObject> object;
        Ref<MeshRenderer> renderer;
        Vector3 drift{0.0f}; // m/s sideways, besides the rise
        float age = 0;
        bool inAir = false;
    };

    void Emit();
    void Hide(Puff& puff);
    // The camera the scene is drawn from, found once it exists; null while there is none.
    const Camera* DrawnCamera();
    // The line ahead of the train as `camera` sees it; false when it is not in front of it.
    bool SeeLineAhead(const Camera& camera, SightLine& sight) const;

    SceneLook::Kit look_;
    Ref<TrainMovementScript> train_;
    Ref<Camera> camera_;
    std::shared_ptr<Material> smoke_; // what every puff's own material starts from
    std::array<Puff, kPuffCount> puffs_;
    float untilNext_ = 0; // s until the next puff leaves
    int next_ = 0;        // the pool's next puff: the oldest
};

} // namespace cr
