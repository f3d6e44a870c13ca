#pragma once
#include "content/look/SceneLook.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <array>
#include <memory>

class TrainMovementScript;

namespace cr {

class GameObject;
class MeshRenderer;
struct Material;

// Smoke from a steam engine's chimney, on the chimney's top: a pool of grey puffs that leave the
// top, rise, swell and fade, more often the harder the engine works (its throttle or its speed,
// whichever is the larger share of its top speed). The puffs are root objects of the chimney's
// scene, made when the smoke starts and destroyed with it, so they hang in the air where they were
// blown while the train runs on. They draw only and have no collider.
//
// Runs on scaled time: while the game is paused the smoke stands still and no puff leaves. Each
// frame after the start is free of allocation.
class ChimneySmoke : public Component {
public:
    static constexpr int kPuffCount = 12;
    static constexpr int kShadeCount = 4;           // opacity steps a puff fades through
    static constexpr float kLifetime = 2.6f;        // s a puff stays in the air
    static constexpr float kIdleInterval = 0.8f;    // s between puffs of an engine at rest, throttle shut
    static constexpr float kBusyInterval = 0.22f;   // s between puffs at full throttle or top speed
    static constexpr float kRiseSpeed = 1.4f;       // m/s a puff rises
    static constexpr float kStartDiameter = 0.55f;  // m, as it leaves the chimney
    static constexpr float kEndDiameter = 2.6f;     // m, as it vanishes

    // `look`: the kit the puffs' shape and shades come from. `train`: the engine whose effort sets
    // the pace; a null handle smokes at the idle pace.
    ChimneySmoke(const SceneLook::Kit& look, Ref<TrainMovementScript> train);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // How hard the engine works now, 0 … 1.
    float effort() const;
    // Seconds between puffs at the present effort.
    float interval() const;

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
        int shade = -1; // the shade drawn now
        bool inAir = false;
    };

    void Emit();
    void Hide(Puff& puff);

    SceneLook::Kit look_;
    Ref<TrainMovementScript> train_;
    std::array<std::shared_ptr<Material>, kShadeCount> shades_; // most opaque first
    std::array<Puff, kPuffCount> puffs_;
    float untilNext_ = 0; // s until the next puff leaves
    int next_ = 0;        // the pool's next puff: the oldest
};

} // namespace cr
