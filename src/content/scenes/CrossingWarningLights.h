#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

class OnTriggerFunctionalities;

namespace cr {

class MeshRenderer;

// The red lights of a level crossing: dark while its gates are up, blinking in turn (the first
// lamp of each pair, then the second, kBlinkSeconds each) once the gate zone has lowered them.
class CrossingWarningLights : public Component {
public:
    static constexpr float kBlinkSeconds = 0.5f;

    Ref<::OnTriggerFunctionalities> gates; // the gate zone, whose state tells whether the gates are down
    std::vector<Ref<MeshRenderer>> firstLamps;
    std::vector<Ref<MeshRenderer>> secondLamps;

    void Start() override;
    void Update() override;

private:
    void Show(int lit); // 0: dark, 1: the first lamps, 2: the second ones
    int shown_ = -1;
};

} // namespace cr
