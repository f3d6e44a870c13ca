#pragma once
#include "platform/core/Component.h"

#include <cstdint>

// A text beside the XP read-out that says by its sign how the level's XP last changed: "+5 XP"
// for a gain, "−100 XP" (with a minus sign) for a loss, for kShownSeconds of game time after
// each change, then nothing. So gains and losses differ by more than the message line's colour.
// It watches GamePlayManager::mi_XPPoint from its first frame on (the XP the level starts with,
// set when the scene starts, is no change); a change while one is shown replaces it.
class XPChangeMarker : public cr::Component {
public:
    static constexpr double kShownSeconds = 1.5;

    void Start() override;
    void LateUpdate() override;

private:
    bool watching_ = false; // the XP has been read once
    std::int32_t lastXP_ = 0;
    double shownUntil_ = 0; // Time::time() when the marker empties
};
