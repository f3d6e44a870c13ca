#include "frontend/StartupPage.h"

#include "platform/core/SceneLoader.h"

void StartupPage::Awake() {
    // The promotion list is downloaded here once the game has one: its panel, or its failure,
    // calls MoveOn. Until then the game moves on at once.
    MoveOn();
}

void StartupPage::MoveOn() {
    cr::SceneManager::LoadScene(kNextBuildIndex);
}
