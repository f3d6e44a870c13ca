#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

#include <cstddef>
#include <vector>

namespace cr {

// A light source on its object: the sun (directional, shining along the object's +Z), a cone
// (spot, from the object's position along its +Z: head-lights) or a bulb (point, in all
// directions). Lights only while enabled on an active object. Plain data for the renderer.
class Light : public Component {
public:
    enum class Kind { Directional, Spot, Point };

    Kind kind = Kind::Directional;
    Color color;          // default white
    float intensity = 1;  // multiplier of the colour; 0 gives no light
    float range = 10;     // metres a spot or point light reaches; a directional light ignores it
    float spotAngle = 30; // degrees: full opening angle of a spot light's cone

    Light() = default;
    explicit Light(Kind lightKind) : kind(lightKind) {}

    // Every light on an object of `world` now, in no particular order (the render system picks
    // the lit ones). Valid until a light of that world is added or destroyed.
    static const std::vector<Light*>& All(const World& world);

    void OnAttached() override;

private:
    ComponentRegistry::Entry<Light> listed_;
};

} // namespace cr
