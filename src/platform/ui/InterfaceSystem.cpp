#include "platform/ui/InterfaceSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/ClickRouter.h"

namespace cr {

void InterfaceSystem::Interface() {
    // Elements are kept in place every frame; the list of what fingers can hit is only made
    // when there are fingers to route.
    layout_.Build(!Input::touchEvents().empty());
    for (const TouchEvent& event : Input::touchEvents()) {
        router_.Route(event, layout_);
    }
    for (int press = 0; press < Input::backKeyPresses(); ++press) {
        ClickRouter::Click("SystemBackButton");
    }
}

std::unique_ptr<EngineSystem> MakeInterfaceSystem() {
    return std::make_unique<InterfaceSystem>();
}

} // namespace cr
