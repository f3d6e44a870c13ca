#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

class MoveUIBase;

// A panel's group animator: shows the panel by playing the entry of every element animator
// (MoveUIBase) on its object and below it, and hides it by playing their exits. Optionally dims
// the screen behind the panel with a full-screen picture while it is shown.
class ButtonAnims : public cr::Component {
public:
    // Element animators of the object and all its descendants, inactive ones included, in
    // depth-first order; collected when the component starts. Destroyed ones are skipped.
    std::vector<cr::Ref<MoveUIBase>> _buttons;
    bool blackScreen = false;              // show _blackTexture's picture behind the panel
    bool mb_IsOnStart = false;             // show the panel as soon as it starts
    cr::Ref<cr::GameObject> _blackTexture; // object carrying the full-screen dimming picture

    void Start() override;

    // Shows the panel: dims the screen (blackScreen) and plays every element's entry.
    void CallAllAnims();
    // Hides the panel: removes the dimming (blackScreen) and plays every element's exit.
    void ReverseAll();

private:
    void Collect(cr::GameObject& object);
    void SetBackdrop(bool shown);
};
