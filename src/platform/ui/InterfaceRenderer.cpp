#include "platform/ui/InterfaceRenderer.h"

namespace cr {

// Scaffolding until the interface is drawn: a system with no hooks.
std::unique_ptr<EngineSystem> MakeInterfaceRenderer(GlContext&, std::string&) {
    return std::make_unique<EngineSystem>();
}

} // namespace cr
