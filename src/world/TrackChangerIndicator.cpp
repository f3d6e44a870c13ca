/*
 * Dresses three arrows in idle materials, then picks out the one that matches the zone's direction
 * and makes it blink. Start does the set-up and leaves its result in _MaterialForEnabled; Update
 * only acts once that is set. The arrow list and both material lists share one index order, which
 * ArrowOf defines.
 */
#include "world/TrackChangerIndicator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "play/TriggerPropertiesForTrain.h"

#include <string>

namespace {

constexpr const char* kTag = "junction";
constexpr std::size_t kArrows = 3;

// The arrow that stands for a direction: 0 straight on, 1 left, 2 right; kArrows for none.
std::size_t ArrowOf(eDIRECTION_TO_CHANGE direction) {
    switch (direction) {
    case eDIRECTION_TO_CHANGE::None:
        return 0;
    case eDIRECTION_TO_CHANGE::Left:
        return 1;
    case eDIRECTION_TO_CHANGE::Right:
        return 2;
    }
    // Reached only by a value outside the three enumerators; kArrows is one past the last index,
    // and Start takes it as "arm nothing".
    return kArrows;
}

} // namespace

void TrackChangerIndicator::Start() {
    TriggerPropertiesForTrain* zone = gameObject().GetComponent<TriggerPropertiesForTrain>();
    _script = zone ? zone->SelfRefAs<TriggerPropertiesForTrain>() : nullptr;
    if (_PathIndicator.size() < kArrows || _RedMaterial.size() < kArrows || _GreenMaterial.size() < kArrows) {
        cr::Log::Error(kTag, "arrows of \"" + gameObject().name() + "\": " + std::to_string(_PathIndicator.size()) +
                                 " arrows, " + std::to_string(_RedMaterial.size()) + " idle and " +
                                 std::to_string(_GreenMaterial.size()) + " armed materials; each needs 3");
    }
    // Every arrow goes idle before the zone is consulted, so the early returns below leave a
    // complete idle display.
    for (std::size_t i = 0; i < kArrows; ++i) {
        Dress(i, _RedMaterial, "idle");
    }
    if (!zone || zone->mTriggerState != eTRIGGER_STATE::DirectionChangeEnable) {
        return;
    }
    const std::size_t armed = ArrowOf(zone->mDirection);
    if (armed >= kArrows) {
        return;
    }
    if (cr::GameObject* arrow = armed < _PathIndicator.size() ? _PathIndicator[armed].Get() : nullptr) {
        // The position is read, changed and written back so that the arrow keeps its own y and z.
        cr::Vector3 at = arrow->transform().localPosition();
        at.x = kArmedArrowX;
        arrow->transform().SetLocalPosition(at);
    }
    if (cr::MeshRenderer* renderer = Dress(armed, _GreenMaterial, "armed")) {
        renderer->material(); // the blink tints this arrow alone, never the shared material
        // Must follow the material() call, which gives the renderer its own instance; read
        // earlier, this would be the entry of _GreenMaterial, and blinking would recolour that.
        _MaterialForEnabled = renderer->sharedMaterial();
    }
}

void TrackChangerIndicator::Update() {
    // Covers both a junction with no armed arrow and a zone that is gone.
    if (!_script || !_MaterialForEnabled) {
        return;
    }
    f_timer += cr::Time::deltaTime();
    // The armed material keeps its own colour until the first flip, which shows _color2 when
    // colorTag starts at 0. The timer restarts from zero and drops the overshoot: with frames of
    // 0.2 s and a target of 0.5 s, the flip comes at 0.6 s.
    if (f_timer >= f_Targettimer) {
        colorTag = colorTag == 0 ? 1 : 0;
        _MaterialForEnabled->color = colorTag == 0 ? _color1 : _color2;
        f_timer = 0;
    }
}

cr::MeshRenderer* TrackChangerIndicator::Dress(std::size_t index,
                                               const std::vector<std::shared_ptr<cr::Material>>& materials,
                                               const char* what) {
    cr::GameObject* arrow = index < _PathIndicator.size() ? _PathIndicator[index].Get() : nullptr;
    if (!arrow || index >= materials.size()) {
        return nullptr; // reported once by Start's count check, or the arrow went with its scene
    }
    cr::MeshRenderer* renderer = arrow->GetComponent<cr::MeshRenderer>();
    if (!renderer) {
        cr::Log::Error(kTag, "arrow \"" + arrow->name() + "\" of \"" + gameObject().name() +
                                 "\" has no renderer for its " + what + " material");
        return nullptr;
    }
    renderer->SetSharedMaterial(materials[index]);
    return renderer;
}
