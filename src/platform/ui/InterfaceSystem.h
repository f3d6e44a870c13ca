#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/ui/InterfaceLayout.h"
#include "platform/ui/PointerRouter.h"

#include <memory>

namespace cr {

// The interface's part of the frame. Before the fixed steps it hands this frame's finger changes
// (Input::touchEvents) to the elements under them, as the interface stands then, so a slider has
// its new value when the frame's updates read it. In the interface phase it lays out the shown
// canvases for drawing, then sends "SystemBackButton" to the click router once for each press of
// the back key. Needs the input system in the same engine, added before it.
class InterfaceSystem : public EngineSystem {
public:
    void RouteInput() override;
    void Interface() override;

private:
    InterfaceLayout layout_;
    PointerRouter router_;
};

std::unique_ptr<EngineSystem> MakeInterfaceSystem();

} // namespace cr
