/*
 * Collects the element animators of a panel once, when it starts, and later passes each show or
 * hide on to those that still exist. Start refills the list, so it must run before a show or hide
 * can reach them.
 */
#include "services/ButtonAnims.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "services/MoveUIBase.h"

void ButtonAnims::Start() {
    _buttons.clear();
    Collect(gameObject());
    if (mb_IsOnStart) {
        CallAllAnims();
    }
}

void ButtonAnims::Collect(cr::GameObject& object) {
    for (MoveUIBase* element : object.GetComponents<MoveUIBase>()) {
        _buttons.push_back(element->SelfRefAs<MoveUIBase>());
    }
    // The object's own animators go in before those of its children.
    for (cr::Transform* child : object.transform().children()) {
        Collect(child->gameObject());
    }
}

void ButtonAnims::SetBackdrop(bool shown) {
    if (!blackScreen) {
        return;
    }
    // Either the object or its picture may be missing; the elements still animate, only without
    // dimming.
    if (cr::GameObject* backdrop = _blackTexture.Get()) {
        if (cr::Image* picture = backdrop->GetComponent<cr::Image>()) {
            picture->SetEnabled(shown);
        }
    }
}

void ButtonAnims::CallAllAnims() {
    cr::Log::Info("ui", "showanims");
    SetBackdrop(true);
    for (const cr::Ref<MoveUIBase>& element : _buttons) {
        if (MoveUIBase* live = element.Get()) {
            live->CallStart();
        }
    }
}

void ButtonAnims::ReverseAll() {
    SetBackdrop(false);
    for (const cr::Ref<MoveUIBase>& element : _buttons) {
        if (MoveUIBase* live = element.Get()) {
            live->Reverse();
        }
    }
}
