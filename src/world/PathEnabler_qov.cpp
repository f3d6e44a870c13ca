/*
 * Applies two lists of track objects on entry and keeps no record of it, so every later pass of
 * the engine sets the same end state again.
 */
#include "world/PathEnabler_qov.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void PathEnabler_qov::OnTriggerEnter(cr::Collider& other) {
    if (other.gameObject().name() != "Engine") {
        return;
    }
    for (const cr::Ref<cr::GameObject>& path : EnablePaths) {
        if (cr::GameObject* object = path.Get()) {
            object->SetActive(true);
        }
    }
    for (const cr::Ref<cr::GameObject>& path : DisablePaths) {
        if (cr::GameObject* object = path.Get()) {
            object->SetActive(false);
        }
    }
}
