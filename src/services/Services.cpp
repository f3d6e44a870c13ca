/*
 * Runs the start-up steps in order: sound bank, then click routing.
 */
#include "services/Services.h"

#include "services/ClickEventManager.h"
#include "services/SoundBank.h"

void RegisterServices() {
    SoundBank::Get();
    ClickEventManager::InstallAsClickRouter();
}
