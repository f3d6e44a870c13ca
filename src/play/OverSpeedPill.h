#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

// The pill behind the speed read-out, on its Image: while the player train runs above the speed
// limit in force it shows kOverLimitPicture (a thick outline with a "!" at each end) instead of
// its own picture, so that running too fast shows by shape, not only by the read-out's warning
// colour. Without a player train it keeps its own picture.
class OverSpeedPill : public cr::Component {
public:
    static constexpr const char* kOverLimitPicture = "SpeedPillOverLimit";

    void Start() override;
    void LateUpdate() override;

private:
    cr::SpriteRef normal_;    // the picture the pill was built with
    cr::SpriteRef overLimit_; // kOverLimitPicture
};
