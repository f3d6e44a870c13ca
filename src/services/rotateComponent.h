#pragma once
#include "platform/core/Component.h"

// A spin about the object's own axes. When it starts, each of xx, yy, zz is multiplied by
// `speed` and by that first frame's time; from then on the object turns by (xx, yy, zz) degrees
// every frame, so the rate is fixed per frame, not per second.
class rotateComponent : public cr::Component {
public:
    float xx = 0; // degrees (per second at the start, per frame after it)
    float yy = 0;
    float zz = 0;
    float speed = 0; // factor on the three rates

    void Start() override;
    void Update() override;
};
