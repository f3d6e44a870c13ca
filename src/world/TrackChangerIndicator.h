#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cr {
class GameObject;
class MeshRenderer;
struct Material;
} // namespace cr

class TriggerPropertiesForTrain;

// The arrows over a junction's direction-change zone, on the zone object. Three arrows stand for
// straight on (element 0, `None`), left (1) and right (2); each shows its idle material until
// the zone picks one. On a DirectionChangeEnable zone the arrow of the zone's `mDirection` (never
// the fake direction) is the armed one: it moves to x = −0.2 on its parent, takes its armed
// material and blinks between `_color1` and `_color2`, each shown for `f_Targettimer` seconds of
// game time. Any other zone kind or direction leaves every arrow idle.
//
// Each level gives three arrows and three materials of each kind; fewer is a scene error that is
// logged, and the arrows that exist are set up.
class TrackChangerIndicator : public cr::Component {
public:
    static constexpr float kArmedArrowX = -0.2f; // local x of the armed arrow, metres

    // The zone's own settings, taken when the component starts.
    cr::Ref<TriggerPropertiesForTrain> _script;
    // The arrows, each drawn by a MeshRenderer on its object.
    std::vector<cr::Ref<cr::GameObject>> _PathIndicator;
    std::vector<std::shared_ptr<cr::Material>> _RedMaterial;   // idle material of each arrow
    std::vector<std::shared_ptr<cr::Material>> _GreenMaterial; // material of each arrow when armed
    // The armed arrow's own material instance, whose colour blinks; null while no arrow is armed.
    std::shared_ptr<cr::Material> _MaterialForEnabled;
    cr::Color _color1{1, 1, 1, 1}; // blink colour while colorTag is 0
    cr::Color _color2{1, 1, 1, 1}; // blink colour while colorTag is 1
    std::int32_t colorTag = 0;     // which blink colour is shown, 0 or 1
    float f_timer = 0;             // seconds since the last blink
    float f_Targettimer = 0.5f;    // seconds each blink colour is shown

    void Start() override;
    void Update() override;

private:
    // Gives arrow `index` element `index` of `materials`; returns the arrow's renderer, or null
    // (logged) when the arrow, its renderer or the material is missing.
    cr::MeshRenderer* Dress(std::size_t index, const std::vector<std::shared_ptr<cr::Material>>& materials,
                            const char* what);
};
