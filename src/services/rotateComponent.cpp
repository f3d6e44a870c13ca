/*
 * Turns by a step fixed in Start: xx 90, speed 2, frame 0.02 s gives 3.6 degrees.
 */
#include "services/rotateComponent.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void rotateComponent::Start() {
    const float perFrame = speed * cr::Time::deltaTime();
    xx *= perFrame;
    yy *= perFrame;
    zz *= perFrame;
}

void rotateComponent::Update() {
    transform().Rotate({xx, yy, zz}, true);
}
