#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Bobs the object between two points around where it started:
// t = clamp((sin(game time × speed) × factor + 1) × 0.5, 0, 1), position = lerp(qStart, qEnd, t).
// A factor above 1 makes it rest at either end for part of each cycle.
class pingPongMove : public cr::Component {
public:
    cr::Vector3 startPos{0, 0, 0};   // offset of one end from the starting position (world)
    cr::Vector3 endPos{0, 0, 0};     // offset of the other end
    float speed = 1.5f;              // radians of the sine per second of game time
    float factor = 1.0f;             // amplitude of the sine before clamping
    bool isTriggerControled = false; // true: something else moves it; the bob is off
    cr::Vector3 qStart{0, 0, 0};     // world point of the first end, computed at start
    cr::Vector3 qEnd{0, 0, 0};       // world point of the second end, computed at start

    void Start() override;
    void Update() override;
};
