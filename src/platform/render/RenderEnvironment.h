#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

#include <cstddef>
#include <vector>

namespace cr {

// The air of a scene: the sky behind everything, the distance fog and the ambient light. The
// renderer reads the first enabled one on an active object (a gameplay scene puts it on its
// "Sun"); a scene without one is drawn with the camera's background colour and fog distances and
// an ambient light made from the sky and the sun.
class RenderEnvironment : public Component {
public:
    Color skyColor{0.55f, 0.72f, 0.90f, 1};     // clear colour and the top of the sky
    Color horizonColor{0.80f, 0.86f, 0.92f, 1}; // the sky just above the horizon
    Color fogColor{0.80f, 0.86f, 0.92f, 1};
    float fogStart = 120;                       // metres from the camera where the fog begins
    float fogEnd = 600;                         // metres where it hides everything
    Color ambientColor{0.35f, 0.38f, 0.42f, 1}; // light that reaches surfaces the sun does not

    // Every environment on an object of `world` now, in no particular order. Valid until one of
    // that world is added or destroyed.
    static const std::vector<RenderEnvironment*>& All(const World& world);

    void OnAttached() override;

private:
    ComponentRegistry::Entry<RenderEnvironment> listed_;
};

} // namespace cr
