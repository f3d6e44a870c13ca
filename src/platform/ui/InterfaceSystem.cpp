#include "platform/ui/InterfaceSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/ClickRouter.h"

namespace cr {

void InterfaceSystem::Interface() {
    layout_.Build();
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
