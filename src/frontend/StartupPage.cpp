#include "frontend/StartupPage.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "services/XMLMenu.h"

void StartupPage::Awake() {
    // With a promotion list to fetch (an XMLMenu beside this page) the list moves on: when its
    // panel is closed, or at once when there is nothing to show or the download fails.
    if (!gameObject().GetComponent<XMLMenu>()) {
        MoveOn();
    }
}

void StartupPage::MoveOn() {
    cr::SceneManager::LoadScene(kNextBuildIndex);
}
