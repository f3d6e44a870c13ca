// The gameplay manager's junction slider: while a junction is armed, a push of the slider in the
// armed direction takes the junction's branch.
#include "play/GamePlayManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Slider.h"
#include "world/TrackChangeHandler.h"

namespace {

// How far the slider (range −1 … 1, resting at 0) must be pushed before it counts; exactly this
// far does not.
constexpr float kSliderThreshold = 0.1f;

} // namespace

void GamePlayManager::OnDirectionChangeSlider() {
    if (mDirectionToChange == eDIRECTION_TO_CHANGE::None) {
        return;
    }
    const cr::Slider* slider = _gDirectionChangeSlider.Get();
    if (!slider) {
        return; // the scene lacks the slider; SetDataOnStart has reported it
    }
    if (slider->value() > kSliderThreshold) {
        CalculateDirectionChange(eDIRECTION_TO_CHANGE::Right);
    } else if (slider->value() < -kSliderThreshold) {
        CalculateDirectionChange(eDIRECTION_TO_CHANGE::Left);
    }
}

void GamePlayManager::OnDirectionChnageSliderClick() {
    OnDirectionChangeSlider();
}

void GamePlayManager::CalculateDirectionChange(eDIRECTION_TO_CHANGE swipedDirection) {
    if (swipedDirection != mDirectionToChange) {
        return;
    }
    // A train backing through a disarm zone re-arms its direction without a junction: nothing
    // to switch then.
    cr::GameObject* junction = PathChanger_obj.Get();
    if (!junction) {
        return;
    }
    cr::Transform& junctionTransform = junction->transform();
    cr::GameObject* firstChild =
        junctionTransform.childCount() > 0 ? &junctionTransform.GetChild(0).gameObject() : nullptr;
    if (TrackChangeHandler* handler = junction->GetComponent<TrackChangeHandler>()) {
        handler->OnChangeTrackClick();
    } else if (firstChild && firstChild->activeSelf()) {
        // Reported on the first push only: the first child is hidden just below.
        cr::Log::Error("junction", "\"" + junction->name() + "\" has no TrackChangeHandler; it cannot switch");
    }
    if (firstChild) {
        firstChild->SetActive(false);
    }
}
