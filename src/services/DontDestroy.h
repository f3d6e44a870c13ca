#pragma once
#include "platform/core/Component.h"

// Keeps its object (and the object's children) alive through scene changes.
class DontDestroy : public cr::Component {
public:
    void Awake() override;
};
