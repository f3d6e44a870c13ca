#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/ui/InterfaceLayout.h"
#include "platform/ui/PointerRouter.h"

#include <memory>

namespace cr {

// The interface phase of the frame: lays out the shown canvases, then hands this frame's finger
// changes (Input::touchEvents) to the elements under them, then sends "SystemBackButton" to the
// click router once for each press of the back key. Needs the input system in the same engine.
class InterfaceSystem : public EngineSystem {
public:
    void Interface() override;

private:
    InterfaceLayout layout_;
    PointerRouter router_;
};

std::unique_ptr<EngineSystem> MakeInterfaceSystem();

} // namespace cr
