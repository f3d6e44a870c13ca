#include "platform/ui/InterfaceSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/ClickRouter.h"

namespace cr {

void InterfaceSystem::RouteInput() {
    // The list of what fingers can hit is only made when there are fingers to route.
    if (Input::touchEvents().empty()) {
        return;
    }
    layout_.Build(true);
    for (const TouchEvent& event : Input::touchEvents()) {
        router_.Route(event, layout_);
    }
}

void InterfaceSystem::Interface() {
    // Elements are kept in place every frame, after the frame's updates moved or showed them.
    layout_.Build(false);
    for (int press = 0; press < Input::backKeyPresses(); ++press) {
        ClickRouter::Click("SystemBackButton");
    }
}

std::unique_ptr<EngineSystem> MakeInterfaceSystem() {
    return std::make_unique<InterfaceSystem>();
}

} // namespace cr
