/*
 * Writes 0 to the slider on its own object at each pointer release; without a slider it only logs
 * an error.
 */
#include "world/TrainDirectionChangeController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"

void TrainDirectionChangeController::OnPointerUp(const cr::PointerEvent&) {
    if (cr::Slider* slider = gameObject().GetComponent<cr::Slider>()) {
        slider->SetValue(0);
    } else {
        cr::Log::Error("junction", "\"" + gameObject().name() + "\" has no slider to return to rest");
    }
}
