/*
 * Registers its object on waking, ahead of any later scene change.
 */
#include "services/DontDestroy.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"

void DontDestroy::Awake() {
    cr::DontDestroyOnLoad(gameObject());
}
