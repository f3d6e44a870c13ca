#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

// On a station marker: from the start it pulses, tweening its object's colour (its renderer's
// material) to `_ToColor` and back, `_Time` seconds each way, linearly, for as long as it exists.
class StationPointAnimation : public cr::Component {
public:
    cr::Color _ToColor{1, 1, 1, 1}; // the far end of the pulse
    float _Time = 1;                // seconds from the marker's own colour to `_ToColor`

    void Start() override;
};
