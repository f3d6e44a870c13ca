/*
 * Fixes two end points at start, then places the object between them from game time each frame.
 */
#include "services/pingPongMove.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

void pingPongMove::Start() {
    const cr::Vector3 position = transform().position();
    qStart = position + startPos;
    qEnd = position + endPos;
}

void pingPongMove::Update() {
    if (isTriggerControled) {
        return;
    }
    const float wave = static_cast<float>(std::sin(cr::Time::time() * speed));
    // With factor 2, a sine of 0.5 already gives t = 1.
    const float t = std::clamp((wave * factor + 1) * 0.5f, 0.0f, 1.0f);
    transform().SetPosition(qStart + (qEnd - qStart) * t);
}
